//===- confronto.cpp - Whole-program runs of albero against a plain baseline -===//
//
// Generates the benchmark inputs deterministically, runs every program on each
// several times, alternating, and prints a Markdown table of medians: wall time
// (and the fastest and slowest run), the ratio to the last program (the baseline,
// bench/riferimento.cpp), values per second, peak resident memory and bytes per
// stored value. All must print the same visit lists, or the run stops. Programs
// between the first and the last (another build of albero, say) are measured in the
// same run, so that a change shows its table before and after.
// ALBERO_BENCH_FREDDO=S makes every run wait S seconds first (see corse.h).
//
//   confronto WORKDIR RUNS NAME=PROGRAM... (the last one is the baseline)
//
//===----------------------------------------------------------------------===//

#include "corse.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace corse;

std::vector<Ingresso> ingressi() {
  return {
      {"random 1,000,000", 1'000'000, casuale, 1},
      {"random 10,000,000", 10'000'000, casuale, 17},
      {"ascending 20,000", 20'000, [](std::size_t i) { return static_cast<std::int32_t>(i); }, 0.3},
      {"descending 20,000", 20'000,
       [](std::size_t i) { return static_cast<std::int32_t>(20'000 - i); }, 0.3},
      {"0..999 1,000,000", 1'000'000,
       [](std::size_t i) { return static_cast<std::int32_t>(mescola(i) % 1000); }, 0.1},
  };
}

struct Programma {
  std::string nome;
  std::string percorso;
};

// The two visit lists of an output, as digests: its last two lines, each less a
// title that ends in ": ", so that albero's output and the baseline's lines
// compare (no label holds a colon). Streams the file: holding a line would swell
// this process, and a forked child starts with its footprint counted in its peak.
struct Liste {
  std::array<std::uint64_t, 2> impronte{};
  long etichette = 0; // in the first list

  bool operator==(const Liste&) const = default;
};

Liste liste(const fs::path& uscita) {
  struct Riga {
    std::uint64_t impronta = 0xcbf29ce484222325U; // FNV-1a
    long spazi = 0;
  };
  std::ifstream in(uscita, std::ios::binary);
  std::array<Riga, 2> ultime{};
  Riga riga;
  bool dopoTitolo = false;
  for (std::istreambuf_iterator<char> c(in), fine; c != fine; ++c) {
    if (*c == '\n') {
      ultime = {ultime[1], riga};
      riga = {};
    } else if (*c == ':') {
      riga = {};
      dopoTitolo = true;
      continue;
    } else if (!(dopoTitolo && *c == ' ')) {
      riga.impronta = (riga.impronta ^ static_cast<unsigned char>(*c)) * 0x100000001b3U;
      riga.spazi += *c == ' ' ? 1 : 0;
    }
    dopoTitolo = false;
  }
  return {{ultime[0].impronta, ultime[1].impronta}, ultime[0].spazi};
}

// Where program number `p` writes its output.
fs::path uscitaDi(const fs::path& cartella, std::size_t p) {
  return cartella / ("uscita-" + std::to_string(p));
}

std::vector<Programma> programmi(int argc, char** argv) {
  std::vector<Programma> scelti;
  for (int i = 3; i < argc; ++i) {
    const std::string argomento = argv[i];
    const std::size_t uguale = argomento.find('=');
    if (uguale == std::string::npos) {
      return {};
    }
    scelti.push_back(
        {argomento.substr(0, uguale), fs::absolute(argomento.substr(uguale + 1)).string()});
  }
  return scelti;
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<Programma> scelti = programmi(argc, argv);
  if (scelti.size() < 2) {
    std::cerr << "usage: confronto WORKDIR RUNS NAME=PROGRAM... (the last one is the baseline)\n";
    return 2;
  }
  const fs::path cartella = argv[1];
  const int prove = std::max(std::atoi(argv[2]), 1);
  fs::create_directories(cartella);

  double stimati = 0;
  for (const Ingresso& ingresso : ingressi()) {
    stimati += ingresso.secondiTipici * prove * static_cast<double>(scelti.size());
  }
  preannuncia("confronto", stimati);

  std::printf("%s runs, %d each, alternating, pinned to a core; medians:\n\n"
              "| input | program | s | fastest-slowest s | ratio | values/s | peak RSS MiB |"
              " bytes/stored value |\n"
              "|---|---|---:|---:|---:|---:|---:|---:|\n",
              condizione(), prove);
  for (const Ingresso& ingresso : ingressi()) {
    const fs::path file = genera(ingresso, cartella);
    std::vector<std::vector<Misura>> misure(scelti.size());
    for (int i = 0; i < prove; ++i) {
      for (std::size_t k = 0; k < scelti.size(); ++k) {
        const std::size_t p = aTurno(k, i, scelti.size());
        misure[p].push_back(esegui({scelti[p].percorso}, file, uscitaDi(cartella, p)));
        annuncia(scelti[p].nome, ingresso, i, prove, misure[p].back());
      }
    }
    const std::size_t metro = scelti.size() - 1;
    const Liste attese = liste(uscitaDi(cartella, metro));
    std::vector<Sintesi> risultati;
    for (std::size_t p = 0; p < scelti.size(); ++p) {
      if (liste(uscitaDi(cartella, p)) != attese) {
        std::cerr << scelti[p].nome << " and the baseline disagree on " << ingresso.nome << '\n';
        return 1;
      }
      risultati.push_back(sintesi(misure[p]));
    }
    for (std::size_t p = 0; p < scelti.size(); ++p) {
      const auto [secondi, picco, piuVeloce, piuLento] = risultati[p];
      std::printf("| %s | %s | %.3f | %.3f-%.3f | %.2f | %.3g | %.1f | %.1f |\n",
                  ingresso.nome.c_str(), scelti[p].nome.c_str(), secondi, piuVeloce, piuLento,
                  secondi / risultati[metro].secondi,
                  static_cast<double>(ingresso.valori) / secondi, picco / (1 << 20),
                  picco / static_cast<double>(attese.etichette));
    }
    std::fflush(stdout);
  }
}

//===- disegno.cpp - The companion's whole runs, by input, threads and build -===//
//
// Runs `disegnaalbero --livelli 4` several times on random inputs of one, ten and
// thirty million values and on ten million in other orders, on one thread (pinned
// to a core), on four and on all the threads it takes, and prints medians: time
// (and the fastest and slowest run), values per second, peak resident memory per
// value; then how the time grows from one million to thirty. Then `disegnaalbero
// --visite` against albero's whole run on ten million random values. Further builds
// (NAME=PROGRAM) are measured in the same runs, alternating, each on one thread
// pinned as it was built to run; the ratio is to the first of them, so a change
// shows before and after. Every run must report every value read, and every
// program must write the same bytes.
//
//   disegno WORKDIR RUNS DISEGNAALBERO ALBERO [NAME=DISEGNAALBERO...] [-- NAME=ALBERO...]
//
// ALBERO_BENCH_FREDDO=S makes every run wait S seconds first (see corse.h).
//
//===----------------------------------------------------------------------===//

#include "corse.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace corse;

constexpr std::size_t milione = 1'000'000;

Ingresso casuali(std::size_t valori, double secondi) {
  return {"random " + std::to_string(valori / milione) + "M", valori, casuale, secondi};
}

std::vector<Ingresso> ingressi() {
  constexpr std::size_t valori = 10 * milione;
  constexpr auto n = static_cast<std::int32_t>(valori);
  return {
      casuali(milione, 0.1),
      casuali(valori, 0.6),
      casuali(30 * milione, 2),
      {"ascending 10M", valori, [](std::size_t i) { return static_cast<std::int32_t>(i); }, 0.5},
      {"descending 10M", valori, [](std::size_t i) { return n - static_cast<std::int32_t>(i); },
       0.5},
      {"zigzag 10M", valori,
       [](std::size_t i) {
         const auto meta = static_cast<std::int32_t>(i / 2);
         return i % 2 == 0 ? meta : n - meta;
       },
       0.5},
      {"two interleaved ascending runs 10M", valori,
       [](std::size_t i) {
         const auto meta = static_cast<std::int32_t>(i / 2);
         return i % 2 == 0 ? meta : n + meta;
       },
       0.5},
      {"runs of ten repeats 10M", valori, [](std::size_t i) { return casuale(i / 10); }, 0.3},
  };
}

// Whether the companion's summary reports `valori` values read.
bool tuttiLetti(const std::string& testo, std::size_t valori) {
  return testo.find("\nvalori letti: " + std::to_string(valori) + '\n') != std::string::npos;
}

// A digest of a file, streamed: FNV-1a.
std::uint64_t impronta(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t h = 0xcbf29ce484222325U;
  for (std::istreambuf_iterator<char> c(in), fine; c != fine; ++c) {
    h = (h ^ static_cast<unsigned char>(*c)) * 0x100000001b3U;
  }
  return h;
}

struct Programma {
  std::string nome;
  std::vector<std::string> comando;
  bool fissato;  // one thread, pinned to a core
  bool compagno; // the companion, whose summary is checked
};

struct Risultato {
  Sintesi sintesi;
  std::uint64_t impronta;
};

// Runs every program on `ingresso` `prove` times, alternating; their medians, and
// the digest of what each wrote the last time.
std::vector<Risultato> alterna(const std::vector<Programma>& programmi, const Ingresso& ingresso,
                               const fs::path& cartella, int prove) {
  const fs::path file = genera(ingresso, cartella);
  const fs::path uscita = cartella / "uscita-disegno";
  std::vector<std::vector<Misura>> misure(programmi.size());
  std::vector<std::uint64_t> impronte(programmi.size());
  for (int i = 0; i < prove; ++i) {
    for (std::size_t k = 0; k < programmi.size(); ++k) {
      const std::size_t p = aTurno(k, i, programmi.size());
      const Programma& programma = programmi[p];
      misure[p].push_back(esegui(programma.comando, file, uscita, programma.fissato));
      annuncia(programma.nome, ingresso, i, prove, misure[p].back());
      if (programma.compagno) {
        std::ifstream in(uscita, std::ios::binary);
        std::string inizio(1 << 16, '\0');
        in.read(inizio.data(), static_cast<std::streamsize>(inizio.size()));
        inizio.resize(static_cast<std::size_t>(in.gcount()));
        if (!tuttiLetti(inizio, ingresso.valori)) {
          std::cerr << programma.nome << " did not read every value of " << ingresso.nome << '\n';
          std::exit(1);
        }
      }
      impronte[p] = impronta(uscita);
    }
  }
  std::vector<Risultato> risultati;
  for (std::size_t p = 0; p < programmi.size(); ++p) {
    risultati.push_back({sintesi(misure[p]), impronte[p]});
  }
  return risultati;
}

// Stops the benchmark unless the programs wrote the same bytes.
void stessaUscita(const std::vector<Programma>& programmi, const std::vector<Risultato>& risultati,
                  const Ingresso& ingresso) {
  for (std::size_t p = 1; p < programmi.size(); ++p) {
    if (risultati[p].impronta != risultati[0].impronta) {
      std::cerr << programmi[p].nome << " and " << programmi[0].nome
                << " wrote different output on " << ingresso.nome << '\n';
      std::exit(1);
    }
  }
}

std::vector<Programma> altri(int da, int a, char** argv, const std::vector<std::string>& argomenti,
                             bool compagno) {
  std::vector<Programma> trovati;
  for (int i = da; i < a; ++i) {
    const std::string altro = argv[i];
    const std::size_t uguale = altro.find('=');
    if (uguale == std::string::npos) {
      return {};
    }
    std::vector<std::string> comando{fs::absolute(altro.substr(uguale + 1)).string()};
    comando.insert(comando.end(), argomenti.begin(), argomenti.end());
    trovati.push_back({altro.substr(0, uguale), comando, true, compagno});
  }
  return trovati;
}

constexpr const char* uso = "usage: disegno WORKDIR RUNS DISEGNAALBERO ALBERO "
                            "[NAME=DISEGNAALBERO...] [-- NAME=ALBERO...]\n";

} // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << uso;
    return 2;
  }
  const fs::path cartella = argv[1];
  const int prove = std::max(std::atoi(argv[2]), 1);
  const std::string compagno = fs::absolute(argv[3]).string();
  const std::string albero = fs::absolute(argv[4]).string();
  int separatore = 5;
  while (separatore < argc && std::string(argv[separatore]) != "--") {
    ++separatore;
  }
  const std::vector<std::string> livelli{"--livelli", "4"};
  std::vector<Programma> compagni = altri(5, separatore, argv, livelli, true);
  const std::vector<Programma> alberi =
      separatore < argc ? altri(separatore + 1, argc, argv, {}, false) : std::vector<Programma>{};
  if (compagni.size() != static_cast<std::size_t>(separatore - 5) ||
      (separatore < argc && alberi.size() != static_cast<std::size_t>(argc - separatore - 1))) {
    std::cerr << uso;
    return 2;
  }
  const std::size_t altriCompagni = compagni.size();
  const unsigned tutti = std::min(std::thread::hardware_concurrency(), 16U);
  for (const unsigned fili : {1U, 4U, tutti}) {
    std::vector<std::string> comando{compagno, "--livelli", "4", "--fili", std::to_string(fili)};
    compagni.push_back({"disegnaalbero --fili " + std::to_string(fili), comando, fili == 1, true});
  }
  fs::create_directories(cartella);

  double stimati = 0;
  for (const Ingresso& ingresso : ingressi()) {
    stimati += ingresso.secondiTipici * prove * static_cast<double>(compagni.size());
  }
  stimati += 5 * prove * static_cast<double>(altriCompagni + 2 + alberi.size());
  stimati +=
      attesaFredda() * prove *
      static_cast<double>(ingressi().size() * compagni.size() + altriCompagni + 2 + alberi.size());
  preannuncia("disegno", stimati);

  std::printf("%s runs, %d each, alternating; medians. One thread pinned to a core; the ratio "
              "is to the first program's time on the same input:\n\n"
              "| input | program | s | fastest-slowest s | ratio | values/s | peak RSS MiB |"
              " bytes/value |\n"
              "|---|---|---:|---:|---:|---:|---:|---:|\n",
              condizione(), prove);
  std::vector<std::vector<double>> crescita(compagni.size());
  for (const Ingresso& ingresso : ingressi()) {
    const std::vector<Risultato> risultati = alterna(compagni, ingresso, cartella, prove);
    stessaUscita(compagni, risultati, ingresso);
    for (std::size_t p = 0; p < compagni.size(); ++p) {
      const auto [secondi, picco, piuVeloce, piuLento] = risultati[p].sintesi;
      std::printf("| %s | %s | %.3f | %.3f-%.3f | %.2f | %.3g | %.1f | %.1f |\n",
                  ingresso.nome.c_str(), compagni[p].nome.c_str(), secondi, piuVeloce, piuLento,
                  secondi / risultati[0].sintesi.secondi,
                  static_cast<double>(ingresso.valori) / secondi, picco / (1 << 20),
                  picco / static_cast<double>(ingresso.valori));
      if (ingresso.nome.starts_with("random ")) {
        crescita[p].push_back(secondi);
      }
    }
    std::fflush(stdout);
  }

  std::printf("\nGrowth on random input (linear growth is 10 and 30):\n\n"
              "| program | s at 1M | s at 10M | s at 30M | 10M/1M | 30M/1M |\n"
              "|---|---:|---:|---:|---:|---:|\n");
  for (std::size_t p = 0; p < compagni.size(); ++p) {
    const std::vector<double>& s = crescita[p];
    std::printf("| %s | %.3f | %.3f | %.3f | %.1f | %.1f |\n", compagni[p].nome.c_str(), s[0], s[1],
                s[2], s[1] / s[0], s[2] / s[0]);
  }

  // The four visits against albero's whole run, which writes two of them.
  std::vector<Programma> visite;
  for (std::size_t p = 0; p < altriCompagni; ++p) {
    Programma altro = compagni[p];
    altro.comando.emplace_back("--visite");
    visite.push_back(altro);
  }
  visite.push_back({"disegnaalbero --visite --fili " + std::to_string(tutti),
                    {compagno, "--livelli", "4", "--visite", "--fili", std::to_string(tutti)},
                    false,
                    true});
  visite.push_back({"albero", {albero}, true, false});
  visite.insert(visite.end(), alberi.begin(), alberi.end());
  const Ingresso grande = casuali(10 * milione, 5);
  const std::vector<Risultato> risultati = alterna(visite, grande, cartella, prove);
  for (std::size_t p = 1; p <= altriCompagni; ++p) {
    if (risultati[p].impronta != risultati[0].impronta) {
      std::cerr << visite[p].nome << " and " << visite[0].nome << " wrote different visits\n";
      return 1;
    }
  }
  std::printf("\n%s, %s, %d runs each; the ratio is to albero's whole run:\n\n"
              "| program | s | fastest-slowest s | ratio to albero | peak RSS MiB | bytes/value |\n"
              "|---|---:|---:|---:|---:|---:|\n",
              grande.nome.c_str(), condizione(), prove);
  const double diAlbero = risultati[altriCompagni + 1].sintesi.secondi;
  for (std::size_t p = 0; p < visite.size(); ++p) {
    const auto [secondi, picco, piuVeloce, piuLento] = risultati[p].sintesi;
    std::printf("| %s | %.3f | %.3f-%.3f | %.2f | %.1f | %.1f |\n", visite[p].nome.c_str(), secondi,
                piuVeloce, piuLento, secondi / diAlbero, picco / (1 << 20),
                picco / static_cast<double>(grande.valori));
  }
}

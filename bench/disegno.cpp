//===- disegno.cpp - The companion's whole runs, by shape of input and against albero -===//
//
// Runs `disegnaalbero --livelli 4` several times on inputs of ten million values in
// different orders, and prints medians beside its time on random values: building
// the tree in linear time makes the order of the input cost nothing. Then runs it
// and albero, alternating, on ten million random values, with peak resident memory
// per value. Each run of the companion must report every value read. Further builds
// of the companion (NAME=PROGRAM) are measured in the same runs, alternating, to
// compare before and after.
//
//   disegno WORKDIR RUNS DISEGNAALBERO ALBERO [NAME=DISEGNAALBERO...]
//
//===----------------------------------------------------------------------===//

#include "corse.h"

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

constexpr std::size_t milione = 1'000'000;

std::vector<Ingresso> forme() {
  constexpr std::size_t valori = 10 * milione;
  constexpr auto n = static_cast<std::int32_t>(valori);
  return {
      {"random 10,000,000", valori, casuale, 0.8},
      {"ascending 10,000,000", valori, [](std::size_t i) { return static_cast<std::int32_t>(i); },
       0.5},
      {"descending 10,000,000", valori,
       [](std::size_t i) { return n - static_cast<std::int32_t>(i); }, 0.5},
      {"zigzag 10,000,000", valori,
       [](std::size_t i) {
         const auto meta = static_cast<std::int32_t>(i / 2);
         return i % 2 == 0 ? meta : n - meta;
       },
       0.5},
      {"two interleaved ascending runs 10,000,000", valori,
       [](std::size_t i) {
         const auto meta = static_cast<std::int32_t>(i / 2);
         return i % 2 == 0 ? meta : n + meta;
       },
       0.5},
      {"runs of ten repeats 10,000,000", valori, [](std::size_t i) { return casuale(i / 10); },
       0.3},
  };
}

// Whether the companion's summary reports `valori` values read.
bool tuttiLetti(const fs::path& uscita, std::size_t valori) {
  std::ifstream in(uscita, std::ios::binary);
  const std::string testo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return testo.find("\nvalori letti: " + std::to_string(valori) + '\n') != std::string::npos;
}

std::vector<Misura> misura(const std::vector<std::string>& comando, const Ingresso& ingresso,
                           const fs::path& cartella, bool compagno) {
  const fs::path file = genera(ingresso, cartella);
  const fs::path uscita = cartella / "uscita-disegno";
  std::vector<Misura> misure;
  misure.push_back(esegui(comando, file, uscita));
  if (compagno && !tuttiLetti(uscita, ingresso.valori)) {
    std::cerr << comando.front() << " did not read every value of " << ingresso.nome << '\n';
    std::exit(1);
  }
  return misure;
}

struct Programma {
  std::string nome;
  std::vector<std::string> comando;
};

// Runs every program on `ingresso` `prove` times, alternating; their medians.
std::vector<Mediane> alterna(const std::vector<Programma>& programmi, const Ingresso& ingresso,
                             const fs::path& cartella, int prove, std::size_t compagni) {
  std::vector<std::vector<Misura>> misure(programmi.size());
  for (int i = 0; i < prove; ++i) {
    for (std::size_t k = 0; k < programmi.size(); ++k) {
      const std::size_t p = aTurno(k, i, programmi.size());
      misure[p].push_back(misura(programmi[p].comando, ingresso, cartella, p < compagni).front());
      annuncia(programmi[p].nome, ingresso, i, prove, misure[p].back());
    }
  }
  std::vector<Mediane> risultati;
  for (const std::vector<Misura>& m : misure) {
    risultati.push_back(mediane(m));
  }
  return risultati;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: disegno WORKDIR RUNS DISEGNAALBERO ALBERO [NAME=DISEGNAALBERO...]\n";
    return 2;
  }
  const fs::path cartella = argv[1];
  const int prove = std::max(std::atoi(argv[2]), 1);
  std::vector<Programma> compagni{
      {"disegnaalbero", {fs::absolute(argv[3]).string(), "--livelli", "4"}}};
  for (int i = 5; i < argc; ++i) {
    const std::string altro = argv[i];
    const std::size_t uguale = altro.find('=');
    if (uguale == std::string::npos) {
      std::cerr << "usage: disegno WORKDIR RUNS DISEGNAALBERO ALBERO [NAME=DISEGNAALBERO...]\n";
      return 2;
    }
    compagni.push_back({altro.substr(0, uguale),
                        {fs::absolute(altro.substr(uguale + 1)).string(), "--livelli", "4"}});
  }
  const Programma albero{"albero", {fs::absolute(argv[4]).string()}};
  fs::create_directories(cartella);

  // Its typical time is that of the companion and albero, which run on it in turn.
  const Ingresso grande{"random 10,000,000", 10 * milione, corse::casuale, 11};
  double secondi = grande.secondiTipici * prove;
  for (const Ingresso& ingresso : forme()) {
    secondi += ingresso.secondiTipici * prove * static_cast<double>(compagni.size());
  }
  preannuncia("disegno", secondi);

  std::printf("--livelli 4, %d runs each; the ratio is to the first build's time on random "
              "input:\n\n"
              "| input | program | s | ratio | values/s | peak RSS MiB | bytes/value |\n"
              "|---|---|---:|---:|---:|---:|---:|\n",
              prove);
  double casuale = 0;
  for (const Ingresso& ingresso : forme()) {
    const std::vector<Mediane> risultati =
        alterna(compagni, ingresso, cartella, prove, compagni.size());
    casuale = casuale == 0 ? risultati.front().secondi : casuale;
    for (std::size_t p = 0; p < compagni.size(); ++p) {
      const auto [secondi, picco] = risultati[p];
      std::printf("| %s | %s | %.3f | %.2f | %.3g | %.1f | %.1f |\n", ingresso.nome.c_str(),
                  compagni[p].nome.c_str(), secondi, secondi / casuale,
                  static_cast<double>(ingresso.valori) / secondi, picco / (1 << 20),
                  picco / static_cast<double>(ingresso.valori));
    }
    std::fflush(stdout);
  }

  std::vector<Programma> tutti = compagni;
  tutti.push_back(albero);
  const std::vector<Mediane> risultati = alterna(tutti, grande, cartella, prove, compagni.size());
  std::printf("\nrandom 10,000,000, %d runs each:\n\n"
              "| program | s | ratio to albero | peak RSS MiB | bytes/value |\n"
              "|---|---:|---:|---:|---:|\n",
              prove);
  for (std::size_t p = 0; p < tutti.size(); ++p) {
    std::printf("| %s | %.3f | %.2f | %.1f | %.1f |\n", tutti[p].nome.c_str(), risultati[p].secondi,
                risultati[p].secondi / risultati.back().secondi, risultati[p].piccoByte / (1 << 20),
                risultati[p].piccoByte / static_cast<double>(grande.valori));
  }
}

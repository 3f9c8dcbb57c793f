//===- disegno.cpp - The companion's whole runs, by shape of input and against albero -===//
//
// Runs `disegnaalbero --livelli 4` several times on inputs of a million values in
// different orders, and prints medians beside its time on random values: building
// the tree in linear time makes the order of the input cost nothing. Then runs it
// and albero, alternating, on ten million random values, with peak resident memory
// per value. Each run of the companion must report every value read.
//
//   disegno WORKDIR RUNS DISEGNAALBERO ALBERO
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
  constexpr auto n = static_cast<std::int32_t>(milione);
  return {
      {"random 1,000,000", milione, casuale, 0.2},
      {"ascending 1,000,000", milione, [](std::size_t i) { return static_cast<std::int32_t>(i); },
       0.1},
      {"descending 1,000,000", milione,
       [](std::size_t i) { return n - static_cast<std::int32_t>(i); }, 0.1},
      {"zigzag 1,000,000", milione,
       [](std::size_t i) {
         const auto meta = static_cast<std::int32_t>(i / 2);
         return i % 2 == 0 ? meta : n - meta;
       },
       0.1},
      {"two interleaved ascending runs 1,000,000", milione,
       [](std::size_t i) {
         const auto meta = static_cast<std::int32_t>(i / 2);
         return i % 2 == 0 ? meta : n + meta;
       },
       0.1},
      {"runs of ten repeats 1,000,000", milione, [](std::size_t i) { return casuale(i / 10); },
       0.1},
  };
}

// Whether the companion's summary reports `valori` values read.
bool tuttiLetti(const fs::path& uscita, std::size_t valori) {
  std::ifstream in(uscita, std::ios::binary);
  const std::string testo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return testo.find("\nvalori letti: " + std::to_string(valori) + '\n') != std::string::npos;
}

std::vector<Misura> misura(const std::vector<std::string>& comando, const Ingresso& ingresso,
                           const fs::path& cartella, int prove, bool compagno) {
  const fs::path file = genera(ingresso, cartella);
  const fs::path uscita = cartella / "uscita-disegno";
  std::vector<Misura> misure;
  for (int i = 0; i < prove; ++i) {
    misure.push_back(esegui(comando, file, uscita));
    annuncia(fs::path(comando.front()).filename().string(), ingresso, i, prove, misure.back());
    if (compagno && !tuttiLetti(uscita, ingresso.valori)) {
      std::cerr << comando.front() << " did not read every value of " << ingresso.nome << '\n';
      std::exit(1);
    }
  }
  return misure;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: disegno WORKDIR RUNS DISEGNAALBERO ALBERO\n";
    return 2;
  }
  const fs::path cartella = argv[1];
  const int prove = std::max(std::atoi(argv[2]), 1);
  const std::vector<std::string> disegna{fs::absolute(argv[3]).string(), "--livelli", "4"};
  const std::vector<std::string> albero{fs::absolute(argv[4]).string()};
  fs::create_directories(cartella);

  // Its typical time is that of both programs, which run on it in turn.
  const Ingresso grande{"random 10,000,000", 10 * milione, corse::casuale, 11};
  double secondi = grande.secondiTipici * prove;
  for (const Ingresso& ingresso : forme()) {
    secondi += ingresso.secondiTipici * prove;
  }
  preannuncia("disegno", secondi);

  std::printf("disegnaalbero --livelli 4, %d runs each:\n\n"
              "| input | s | ratio to random | values/s | peak RSS MiB | bytes/value |\n"
              "|---|---:|---:|---:|---:|---:|\n",
              prove);
  double casuale = 0;
  for (const Ingresso& ingresso : forme()) {
    const auto [secondi, picco] = mediane(misura(disegna, ingresso, cartella, prove, true));
    casuale = casuale == 0 ? secondi : casuale;
    std::printf("| %s | %.3f | %.2f | %.3g | %.1f | %.1f |\n", ingresso.nome.c_str(), secondi,
                secondi / casuale, static_cast<double>(ingresso.valori) / secondi,
                picco / (1 << 20), picco / static_cast<double>(ingresso.valori));
    std::fflush(stdout);
  }

  std::vector<Misura> tempiDisegno;
  std::vector<Misura> tempiAlbero;
  for (int i = 0; i < prove; ++i) {
    tempiDisegno.push_back(misura(disegna, grande, cartella, 1, true).front());
    tempiAlbero.push_back(misura(albero, grande, cartella, 1, false).front());
  }
  const Mediane suAlbero = mediane(tempiAlbero);
  std::printf("\nrandom 10,000,000, %d runs each:\n\n"
              "| program | s | ratio to albero | peak RSS MiB | bytes/value |\n"
              "|---|---:|---:|---:|---:|\n",
              prove);
  for (const auto& [nome, risultato] :
       {std::pair{"disegnaalbero --livelli 4", mediane(tempiDisegno)},
        std::pair{"albero", suAlbero}}) {
    std::printf("| %s | %.3f | %.2f | %.1f | %.1f |\n", nome, risultato.secondi,
                risultato.secondi / suAlbero.secondi, risultato.piccoByte / (1 << 20),
                risultato.piccoByte / static_cast<double>(grande.valori));
  }
}

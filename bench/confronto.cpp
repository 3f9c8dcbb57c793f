//===- confronto.cpp - Whole-program runs of albero against a yardstick ---===//
//
// Generates the benchmark inputs deterministically, runs the program and the
// yardstick on each several times, alternating, and prints a Markdown table of
// medians: wall time, values per second, peak resident memory, bytes per stored
// value and the ratio to the yardstick. Both must print the same visit lists, or the
// run stops.
//
//   confronto ALBERO YARDSTICK WORKDIR [RUNS]
//
//===----------------------------------------------------------------------===//

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ingresso {
  std::string nome;
  std::size_t valori;
  std::function<std::int32_t(std::size_t)> valore;
};

// splitmix64: a fixed sequence, the same on every machine.
std::uint64_t mescola(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15U;
  x = (x ^ (x >> 30U)) * 0xbf58476d1ce4e5b9U;
  x = (x ^ (x >> 27U)) * 0x94d049bb133111ebU;
  return x ^ (x >> 31U);
}

std::int32_t casuale(std::size_t i) {
  // -1 would end the input early; it maps onto another value.
  const auto v = static_cast<std::int32_t>(mescola(i) >> 32U);
  return v == -1 ? 0 : v;
}

std::vector<Ingresso> ingressi() {
  return {
      {"random 1,000,000", 1'000'000, casuale},
      {"random 10,000,000", 10'000'000, casuale},
      {"ascending 20,000", 20'000, [](std::size_t i) { return static_cast<std::int32_t>(i); }},
      {"descending 20,000", 20'000,
       [](std::size_t i) { return static_cast<std::int32_t>(20'000 - i); }},
      {"0..999 1,000,000", 1'000'000,
       [](std::size_t i) { return static_cast<std::int32_t>(mescola(i) % 1000); }},
  };
}

fs::path genera(const Ingresso& ingresso, const fs::path& cartella) {
  std::string nome = ingresso.nome;
  std::replace_if(
      nome.begin(), nome.end(), [](char c) { return c == ' ' || c == ','; }, '_');
  const fs::path file = cartella / (nome + ".txt");
  if (!fs::exists(file)) {
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < ingresso.valori; ++i) {
      out << ingresso.valore(i) << '\n';
    }
    out << "-1\n";
  }
  return file;
}

struct Misura {
  double secondi;
  long piccoKiB;
};

// Every run goes on the same core, so that the programs meet the same caches and
// the machine's placement of processes does not add to the noise.
Misura esegui(const std::string& programma, const fs::path& ingresso, const fs::path& uscita) {
  static const int nucleo = sched_getcpu();
  const auto inizio = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t insieme;
    CPU_ZERO(&insieme);
    CPU_SET(nucleo, &insieme);
    sched_setaffinity(0, sizeof insieme, &insieme);
    const int in = open(ingresso.c_str(), O_RDONLY);
    const int out = open(uscita.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execl(programma.c_str(), programma.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int stato = 0;
  rusage uso{};
  wait4(pid, &stato, 0, &uso);
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
    std::cerr << programma << " failed on " << ingresso << '\n';
    std::exit(1);
  }
  return {durata.count(), uso.ru_maxrss};
}

// Whether the program's visit lines, after their titles, are the yardstick's
// lines; counts the labels of the first. Streams both files: holding them would
// swell this process, and a forked child starts with its footprint counted in its
// peak.
bool stesseListe(const fs::path& uscitaAlbero, const fs::path& uscitaMetro, long& etichette) {
  std::ifstream albero(uscitaAlbero, std::ios::binary);
  std::ifstream metro(uscitaMetro, std::ios::binary);
  etichette = 0;
  bool prima = true;
  for (const std::string titolo : {"ALBERO IN PRE VISITA: ", "ALBERO IN POSTVISITA: "}) {
    // Skip to just past the title.
    for (std::size_t combacia = 0; combacia < titolo.size();) {
      const int c = albero.get();
      if (c == EOF) {
        return false;
      }
      combacia = c == titolo[combacia] ? combacia + 1 : (c == titolo[0] ? 1 : 0);
    }
    for (;;) {
      const int a = albero.get();
      if (a != metro.get()) {
        return false;
      }
      if (a == '\n') {
        break;
      }
      etichette += prima && a == ' ' ? 1 : 0;
    }
    prima = false;
  }
  return true;
}

template <class T> T mediana(std::vector<T> campioni) {
  std::sort(campioni.begin(), campioni.end());
  return campioni[campioni.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: confronto ALBERO YARDSTICK WORKDIR [RUNS]\n";
    return 2;
  }
  const std::string albero = fs::absolute(argv[1]).string();
  const std::string metro = fs::absolute(argv[2]).string();
  const fs::path cartella = argv[3];
  const int prove = argc > 4 ? std::atoi(argv[4]) : 5;
  fs::create_directories(cartella);

  std::printf("| input | albero s | yardstick s | ratio | values/s | peak RSS MiB | bytes/stored "
              "value |\n|---|---:|---:|---:|---:|---:|---:|\n");
  for (const Ingresso& ingresso : ingressi()) {
    const fs::path file = genera(ingresso, cartella);
    std::vector<double> tempi;
    std::vector<double> tempiMetro;
    std::vector<long> picchi;
    for (int i = 0; i < prove; ++i) {
      const Misura m = esegui(albero, file, cartella / "uscita-albero");
      tempi.push_back(m.secondi);
      picchi.push_back(m.piccoKiB);
      tempiMetro.push_back(esegui(metro, file, cartella / "uscita-metro").secondi);
    }
    long memorizzati = 0;
    if (!stesseListe(cartella / "uscita-albero", cartella / "uscita-metro", memorizzati)) {
      std::cerr << "albero and the yardstick disagree on " << ingresso.nome << '\n';
      return 1;
    }
    const double t = mediana(tempi);
    const double picco = static_cast<double>(mediana(picchi)) * 1024;
    std::printf("| %s | %.3f | %.3f | %.2f | %.3g | %.1f | %.1f |\n", ingresso.nome.c_str(), t,
                mediana(tempiMetro), t / mediana(tempiMetro),
                static_cast<double>(ingresso.valori) / t, picco / (1 << 20),
                picco / static_cast<double>(memorizzati));
    std::fflush(stdout);
  }
}

//===- confronto.cpp - Whole-program runs of albero against a yardstick ---===//
//
// Generates the benchmark inputs deterministically, runs every program on each
// several times, alternating, and prints a Markdown table of medians: wall time,
// the ratio to the last program (the yardstick), values per second, peak resident
// memory and bytes per stored value. All must print the same visit lists, or the
// run stops. Programs between the first and the last (another build of albero, say)
// are measured in the same run, so that a change shows its table before and after.
//
//   confronto WORKDIR RUNS NAME=PROGRAM... (the last one is the yardstick)
//
//===----------------------------------------------------------------------===//

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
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

struct Programma {
  std::string nome;
  std::string percorso;
};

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

// The two visit lists of an output, as digests: its last two lines, each less a
// title that ends in ": ", so that albero's output and the yardstick's bare lines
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

template <class T> T mediana(std::vector<T> campioni) {
  std::sort(campioni.begin(), campioni.end());
  return campioni[campioni.size() / 2];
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
    std::cerr << "usage: confronto WORKDIR RUNS NAME=PROGRAM... (the last one is the yardstick)\n";
    return 2;
  }
  const fs::path cartella = argv[1];
  const int prove = std::max(std::atoi(argv[2]), 1);
  fs::create_directories(cartella);

  std::printf("| input | program | s | ratio | values/s | peak RSS MiB | bytes/stored value |\n"
              "|---|---|---:|---:|---:|---:|---:|\n");
  for (const Ingresso& ingresso : ingressi()) {
    const fs::path file = genera(ingresso, cartella);
    std::vector<std::vector<Misura>> misure(scelti.size());
    for (int i = 0; i < prove; ++i) {
      for (std::size_t p = 0; p < scelti.size(); ++p) {
        misure[p].push_back(esegui(scelti[p].percorso, file, uscitaDi(cartella, p)));
      }
    }
    const std::size_t metro = scelti.size() - 1;
    const Liste attese = liste(uscitaDi(cartella, metro));
    std::vector<double> tempi;
    std::vector<double> picchi;
    for (std::size_t p = 0; p < scelti.size(); ++p) {
      if (liste(uscitaDi(cartella, p)) != attese) {
        std::cerr << scelti[p].nome << " and the yardstick disagree on " << ingresso.nome << '\n';
        return 1;
      }
      std::vector<double> secondi;
      std::vector<long> picchiKiB;
      for (const Misura& m : misure[p]) {
        secondi.push_back(m.secondi);
        picchiKiB.push_back(m.piccoKiB);
      }
      tempi.push_back(mediana(secondi));
      picchi.push_back(static_cast<double>(mediana(picchiKiB)) * 1024);
    }
    for (std::size_t p = 0; p < scelti.size(); ++p) {
      std::printf("| %s | %s | %.3f | %.2f | %.3g | %.1f | %.1f |\n", ingresso.nome.c_str(),
                  scelti[p].nome.c_str(), tempi[p], tempi[p] / tempi[metro],
                  static_cast<double>(ingresso.valori) / tempi[p], picchi[p] / (1 << 20),
                  picchi[p] / static_cast<double>(attese.etichette));
    }
    std::fflush(stdout);
  }
}

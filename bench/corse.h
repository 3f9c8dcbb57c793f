//===- corse.h - Benchmark inputs and timed runs of whole programs ---------===//
//
// What the whole-program benchmarks share: inputs generated deterministically, the
// same on every machine, and runs of a program on one of them, pinned to one core
// when it runs on one thread, measured for wall time and peak resident memory. Runs
// are warm by default, each right after another that gave its memory back; with
// ALBERO_BENCH_FREDDO=S in the environment each run waits S seconds first, long
// enough for a host that takes freed memory back (as a VM's does) to have taken it,
// so that the run pays for touching fresh memory.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_BENCH_CORSE_H
#define ALBERO_BENCH_CORSE_H

#include "supporto/campioni.h"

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
#include <thread>
#include <vector>

namespace corse {

namespace fs = std::filesystem;

struct Ingresso {
  std::string nome;
  std::size_t valori;
  std::function<std::int32_t(std::size_t)> valore;
  // Roughly how long one run takes on the machine the README describes: only for
  // telling the user, up front, how long to wait.
  double secondiTipici;
};

// Tells on standard error, before the first run, roughly how long the benchmark
// takes; the tables go to standard output, so they stay clean.
inline void preannuncia(const std::string& cosa, double secondi) {
  std::fprintf(stderr,
               "%s: about %.1f min on the machine the README describes, more on a slower "
               "one; the first run also writes the inputs. A line follows each run.\n",
               cosa.c_str(), secondi / 60);
}

using campioni::mescola;

inline std::int32_t casuale(std::size_t i) {
  // -1 would end the input early; it maps onto another value.
  const auto v = static_cast<std::int32_t>(mescola(i) >> 32U);
  return v == -1 ? 0 : v;
}

// Writes the input's values, one per line, and -1, unless the file is there already.
inline fs::path genera(const Ingresso& ingresso, const fs::path& cartella) {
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

// The seconds each run waits first: 0 for warm runs.
inline double attesaFredda() {
  static const double secondi = [] {
    const char* freddo = std::getenv("ALBERO_BENCH_FREDDO");
    return freddo == nullptr ? 0.0 : std::atof(freddo);
  }();
  return secondi;
}

inline const char* condizione() { return attesaFredda() > 0 ? "cold" : "warm"; }

// Runs `comando` (the program and its arguments) with `ingresso` as its standard
// input and `uscita` as its standard output; stops the benchmark if it fails. A run
// of one thread (`fissato`) goes on the same core as every other, so that the
// programs meet the same caches and the machine's placement of processes does not
// add to the noise; a run of many threads may use every core.
inline Misura esegui(const std::vector<std::string>& comando, const fs::path& ingresso,
                     const fs::path& uscita, bool fissato = true) {
  static const int nucleo = sched_getcpu();
  if (attesaFredda() > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(attesaFredda()));
  }
  std::vector<char*> argomenti;
  for (const std::string& parola : comando) {
    argomenti.push_back(const_cast<char*>(parola.c_str()));
  }
  argomenti.push_back(nullptr);
  const auto inizio = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (fissato) {
      cpu_set_t insieme;
      CPU_ZERO(&insieme);
      CPU_SET(nucleo, &insieme);
      sched_setaffinity(0, sizeof insieme, &insieme);
    }
    const int in = open(ingresso.c_str(), O_RDONLY);
    const int out = open(uscita.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execv(argomenti.front(), argomenti.data());
    _exit(127);
  }
  int stato = 0;
  rusage uso{};
  wait4(pid, &stato, 0, &uso);
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
    std::cerr << comando.front() << " failed on " << ingresso << '\n';
    std::exit(1);
  }
  return {durata.count(), uso.ru_maxrss};
}

// Tells on standard error that a run has ended, and what it measured.
// The program that runs `passo`-th in round `giro` of `quanti`: the order turns
// each round, because here a run's time depends on the run before it (memory that
// the host has just been given back costs more to touch again), and a fixed order
// would always charge the same program.
inline std::size_t aTurno(std::size_t passo, int giro, std::size_t quanti) {
  return (passo + static_cast<std::size_t>(giro)) % quanti;
}

inline void annuncia(const std::string& programma, const Ingresso& ingresso, int prova, int prove,
                     const Misura& misura) {
  std::fprintf(stderr, "  %s on %s, run %d of %d: %.3f s, %.1f MiB\n", programma.c_str(),
               ingresso.nome.c_str(), prova + 1, prove, misura.secondi,
               static_cast<double>(misura.piccoKiB) / 1024);
}

template <class T> T mediana(std::vector<T> campioni) {
  std::sort(campioni.begin(), campioni.end());
  return campioni[campioni.size() / 2];
}

// A program's runs in brief: the medians of seconds and of peak resident memory in
// bytes, and the fastest and slowest run, since on a shared host the spread between
// runs can be larger than the change being measured.
struct Sintesi {
  double secondi;
  double piccoByte;
  double piuVeloce;
  double piuLento;
};

inline Sintesi sintesi(const std::vector<Misura>& misure) {
  std::vector<double> secondi;
  std::vector<long> picchi;
  for (const Misura& m : misure) {
    secondi.push_back(m.secondi);
    picchi.push_back(m.piccoKiB);
  }
  const auto [piuVeloce, piuLento] = std::minmax_element(secondi.begin(), secondi.end());
  return {mediana(secondi), static_cast<double>(mediana(picchi)) * 1024, *piuVeloce, *piuLento};
}

} // namespace corse

#endif // ALBERO_BENCH_CORSE_H

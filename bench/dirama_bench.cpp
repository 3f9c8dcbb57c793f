//===- dirama_bench.cpp - The tree and its services, operation by operation -===//

#include "serviziodirama.h"
#include "supporto/campioni.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <iostream>
#include <numeric>
#include <streambuf>
#include <vector>

namespace {

std::vector<tipoelem> casuali(std::int64_t quanti) {
  return campioni::casuali(static_cast<std::size_t>(quanti), INT32_MIN, INT32_MAX, 12345);
}

std::vector<tipoelem> crescenti(std::int64_t quanti) {
  std::vector<tipoelem> valori(static_cast<std::size_t>(quanti));
  std::iota(valori.begin(), valori.end(), 0);
  return valori;
}

Dirama costruisci(const std::vector<tipoelem>& valori) {
  Dirama T;
  // The root is read again for each insertion because the tree starts empty and has none until the
  // first value is in.
  for (tipoelem v : valori) {
    inserimentOrdinato(v, T.binRadice(), T);
  }
  return T;
}

void rilascia(Dirama& T) { T.cancSottoBinalbero(T.binRadice()); }

void insertAndRelease(benchmark::State& stato, const std::vector<tipoelem>& valori) {
  for (auto _ : stato) {
    Dirama T = costruisci(valori);
    // Makes the root count as used, so the compiler cannot drop the build as dead work.
    benchmark::DoNotOptimize(T.binRadice());
    rilascia(T);
  }
  // Counts input values, so the reported rate is values inserted and released per second.
  stato.SetItemsProcessed(stato.iterations() * static_cast<std::int64_t>(valori.size()));
}

void BM_InsertRandom(benchmark::State& stato) { insertAndRelease(stato, casuali(stato.range(0))); }
// Sizes run 1024, 32768 and 1048576.
BENCHMARK(BM_InsertRandom)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

void BM_InsertAscending(benchmark::State& stato) {
  insertAndRelease(stato, crescenti(stato.range(0)));
}
// Without balancing, ascending values form a chain and the cost grows with the square of the
// count: 4096 values take about 8.4 million comparisons of nodes, hence the low ceiling.
BENCHMARK(BM_InsertAscending)->RangeMultiplier(4)->Range(1 << 8, 1 << 12);

void BM_Release(benchmark::State& stato) {
  const std::vector<tipoelem> valori = casuali(stato.range(0));
  for (auto _ : stato) {
    // Each release uses up its tree, so every iteration needs a new one, built with the clock
    // stopped.
    stato.PauseTiming();
    Dirama T = costruisci(valori);
    stato.ResumeTiming();
    rilascia(T);
  }
  stato.SetItemsProcessed(stato.iterations() * stato.range(0));
}
BENCHMARK(BM_Release)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

// Swallows what the visits write, so that only the walk and the formatting count.
class Scarico : public std::streambuf {
protected:
  // Claims all n characters as written; a smaller count would set badbit on the stream, and later
  // output would be skipped.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  // Without a buffer, single characters arrive here; not_eof never returns eof, which would mean
  // failure.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

template <void (*visita)(Nodo, Dirama)> void visit(benchmark::State& stato) {
  Dirama T = costruisci(casuali(stato.range(0)));
  Scarico scarico;
  std::streambuf* precedente = std::cout.rdbuf(&scarico);
  for (auto _ : stato) {
    visita(T.binRadice(), T);
  }
  // Must come before the return: std::cout outlives scarico and would be left pointing at a
  // destroyed buffer.
  std::cout.rdbuf(precedente);
  rilascia(T);
  stato.SetItemsProcessed(stato.iterations() * stato.range(0));
}

void BM_PreOrder(benchmark::State& stato) { visit<previsita>(stato); }
BENCHMARK(BM_PreOrder)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);
void BM_PostOrder(benchmark::State& stato) { visit<postvisita>(stato); }
BENCHMARK(BM_PostOrder)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

} // namespace

BENCHMARK_MAIN();

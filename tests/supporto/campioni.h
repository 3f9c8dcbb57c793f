//===- campioni.h - Values for tests and benchmarks, the same on every machine -===//
//
// One generator for every test, fuzzer seed and benchmark input: splitmix64, whose
// sequence is fixed by its definition, where the standard library's distributions
// differ from one library to the next, so that a failing case is the same case on
// every setup. And the text that the programs read, made from values.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_CAMPIONI_H
#define ALBERO_TESTS_CAMPIONI_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace campioni {

// The i-th number of splitmix64's sequence.
inline std::uint64_t mescola(std::uint64_t i) {
  i += 0x9e3779b97f4a7c15U;
  i = (i ^ (i >> 30U)) * 0xbf58476d1ce4e5b9U;
  i = (i ^ (i >> 27U)) * 0x94d049bb133111ebU;
  return i ^ (i >> 31U);
}

// `quanti` values spread over [da, a], the same for the same `seme`.
inline std::vector<std::int32_t> casuali(std::size_t quanti, std::int32_t da, std::int32_t a,
                                         std::uint64_t seme) {
  const std::uint64_t ampiezza = static_cast<std::uint64_t>(std::int64_t{a} - da) + 1;
  std::vector<std::int32_t> valori(quanti);
  for (std::size_t i = 0; i < quanti; ++i) {
    const std::uint64_t x = mescola((seme << 40U) + i);
    valori[i] = static_cast<std::int32_t>(da + static_cast<std::int64_t>(x % ampiezza));
  }
  return valori;
}

// 1, 2, ..., `quanti`.
inline std::vector<std::int32_t> crescenti(std::size_t quanti) {
  std::vector<std::int32_t> valori(quanti);
  for (std::size_t i = 0; i < quanti; ++i) {
    valori[i] = static_cast<std::int32_t>(i + 1);
  }
  return valori;
}

// A left spine of `lunghezza` cells in which every cell has a right leaf: deeper
// than a walk's stacks, with a subtree to hand on at every level.
inline std::vector<std::int32_t> bruco(std::int32_t lunghezza) {
  std::vector<std::int32_t> valori;
  for (std::int32_t i = lunghezza; i > 0; --i) {
    valori.push_back(3 * i);
    valori.push_back(3 * i + 1);
  }
  return valori;
}

// The values as the programs read them, each followed by `separatore`.
inline std::string comeTesto(const std::vector<std::int32_t>& valori, char separatore = ' ') {
  std::string testo;
  for (std::int32_t v : valori) {
    testo += std::to_string(v);
    testo += separatore;
  }
  return testo;
}

} // namespace campioni

#endif // ALBERO_TESTS_CAMPIONI_H

//===- stimadistinti_test.cpp - The estimate of distinct values, against counts -===//

#include "disegnaalbero/stimadistinti.h"

#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using namespace disegnaalbero;

// Feeds streams of 32-bit integers to a StimaDistinti, one value at a time, and compares its
// estimate with the exact count, found by sorting a copy of the stream. The streams are listed in
// flussi(), partly written out and partly built by the generators, and each one becomes a test
// under its own name.
struct Flusso {
  const char* nome;
  std::vector<std::int32_t> valori;

  friend void PrintTo(const Flusso& f, std::ostream* os) { *os << f.nome; }
};

// The product is computed in 32 bits, so (quanti - 1) * passo must fit: 100,000 values with a
// stride of 4096 end at 409,595,904.
std::vector<std::int32_t> conPasso(std::size_t quanti, std::int32_t passo) {
  std::vector<std::int32_t> valori(quanti);
  for (std::size_t i = 0; i < quanti; ++i) {
    valori[i] = static_cast<std::int32_t>(i) * passo;
  }
  return valori;
}

std::vector<std::int32_t> ripetuti(const std::vector<std::int32_t>& valori, int volte) {
  std::vector<std::int32_t> tutti;
  for (int v = 0; v < volte; ++v) {
    tutti.insert(tutti.end(), valori.begin(), valori.end());
  }
  return tutti;
}

std::vector<Flusso> flussi() {
  return {
      {"Empty", {}},
      {"OneValueRepeated", std::vector<std::int32_t>(1000, 7)},
      {"ZeroAndMinusOne", {0, -1, 0, -1}},
      {"Ascending1000", campioni::crescenti(1000)},
      {"Ascending1000000", campioni::crescenti(1'000'000)},
      {"RandomFullRange", campioni::casuali(200'000, INT32_MIN, INT32_MAX, 1)},
      {"RandomSmallRange", campioni::casuali(1'000'000, 0, 9999, 2)},
      {"StrideOf4096", conPasso(100'000, 4096)},
      {"CycleRepeated", ripetuti(campioni::casuali(50'000, INT32_MIN, INT32_MAX, 3), 20)},
  };
}

class Stime : public testing::TestWithParam<Flusso> {};

// Within 5%: three times the error of 4096 registers; exact below a few values.
TEST_P(Stime, EstimateTheDistinctValuesWithinAFewPercent) {
  StimaDistinti stima;
  for (const std::int32_t v : GetParam().valori) {
    stima.aggiungi(v);
  }
  std::vector<std::int32_t> distinti = GetParam().valori;
  std::sort(distinti.begin(), distinti.end());
  // std::unique drops only adjacent equals, hence the sort before it.
  const auto esatti =
      static_cast<double>(std::unique(distinti.begin(), distinti.end()) - distinti.begin());
  // The floor of 0.5 takes over below 10 distinct values: with 2 of them, 5% would allow just 0.1,
  // and an empty stream would allow nothing.
  EXPECT_NEAR(stima.distinti(), esatti, std::max(0.05 * esatti, 0.5));
}

INSTANTIATE_TEST_SUITE_P(Flussi, Stime, testing::ValuesIn(flussi()),
                         [](const testing::TestParamInfo<Flusso>& dato) {
                           return dato.param.nome;
                         });

} // namespace

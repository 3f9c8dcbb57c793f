//===- percorsi_test.cpp - Several values' paths walked together ----------===//

#include "anticipo/percorsi.h"

#include "supporto/alberi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace anticipo;

TEST(Percorsi, WalkEachPathToItsEndAndChangeNothing) {
  const std::vector<tipoelem> valori{20, 50, 80, 60};
  Dirama vuoto;
  EXPECT_EQ(preparaPercorsi(valori, vuoto, 64), 0U) << "an empty tree has no paths";
  Dirama T = alberi::unoAllaVolta({50, 30, 70});
  // 20 stops below 30, 50 at the root, 80 and 60 below 70.
  EXPECT_EQ(preparaPercorsi(valori, T, 64), 2U + 1U + 2U + 2U);
  EXPECT_EQ(preparaPercorsi(valori, T, 1), 4U);
  EXPECT_EQ(preparaPercorsi(valori, T, 0), 0U);
  Dirama atteso = alberi::unoAllaVolta({50, 30, 70});
  EXPECT_EQ(alberi::differenze(T, atteso), "");
  alberi::rilascia(atteso);
  alberi::rilascia(T);
}

// In a chain the two sides differ: a walk that took the wrong side would stop at
// the first cell.
TEST(Percorsi, FollowTheSideOfEachComparison) {
  Dirama T = alberi::unoAllaVolta({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(preparaPercorsi(std::vector<tipoelem>{5, 10, 0, 11}, T, 64), 5U + 10U + 1U + 10U);
  EXPECT_EQ(preparaPercorsi(std::vector<tipoelem>{11}, T, 4), 4U);
  alberi::rilascia(T);
}

TEST(Percorsi, TakeAtMostTheirBatch) {
  Dirama T = alberi::unoAllaVolta({1});
  const std::vector<tipoelem> valori(massimoPercorsi + 10, 1);
  EXPECT_EQ(preparaPercorsi(valori, T, 64), massimoPercorsi);
  alberi::rilascia(T);
}

} // namespace

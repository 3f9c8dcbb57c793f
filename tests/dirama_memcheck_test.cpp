//===- dirama_memcheck_test.cpp - Free cells marked for valgrind's memcheck -===//
//
// Run under valgrind alone (the test albero_valgrind_celle): memory of the cell
// store that holds no live cell is marked, so that memcheck sees a use after release
// inside the store as it would with one allocation per cell.
//
//===----------------------------------------------------------------------===//

#include "dirama.h"

#include <gtest/gtest.h>
#include <valgrind/memcheck.h>

namespace {

TEST(DiramaRilascio, ReleasedCellsAreMarkedForMemcheck) {
  ASSERT_TRUE(RUNNING_ON_VALGRIND) << "run it under valgrind";
  Dirama T;
  T.insRadice();
  T.insFiglioDestro(T.binRadice());
  const Nodo figlio = T.figlioDestro(T.binRadice());
  T.cancSottoBinalbero(figlio);
  // The check of the released cell is reported, as memcheck's own would be; the
  // test that runs this expects that report.
  EXPECT_NE(VALGRIND_CHECK_MEM_IS_ADDRESSABLE(figlio, sizeof(Cella)), 0U);
  EXPECT_EQ(VALGRIND_CHECK_MEM_IS_ADDRESSABLE(T.binRadice(), sizeof(Cella)), 0U);
  T.cancSottoBinalbero(T.binRadice());
}

} // namespace

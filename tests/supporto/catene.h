//===- catene.h - Chains as deep as the input is long, on a small stack ---===//
//
// Sorted input builds a chain: a recursion per level, or a large buffer on the
// stack, would overflow a 64 KiB stack (half of it taken by the environment) long
// before the end. The same tests run at
// the sizes of the quick suites and, under the label "long", at far larger ones:
// each test file instantiates them with its own lengths.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_CATENE_H
#define ALBERO_TESTS_CATENE_H

#include "supporto/campioni.h"
#include "supporto/programma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace programma {

struct Catena {
  const char* nome;
  std::size_t lunghezza;

  friend void PrintTo(const Catena& c, std::ostream* os) { *os << c.nome; }
};

inline std::string nomeDellaCatena(const testing::TestParamInfo<Catena>& dato) {
  return dato.param.nome;
}

class CateneDiAlbero : public Programma, public testing::WithParamInterface<Catena> {};
// A test file instantiates the suites of the program it runs.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CateneDiAlbero);

TEST_P(CateneDiAlbero, RunOnASmallStack) {
  if (bersaglio().windows) {
    GTEST_SKIP() << "the stack of a program under Wine is Wine's";
  }
  if (sottoValgrind() && GetParam().lunghezza > 1000) {
    GTEST_SKIP()
        << "a chain's insertions take time quadratic in its length: minutes under valgrind";
  }
  const std::vector<std::int32_t> crescenti = campioni::crescenti(GetParam().lunghezza);
  const std::vector<std::int32_t> decrescenti(crescenti.rbegin(), crescenti.rend());
  const std::string avanti = campioni::comeTesto(crescenti);
  const std::string indietro = campioni::comeTesto(decrescenti);
  const Opzioni piccola{.prima = pilaPiccola};

  const Esito salita = esegui(campioni::comeTesto(crescenti, '\n') + "-1\n", piccola);
  EXPECT_EQ(salita.stato, 0);
  EXPECT_TRUE(stessoTesto(salita.uscita, atteso(avanti, indietro))) << "ascending";
  const Esito discesa = esegui(campioni::comeTesto(decrescenti, '\n') + "-1\n", piccola);
  EXPECT_EQ(discesa.stato, 0);
  EXPECT_TRUE(stessoTesto(discesa.uscita, atteso(indietro, avanti))) << "descending";
}

// The companion builds and measures an ascending chain in linear time.
class CateneDelCompagno : public Programma, public testing::WithParamInterface<Catena> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CateneDelCompagno);

TEST_P(CateneDelCompagno, AreMeasuredOnASmallStack) {
  const std::uint64_t n = GetParam().lunghezza;
  ASSERT_GE(n, 4U);
  // The levels 1 to n average (n + 1) / 2.
  const std::string media = std::to_string((n + 1) / 2) + (n % 2 == 1 ? ",00" : ",50");
  const Esito esito = esegui(
      campioni::comeTesto(campioni::crescenti(n), '\n'),
      {.comando = comandoNativo(ALBERO_DISEGNA, "--ascii --livelli 2"), .prima = pilaPiccola});
  EXPECT_EQ(esito.stato, 0);
  EXPECT_EQ(esito.uscita, "1\n`-- dx 2\n    `-- dx ... " + std::to_string(n - 2) + " celle\n" +
                              riepilogo(n, n, n, 1, media, std::bit_width(n)) +
                              forma({1, static_cast<std::int32_t>(n), n, n, false, false, false,
                                     false, std::vector<std::uint64_t>(n, 1)},
                                    "#"));
}

// The page of a chain holds its top levels and the roads of the values it steps
// through, each of them as deep as its place in the chain, all on a small stack.
TEST_P(CateneDelCompagno, MakeTheirPageOnASmallStack) {
  const std::uint64_t n = GetParam().lunghezza;
  const std::uint64_t passi = std::min<std::uint64_t>(n, 10000);
  ASSERT_GE(n, 20U);
  const Esito esito = esegui(
      campioni::comeTesto(campioni::crescenti(n), '\n'),
      {.comando = comandoNativo(ALBERO_DISEGNA, "--pagina --strada 10000"), .prima = pilaPiccola});
  EXPECT_EQ(esito.stato, 0);
  EXPECT_EQ(esito.errori, "");
  EXPECT_TRUE(esito.uscita.starts_with("<!DOCTYPE html>\n"));
  EXPECT_TRUE(esito.uscita.ends_with("</html>\n"));
  EXPECT_NE(esito.uscita.find(",\"celleAlbero\":" + std::to_string(n) + ','), std::string::npos);
  // The last value stepped through ends at its own cell, held at its level down the
  // chain, the cells being held by levels: the page has its whole road.
  const std::string ultima = "," + std::to_string(passi - 1) + "],\"nuova\":[";
  EXPECT_NE(esito.uscita.find(ultima), std::string::npos) << ultima;
}

} // namespace programma

#endif // ALBERO_TESTS_CATENE_H

//===- albero_lunghi_test.cpp - Whole runs at sizes that take a while -----===//
//
// Ten million random values, checked by the properties of search trees; a long
// ascending chain on a small stack; and the companion on a chain of ten million.
// Run under the ctest label "long".
//
//===----------------------------------------------------------------------===//

#include "programma.h"
#include "proprieta.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace programma;

std::uint64_t mescola(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15U;
  x = (x ^ (x >> 30U)) * 0xbf58476d1ce4e5b9U;
  x = (x ^ (x >> 27U)) * 0x94d049bb133111ebU;
  return x ^ (x >> 31U);
}

std::string comeIngresso(const std::vector<std::int32_t>& valori) {
  std::string testo;
  for (std::int32_t v : valori) {
    testo += std::to_string(v) + '\n';
  }
  return testo + "-1\n";
}

// The labels after `titolo` up to the end of its line.
std::vector<std::int32_t> lista(const std::string& uscita, std::string_view titolo) {
  const std::size_t inizio = uscita.find(titolo);
  if (inizio == std::string::npos) {
    return {};
  }
  const char* p = uscita.data() + inizio + titolo.size();
  const char* fine = uscita.data() + uscita.find('\n', inizio);
  std::vector<std::int32_t> valori;
  while (p < fine) {
    std::int32_t v = 0;
    p = std::from_chars(p, fine, v).ptr + 1; // past the label and its space
    valori.push_back(v);
  }
  return valori;
}

TEST_F(Programma, TenMillionRandomValuesMakeASearchTree) {
  std::vector<std::int32_t> valori(10'000'000);
  for (std::size_t i = 0; i < valori.size(); ++i) {
    valori[i] = static_cast<std::int32_t>(mescola(i) >> 32U);
    valori[i] = valori[i] == -1 ? 0 : valori[i];
  }
  const Esito esito = esegui(comeIngresso(valori));
  ASSERT_EQ(esito.stato, 0);
  const std::vector<std::int32_t> preordine = lista(esito.uscita, "ALBERO IN PRE VISITA: ");
  const std::vector<std::int32_t> postordine = lista(esito.uscita, "ALBERO IN POSTVISITA: ");
  EXPECT_TRUE(proprieta::stessiValoriUnaVolta(valori, preordine));
  bool valido = false;
  EXPECT_TRUE(proprieta::postordineDaPreordine(preordine, valido) == postordine && valido);

  // The pre-order list of a search tree builds that same tree again.
  const Esito ricostruito = esegui(comeIngresso(preordine));
  EXPECT_TRUE(ricostruito.uscita == esito.uscita);
}

TEST_F(Programma, LongAscendingChainRunsOnASmallStack) {
  constexpr std::int32_t lunghezza = 150'000;
  std::vector<std::int32_t> crescenti;
  std::string avanti;
  std::string indietro;
  for (std::int32_t i = 1; i <= lunghezza; ++i) {
    crescenti.push_back(i);
    avanti += std::to_string(i) + ' ';
    indietro += std::to_string(lunghezza + 1 - i) + ' ';
  }
  const Esito esito = esegui(comeIngresso(crescenti), {.prima = "ulimit -s 64 &&"});
  EXPECT_EQ(esito.stato, 0);
  EXPECT_TRUE(esito.uscita == atteso(avanti, indietro));
}

// The companion builds and measures a chain of ten million cells in linear time and
// without recursion, on the default stack.
TEST_F(Programma, CompanionMeasuresAChainOfTenMillion) {
  constexpr std::int32_t lunghezza = 10'000'000;
  std::vector<std::int32_t> crescenti(lunghezza);
  for (std::int32_t i = 0; i < lunghezza; ++i) {
    crescenti[static_cast<std::size_t>(i)] = i + 1;
  }
  const Esito esito = esegui(comeIngresso(crescenti),
                             {.comando = comandoNativo(ALBERO_DISEGNA, "--ascii --livelli 2")});
  EXPECT_EQ(esito.stato, 0);
  EXPECT_EQ(esito.uscita, "1\n`-- dx 2\n    `-- dx ... 9999998 celle\n\n"
                          "valori letti: 10000000\nvalori distinti: 10000000\n"
                          "altezza (livelli): 10000000\nfoglie: 1\n"
                          "profondita' media (livelli): 5000000,50\n"
                          "altezza di un albero bilanciato: 24\n");
}

} // namespace

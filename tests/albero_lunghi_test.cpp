//===- albero_lunghi_test.cpp - Whole runs at sizes that take a while -----===//
//
// Ten million random values, checked by the properties of search trees; a long
// chain on a small stack; and the companion on a chain of ten million.
// Run under the ctest label "long".
//
//===----------------------------------------------------------------------===//

#include "supporto/campioni.h"
#include "supporto/catene.h"
#include "supporto/programma.h"
#include "supporto/proprieta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace programma;

std::string comeIngresso(const std::vector<std::int32_t>& valori) {
  return campioni::comeTesto(valori, '\n') + "-1\n";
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
  std::vector<std::int32_t> valori = campioni::casuali(10'000'000, INT32_MIN, INT32_MAX, 31);
  std::replace(valori.begin(), valori.end(), -1, 0); // -1 would end the input early
  const Esito esito = esegui(comeIngresso(valori));
  ASSERT_EQ(esito.stato, 0);
  const std::vector<std::int32_t> preordine = lista(esito.uscita, "ALBERO IN PRE VISITA: ");
  const std::vector<std::int32_t> postordine = lista(esito.uscita, "ALBERO IN POSTVISITA: ");
  EXPECT_TRUE(proprieta::stessiValoriUnaVolta(valori, preordine));
  bool valido = false;
  const bool determinato = proprieta::postordineDaPreordine(preordine, valido) == postordine;
  EXPECT_TRUE(valido) << "the pre-order list is not that of a search tree";
  EXPECT_TRUE(determinato) << "the post-order list is not the one the pre-order list determines";

  // The pre-order list of a search tree builds that same tree again.
  const Esito ricostruito = esegui(comeIngresso(preordine));
  EXPECT_TRUE(stessoTesto(ricostruito.uscita, esito.uscita));
}

INSTANTIATE_TEST_SUITE_P(Lunghezze, CateneDiAlbero,
                         testing::Values(Catena{"HundredFiftyThousand", 150'000}), nomeDellaCatena);
INSTANTIATE_TEST_SUITE_P(Lunghezze, CateneDelCompagno,
                         testing::Values(Catena{"TenMillion", 10'000'000}), nomeDellaCatena);

} // namespace

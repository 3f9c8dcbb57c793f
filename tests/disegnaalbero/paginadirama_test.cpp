//===- paginadirama_test.cpp - The cells a page holds, and what it says of them -===//

#include "disegnaalbero/paginadirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"
#include "supporto/modello.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace disegnaalbero;

// Each label's subtree and left subtree, and the cells on each level, of the model.
struct Conti {
  std::map<std::int32_t, std::pair<std::uint64_t, std::uint64_t>> sottoalberi;
  std::vector<std::uint64_t> perLivello;

  std::uint64_t conta(const modello::Cella* u, std::size_t livello) {
    if (u == nullptr) {
      return 0;
    }
    perLivello.resize(std::max(perLivello.size(), livello));
    ++perLivello[livello - 1];
    const std::uint64_t sinistro = conta(u->sinistro.get(), livello + 1);
    const std::uint64_t tutte = 1 + sinistro + conta(u->destro.get(), livello + 1);
    sottoalberi[u->etichetta] = {tutte, sinistro};
    return tutte;
  }
};

struct Caso {
  const char* nome;
  std::vector<tipoelem> valori;
  std::size_t primi;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Celle : public testing::TestWithParam<Caso> {};

// The top levels that fit, and the cells of the roads of the values stepped
// through, as a tree of their own; each with its level, parent, side, column and
// subtree in the whole tree.
TEST_P(Celle, AreTheTopLevelsAndTheRoadsWithTheirSubtrees) {
  const Caso& caso = GetParam();
  Dirama T = alberi::unoAllaVolta(caso.valori);
  const std::vector<tipoelem> primi(caso.valori.begin(),
                                    caso.valori.begin() + static_cast<std::ptrdiff_t>(caso.primi));
  const CellePagina celle = celleDellaPagina(T, primi);
  const modello::Albero albero(caso.valori, caso.primi);
  Conti conti;
  conti.conta(albero.radice(), 1);

  // The top levels whole, as many as fit.
  std::uint64_t inCima = 0;
  for (std::size_t l = 0; l < celle.livelliPieni; ++l) {
    inCima += conti.perLivello[l];
  }
  EXPECT_TRUE(celle.livelliPieni == 1 || inCima <= celleNelFile);
  if (celle.livelliPieni < conti.perLivello.size()) {
    EXPECT_GT(inCima + conti.perLivello[celle.livelliPieni], celleNelFile);
  }
  // Below them, the cells of the roads and nothing else.
  std::set<tipoelem> sulleStrade;
  for (std::size_t k = 0; k < caso.primi; ++k) {
    sulleStrade.insert(caso.valori[k]);
    // Backwards: a label already there came with all the road above it.
    const std::vector<modello::Passo>& passi = albero.strade[k].passi;
    for (auto p = passi.rbegin(); p != passi.rend() && sulleStrade.insert(p->etichetta).second;
         ++p) {
    }
  }
  std::set<tipoelem> sotto;
  std::vector<tipoelem> inOrdine;
  for (std::size_t i = 0; i < celle.size(); ++i) {
    const tipoelem e = celle.etichetta[i];
    ASSERT_EQ(T.leggiNodo(celle.nodi[i]), e);
    inOrdine.push_back(e);
    if (celle.livello[i] > celle.livelliPieni) {
      sotto.insert(e);
    } else {
      --inCima;
    }
    if (i == 0) {
      EXPECT_EQ(celle.padre[i], CellePagina::nessuno);
      EXPECT_EQ(celle.livello[i], 1U);
    } else {
      ASSERT_LT(celle.padre[i], i) << e;
      EXPECT_EQ(celle.nodi[celle.padre[i]], T.binPadre(celle.nodi[i])) << e;
      EXPECT_EQ(celle.livello[i], celle.livello[celle.padre[i]] + 1) << e;
      EXPECT_EQ(celle.lato[i] == 0, e < celle.etichetta[celle.padre[i]]) << e;
      // By levels, each level left to right.
      EXPECT_TRUE(celle.livello[i - 1] < celle.livello[i] || celle.etichetta[i - 1] < e) << e;
    }
    EXPECT_EQ(celle.sottoalbero[i], conti.sottoalberi[e].first) << e;
    EXPECT_EQ(celle.sinistro[i], conti.sottoalberi[e].second) << e;
  }
  EXPECT_EQ(inCima, 0U);
  EXPECT_TRUE(std::includes(sulleStrade.begin(), sulleStrade.end(), sotto.begin(), sotto.end()));
  const std::set<tipoelem> tenute(inOrdine.begin(), inOrdine.end());
  EXPECT_TRUE(std::includes(tenute.begin(), tenute.end(), sulleStrade.begin(), sulleStrade.end()));
  // The columns number the cells in order.
  std::vector<tipoelem> perColonna(celle.size());
  for (std::size_t i = 0; i < celle.size(); ++i) {
    ASSERT_LT(celle.colonna[i], celle.size());
    perColonna[celle.colonna[i]] = celle.etichetta[i];
  }
  std::sort(inOrdine.begin(), inOrdine.end());
  EXPECT_EQ(perColonna, inOrdine);
  alberi::rilascia(T);
}

std::vector<Caso> casi() {
  std::vector<tipoelem> scendono = campioni::crescenti(300);
  std::reverse(scendono.begin(), scendono.end());
  // A wide tree with a chain hanging from its largest cell, all stepped through.
  std::vector<tipoelem> conCatena = campioni::casuali(20'000, 0, 1'000'000, 24);
  for (tipoelem v = 2'000'000; v < 2'000'300; ++v) {
    conCatena.push_back(v);
  }
  return {
      {"Empty", {}, 0},
      {"OneCell", {5}, 1},
      {"TheSessionWithARepeat", {50, 30, 70, 20, 40, 30, 60}, 7},
      {"ZigZag", {1, 9, 2, 8, 3, 7, 4, 6, 5}, 9},
      {"Perfect15", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}, 15},
      {"DescendingChain", scendono, 300},
      {"RandomWithRepeats", campioni::casuali(3000, 0, 999, 21), 3000},
      // More than the top levels hold: the roads go deeper than the levels held whole.
      {"RandomLarge", campioni::casuali(60'000, -1'000'000, 1'000'000, 22), 1000},
      {"RandomLargeFewRoads", campioni::casuali(60'000, -1'000'000, 1'000'000, 23), 3},
      {"AChainDeeperThanTheLevelsHeld", conCatena, conCatena.size()},
      {"AChainOfAsManyLevelsAsHeld", campioni::crescenti(5000), 5000},
  };
}

INSTANTIATE_TEST_SUITE_P(Alberi, Celle, testing::ValuesIn(casi()),
                         [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

} // namespace

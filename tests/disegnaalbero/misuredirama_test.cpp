//===- misuredirama_test.cpp - A tree's shape, against the definitions -----===//

#include "disegnaalbero/disegnodirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace disegnaalbero;

// The shape read off the tree by the definitions, level by level and recursively:
// small trees only.
struct Definizioni {
  Definizioni(const Dirama& T) : T(T) {
    std::vector<Nodo> livello;
    if (!T.binalberoVuoto()) {
      livello.push_back(T.binRadice());
    }
    bool mancato = false; // a child missing, in level order, so far
    while (!livello.empty()) {
      perLivello.push_back(livello.size());
      std::vector<Nodo> sotto;
      for (Nodo u : livello) {
        if (T.sinistroVuoto(u) && T.destroVuoto(u) && menoProfonda == 0) {
          menoProfonda = perLivello.size();
        }
        stretto = stretto && T.sinistroVuoto(u) == T.destroVuoto(u);
        for (Nodo figlio : {T.figlioSinistro(u), T.figlioDestro(u)}) {
          completo = completo && (figlio == nullptr || !mancato);
          mancato = mancato || figlio == nullptr;
          if (figlio != nullptr) {
            sotto.push_back(figlio);
          }
        }
      }
      livello = sotto;
    }
    perfetto = true;
    for (std::size_t l = 0; l < perLivello.size(); ++l) {
      perfetto = perfetto && perLivello[l] == std::uint64_t{1} << l;
    }
    bilanciato = T.binalberoVuoto() || altezzaSeBilanciato(T.binRadice()) >= 0;
  }

  // The height of the subtree at `u`, or -1 when a cell in it is not balanced.
  int altezzaSeBilanciato(Nodo u) const {
    if (u == nullptr) {
      return 0;
    }
    const int sinistra = altezzaSeBilanciato(T.figlioSinistro(u));
    const int destra = altezzaSeBilanciato(T.figlioDestro(u));
    if (sinistra < 0 || destra < 0 || std::max(sinistra, destra) - std::min(sinistra, destra) > 1) {
      return -1;
    }
    return std::max(sinistra, destra) + 1;
  }

  const Dirama& T;
  std::vector<std::uint64_t> perLivello;
  std::uint64_t menoProfonda = 0;
  bool bilanciato = true;
  bool completo = true;
  bool perfetto = true;
  bool stretto = true;
};

struct Albero {
  const char* nome;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Albero& a, std::ostream* os) { *os << a.nome; }
};

std::vector<tipoelem> daA(tipoelem da, tipoelem a, tipoelem passo) {
  std::vector<tipoelem> valori;
  for (tipoelem v = da; passo > 0 ? v <= a : v >= a; v += passo) {
    valori.push_back(v);
  }
  return valori;
}

std::vector<Albero> alberiPiccoli() {
  return {
      {"Empty", {}},
      {"OneCell", {5}},
      {"AscendingChain", daA(1, 6, 1)},
      {"DescendingChain", daA(6, 1, -1)},
      {"ZigZag", {1, 9, 2, 8, 3, 7, 4, 6, 5}},
      {"Perfect15", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}},
      {"Complete12", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9}},
      {"CompleteButForAGap", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 11}},
      {"TheSession", {50, 30, 70, 20, 40}},
      {"BalancedNotComplete", {5, 3, 8, 7}},
      // Subtrees that differ by two levels, at the root and deep down: one more than
      // a balanced tree allows.
      {"ImbalanceOfTwoAtTheRoot", {5, 3, 8, 9, 10}},
      {"ImbalanceOfTwoDeepDown", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15, 16, 17}},
      {"Chain100", daA(1, 100, 1)},
      {"Random", campioni::casuali(3000, -1000000, 1000000, 21)},
      {"RandomSmallRange", campioni::casuali(3000, 0, 200, 22)},
  };
}

class Forme : public testing::TestWithParam<Albero> {};

TEST_P(Forme, AgreeWithTheDefinitions) {
  Dirama T = alberi::unoAllaVolta(GetParam().valori);
  const Riepilogo r = misura(T, GetParam().valori.size(), 1).riepilogo;
  const Definizioni d(T);
  EXPECT_EQ(r.bilanciato, d.bilanciato);
  EXPECT_EQ(r.completo, d.completo);
  EXPECT_EQ(r.perfetto, d.perfetto);
  EXPECT_EQ(r.stretto, d.stretto);
  EXPECT_EQ(r.fogliaMenoProfonda, d.menoProfonda);
  if (!GetParam().valori.empty()) {
    EXPECT_EQ(r.minimo, *std::min_element(GetParam().valori.begin(), GetParam().valori.end()));
    EXPECT_EQ(r.massimo, *std::max_element(GetParam().valori.begin(), GetParam().valori.end()));
  }
  // The levels, in groups of a power of two that keep to the lines.
  std::uint64_t ampiezza = 1;
  while ((d.perLivello.size() + ampiezza - 1) / ampiezza > CellePerLivello::righe) {
    ampiezza *= 2;
  }
  EXPECT_EQ(r.perLivello.ampiezza(), ampiezza);
  std::vector<std::uint64_t> gruppi(CellePerLivello::righe);
  for (std::size_t l = 0; l < d.perLivello.size(); ++l) {
    gruppi[l / ampiezza] += d.perLivello[l];
  }
  EXPECT_TRUE(std::equal(gruppi.begin(), gruppi.end(), r.perLivello.celle.begin()));
  alberi::rilascia(T);
}

INSTANTIATE_TEST_SUITE_P(Alberi, Forme, testing::ValuesIn(alberiPiccoli()),
                         [](const testing::TestParamInfo<Albero>& dato) {
                           return dato.param.nome;
                         });

// A cell as the measures are told it.
struct CellaDetta {
  tipoelem etichetta;
  std::uint64_t livello;
  std::uint8_t figli;
};

// The cells of `T` in pre-order, with their levels and children.
std::vector<CellaDetta> inPreordine(const Dirama& T) {
  std::vector<CellaDetta> celle;
  std::vector<std::pair<Nodo, std::uint64_t>> daVedere;
  if (!T.binalberoVuoto()) {
    daVedere.emplace_back(T.binRadice(), 1);
  }
  while (!daVedere.empty()) {
    const auto [u, livello] = daVedere.back();
    daVedere.pop_back();
    celle.push_back({T.leggiNodo(u), livello,
                     static_cast<std::uint8_t>((T.sinistroVuoto(u) ? 0U : conSinistro) |
                                               (T.destroVuoto(u) ? 0U : conDestro))});
    for (Nodo figlio : {T.figlioDestro(u), T.figlioSinistro(u)}) {
      if (figlio != nullptr) {
        daVedere.emplace_back(figlio, livello + 1);
      }
    }
  }
  return celle;
}

Conteggio conta(std::span<const CellaDetta> celle) {
  Conteggio conteggio;
  for (const CellaDetta& c : celle) {
    conteggio.cella(c.etichetta, c.livello, c.figli);
  }
  return conteggio;
}

// The cells counted in parts, cut anywhere, add up to the count of all: the summary
// but its shape, levels grouped as counting them all groups them.
TEST_P(Forme, CountedInPartsAddUpToTheWhole) {
  Dirama T = alberi::unoAllaVolta(GetParam().valori);
  const std::vector<CellaDetta> celle = inPreordine(T);
  const Riepilogo tutte = conta(celle).riepilogo(celle.size());
  EXPECT_EQ(tutte.celle, celle.size());
  for (std::size_t taglio = 0; taglio <= celle.size(); taglio += 1 + celle.size() / 50) {
    const std::span<const CellaDetta> intere(celle);
    Conteggio prima = conta(intere.first(taglio));
    const std::size_t resto = celle.size() - taglio;
    // Added in either order: the parts are sets of cells.
    Conteggio dopo = conta(intere.subspan(taglio, resto / 2));
    dopo.unisci(conta(intere.subspan(taglio + resto / 2)));
    prima.unisci(dopo);
    EXPECT_EQ(prima.riepilogo(celle.size()), tutte) << "cut at " << taglio;
  }
  alberi::rilascia(T);
}

// Whether a tree of its height could be balanced with so few cells, against the
// fewest cells of a balanced tree of each height: 1, 2, 4, 7, 12, 20, 33, ...
TEST(PuoEssereBilanciato, AsksForTheFewestCellsOfABalancedTreeOfTheHeight) {
  const std::vector<std::uint64_t> minime{0, 1, 2, 4, 7, 12, 20, 33, 54, 88, 143};
  for (std::uint64_t altezza = 0; altezza < minime.size(); ++altezza) {
    EXPECT_TRUE(puoEssereBilanciato(minime[altezza], altezza)) << altezza;
    if (altezza > 0) {
      EXPECT_FALSE(puoEssereBilanciato(minime[altezza] - 1, altezza)) << altezza;
    }
  }
  EXPECT_FALSE(puoEssereBilanciato(std::uint64_t{1} << 32U, 64));
  EXPECT_TRUE(puoEssereBilanciato(std::uint64_t{1} << 32U, 40));
}

} // namespace

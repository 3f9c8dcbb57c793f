//===- strutturadirama_test.cpp - The structure check finds what is wrong -===//

#include "verifiche/strutturadirama.h"

#include "supporto/alberi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using verifiche::celleQualsiasi;
using verifiche::difettiDi;
using verifiche::Ordine;

// The tree of 50 30 70 20 40 60 80, with `sesta` written over 60, the sixth cell in
// pre-order (left child of 70), checked for `celle` cells in `ordine`.
struct Caso {
  const char* nome;
  tipoelem sesta;
  std::uint64_t celle;
  Ordine ordine;
  std::string difetto;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Difetti : public testing::TestWithParam<Caso> {};

TEST_P(Difetti, AreNamedWithTheirCell) {
  Dirama T = alberi::unoAllaVolta({50, 30, 70, 20, 40, 60, 80});
  T.scriviNodo(GetParam().sesta, T.figlioSinistro(T.figlioDestro(T.binRadice())));
  EXPECT_EQ(difettiDi(T, GetParam().celle, GetParam().ordine), GetParam().difetto);
  alberi::rilascia(T);
}

const std::string sesta = "cell 6 in pre-order (label ";

INSTANTIATE_TEST_SUITE_P(
    Alberi, Difetti,
    testing::Values(Caso{"Sound", 60, 7, Ordine::diRicerca, ""},
                    Caso{"SoundOfAnySize", 60, celleQualsiasi, Ordine::diRicerca, ""},
                    Caso{"OneCellMore", 60, 6, Ordine::diRicerca,
                         "cell 7 in pre-order (label 80): more cells than the tree should have"},
                    Caso{"OneCellFewer", 60, 8, Ordine::diRicerca, "the tree has 7 cells, not 8"},
                    Caso{"LargerThanItsParent", 75, 7, Ordine::diRicerca,
                         sesta + "75): out of order for a search tree"},
                    // In order below its parent, not below the root.
                    Caso{"SmallerThanAnAncestor", 45, 7, Ordine::diRicerca,
                         sesta + "45): out of order for a search tree"},
                    Caso{"EqualToAnAncestor", 50, 7, Ordine::diRicerca,
                         sesta + "50): out of order for a search tree"},
                    Caso{"AnyOrderForATreeOfAnyLabels", 75, 7, Ordine::qualsiasi, ""}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

TEST(DifettiDiUnAlberoVuoto, AreItsCellsOnly) {
  const Dirama T;
  EXPECT_EQ(difettiDi(T, 0, Ordine::diRicerca), "");
  EXPECT_EQ(difettiDi(T, 1), "the tree has 0 cells, not 1");
}

// A link broken through the cell's own setter, which the tree's operations never
// leave so: mended before the tree is released, as the release follows the links.
TEST(DifettiDiUnLegame, NameTheParentWhoseChildNamesAnother) {
  Dirama T = alberi::unoAllaVolta({50, 30, 70, 20});
  const Nodo trenta = T.figlioSinistro(T.binRadice());
  const Nodo venti = T.figlioSinistro(trenta);
  venti->setGenitore(T.binRadice());
  EXPECT_EQ(difettiDi(T), "cell 2 in pre-order (label 30): a child of it names another parent");
  venti->setGenitore(trenta);
  EXPECT_EQ(difettiDi(T), "");
  alberi::rilascia(T);
}

} // namespace

//===- serviziodirama_test.cpp - Ordered insertion and the visits ---------===//

#include "serviziodirama.h"
#include "supporto/campioni.h"
#include "supporto/modello.h"
#include "supporto/testi.h"
#include "supporto/visite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds trees and reads what the visits write to std::cout.
class Servizi : public testing::Test {
protected:
  // T is released here after each test, so a test releases by hand only the trees it makes besides
  // T. This also runs for the sequence with no values, where T never gets a root.
  void TearDown() override { T.cancSottoBinalbero(T.binRadice()); }

  void inserisci(const std::vector<tipoelem>& valori) {
    for (tipoelem v : valori) {
      // The root is read again for each value because T starts with none: the first insertion
      // makes it, and the later ones must start from it.
      inserimentOrdinato(v, T.binRadice(), T);
    }
  }
  std::string preordine(Nodo u) { return scrittoDa(previsita, u, T); }
  std::string postordine(Nodo u) { return scrittoDa(postvisita, u, T); }

  Dirama T;
};

// The expected texts have a space after each label, the last one included, and are empty for an
// empty tree.
struct Sequenza {
  // GoogleTest builds the test's name from this, so it must be unique in its suite and hold no
  // spaces or punctuation.
  const char* nome;
  std::vector<tipoelem> valori;
  const char* preordine;
  const char* postordine;

  friend void PrintTo(const Sequenza& s, std::ostream* os) { *os << s.nome; }
};

class Inserimenti : public Servizi, public testing::WithParamInterface<Sequenza> {};

TEST_P(Inserimenti, VisitsWriteTheSearchTree) {
  inserisci(GetParam().valori);
  EXPECT_TRUE(stessoTesto(preordine(T.binRadice()), GetParam().preordine));
  EXPECT_TRUE(stessoTesto(postordine(T.binRadice()), GetParam().postordine));
}

// In ZigZag, 5 goes left of 10, 7 right of 5, and 6 and 8 on the two sides of 7, so post-order
// gives 6 8 7 5 10. In Duplicates a value already in the tree adds no cell: seven values leave
// three labels.
INSTANTIATE_TEST_SUITE_P(
    Sequenze, Inserimenti,
    testing::Values(Sequenza{"Empty", {}, "", ""}, Sequenza{"One", {42}, "42 ", "42 "},
                    Sequenza{"Balanced",
                             {50, 30, 70, 20, 40, 60, 80},
                             "50 30 20 40 70 60 80 ",
                             "20 40 30 60 80 70 50 "},
                    Sequenza{"Ascending", {1, 2, 3}, "1 2 3 ", "3 2 1 "},
                    Sequenza{"Descending", {3, 2, 1}, "3 2 1 ", "1 2 3 "},
                    Sequenza{"Negatives", {-5, 3, -8}, "-5 -8 3 ", "-8 3 -5 "},
                    Sequenza{"Duplicates", {5, 3, 5, 8, 3, 8, 5}, "5 3 8 ", "3 8 5 "},
                    Sequenza{"ZigZag", {10, 5, 7, 6, 8}, "10 5 7 6 8 ", "6 8 7 5 10 "},
                    Sequenza{"Mixed",
                             {8, 3, 10, 1, 6, 14, 4, 7, 13},
                             "8 3 1 6 4 7 10 14 13 ",
                             "1 4 7 6 3 13 14 10 8 "},
                    Sequenza{"Extremes",
                             {0, 2147483647, -2147483647 - 1, -1, 1},
                             "0 -2147483648 -1 2147483647 1 ",
                             "-1 -2147483648 1 2147483647 0 "}),
    [](const testing::TestParamInfo<Sequenza>& dato) { return dato.param.nome; });

// Every width of label, each side of each power of ten and both signs, written as
// the standard library writes them.
TEST_F(Servizi, VisitsWriteLabelsOfEveryWidth) {
  // The smallest label is written as a difference because 2147483648 does not fit in an int, so it
  // cannot simply be negated.
  std::vector<tipoelem> valori{0, 2147483647, -2147483647 - 1, -2147483647};
  // The counter has 64 bits because the last step takes it to 10000000000, past the range of a
  // 32-bit int, before the loop ends.
  for (std::int64_t potenza = 1; potenza <= 1000000000; potenza *= 10) {
    for (const std::int64_t v : {potenza - 1, potenza, potenza + 1}) {
      valori.push_back(static_cast<tipoelem>(v));
      valori.push_back(static_cast<tipoelem>(-v));
    }
  }
  // Zero comes up three times, from the list above and as 1 - 1 with both signs. The tree keeps
  // one cell for it, so the expected texts must name it once; unique drops only adjacent repeats,
  // hence the sort first.
  std::sort(valori.begin(), valori.end());
  valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
  std::string crescenti;
  std::string decrescenti;
  for (const tipoelem v : valori) {
    crescenti += std::to_string(v) + ' ';
    decrescenti.insert(0, std::to_string(v) + ' ');
  }
  inserisci(valori); // a chain: pre-order ascending, post-order descending
  EXPECT_TRUE(stessoTesto(preordine(T.binRadice()), crescenti));
  EXPECT_TRUE(stessoTesto(postordine(T.binRadice()), decrescenti));
}

// Both subtrees have a parent and a sibling, which a walk that climbs past its starting cell would
// write too.
TEST_F(Servizi, VisitsOfASubtreeStayInsideIt) {
  inserisci({50, 30, 70, 20, 40, 60, 80});
  const Nodo sinistro = T.figlioSinistro(T.binRadice());
  EXPECT_TRUE(stessoTesto(preordine(sinistro), "30 20 40 "));
  EXPECT_TRUE(stessoTesto(postordine(sinistro), "20 40 30 "));
  const Nodo destro = T.figlioDestro(T.binRadice());
  EXPECT_TRUE(stessoTesto(preordine(destro), "70 60 80 "));
  EXPECT_TRUE(stessoTesto(postordine(destro), "60 80 70 "));
}

TEST_F(Servizi, FirstValueBecomesTheRootWhateverPositionIsPassed) {
  Dirama altro;
  altro.insRadice();
  altro.scriviNodo(100, altro.binRadice());

  // T is still empty, so the position passed belongs to another tree. The value must become T's
  // root, and the other tree must keep its label and gain no child.
  inserimentOrdinato(7, altro.binRadice(), T);
  ASSERT_FALSE(T.binalberoVuoto());
  EXPECT_NE(T.binRadice(), altro.binRadice());
  EXPECT_EQ(T.leggiNodo(T.binRadice()), 7);
  EXPECT_TRUE(altro.sinistroVuoto(altro.binRadice()) && altro.destroVuoto(altro.binRadice()));
  EXPECT_EQ(altro.leggiNodo(altro.binRadice()), 100);
  altro.cancSottoBinalbero(altro.binRadice());
}

// From the root, 60 would go to the left of 70 and pre-order would give 50 30 70 60, so the
// expected text tells the two starting points apart.
TEST_F(Servizi, InsertionStartsAtTheGivenPosition) {
  inserisci({50, 30, 70});
  // From the left child, 60 is larger and lands on its right, as the descent says.
  inserimentOrdinato(60, T.figlioSinistro(T.binRadice()), T);
  EXPECT_TRUE(stessoTesto(preordine(T.binRadice()), "50 30 60 70 "));
}

// The values whose insertion builds a perfectly balanced tree of 2^livelli - 1 cells.
std::vector<tipoelem> bilanciati(int livelli) {
  std::vector<tipoelem> valori;
  // Parents come before their children, from the root's level down. With livelli = 3 the values
  // are 4, then 2 and 6, then 1, 3, 5 and 7. Shifts on int limit livelli to 30.
  for (int livello = livelli - 1; livello >= 0; --livello) {
    for (tipoelem v = 1 << livello; v < (1 << livelli); v += 2 << livello) {
      valori.push_back(v);
    }
  }
  return valori;
}

struct Forma {
  const char* nome;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Forma& f, std::ostream* os) { *os << f.nome; }
};

class Forme : public Servizi, public testing::WithParamInterface<Forma> {};

// Large trees of the shapes that the visits' walks in turns must get right: a top
// wider than a walk's buffer, many subtrees of any size, paths deeper than a walk's
// stack.
TEST_P(Forme, VisitsWriteWhatTheModelWrites) {
  inserisci(GetParam().valori);
  // The model gets the same values in the same order, since the order of insertion decides the
  // tree's shape.
  const modello::Visite attese = modello::visiteDi(GetParam().valori);
  EXPECT_TRUE(stessoTesto(preordine(T.binRadice()), attese.preordine));
  EXPECT_TRUE(stessoTesto(postordine(T.binRadice()), attese.postordine));
}

INSTANTIATE_TEST_SUITE_P(
    Alberi, Forme,
    testing::Values(Forma{"BalancedSeventeenLevels", bilanciati(17)},
                    Forma{"RandomTreeOfAQuarterMillion",
                          campioni::casuali(250'000, -1'000'000, 1'000'000, 41)},
                    Forma{"Caterpillar", campioni::bruco(2000)},
                    Forma{"BalancedTopOverChains",
                          [] {
                            std::vector<tipoelem> valori = bilanciati(10);
                            // The balanced part holds 1 to 1023, so each added value, from 1031 to
                            // 22017, is larger than all before it and goes to the right of the
                            // last: a chain of 2999 cells under 1023.
                            for (tipoelem i = 1; i < 3000; ++i) {
                              valori.push_back(1024 + i * 7); // a chain below the largest
                            }
                            return valori;
                          }()}),
    [](const testing::TestParamInfo<Forma>& dato) { return dato.param.nome; });

// Chains as deep as the input is long, far past what a recursion per level could
// take on the default stack.
TEST_F(Servizi, DeepChainsAreVisitedWithoutRecursion) {
  constexpr tipoelem lunghezza = 1'000'000;
  // The chain is made cell by cell from its bottom. Inserting each value from the root would walk
  // the whole chain again, some 500 billion steps in all.
  T.insRadice();
  T.scriviNodo(0, T.binRadice());
  Nodo fondo = T.binRadice();
  for (tipoelem i = 1; i < lunghezza; ++i) {
    T.insFiglioDestro(fondo);
    fondo = T.figlioDestro(fondo);
    T.scriviNodo(i, fondo);
  }
  std::vector<std::string> etichette;
  for (tipoelem i = 0; i < lunghezza; ++i) {
    etichette.push_back(std::to_string(i) + ' ');
  }
  std::string avanti;
  std::string indietro;
  // Post-order writes the deepest cell first, so the second text runs from 999999 down to 0. It is
  // built by appending from the end of the labels, as inserting at the front would move the whole
  // text each time.
  for (std::size_t i = 0; i < etichette.size(); ++i) {
    avanti += etichette[i];
    indietro += etichette[etichette.size() - 1 - i];
  }
  EXPECT_TRUE(stessoTesto(preordine(T.binRadice()), avanti));
  EXPECT_TRUE(stessoTesto(postordine(T.binRadice()), indietro));
}

} // namespace

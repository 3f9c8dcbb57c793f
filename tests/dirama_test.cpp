//===- dirama_test.cpp - The tree's operations at their edges -------------===//

#include "dirama.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ALBERO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALBERO_ASAN 1
#endif
#endif
#ifndef ALBERO_ASAN
#define ALBERO_ASAN 0
#endif
#if ALBERO_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <set>
#include <vector>

namespace {

TEST(DiramaVuoto, OperationsAnswerNullAndChangeNothing) {
  Dirama T;
  EXPECT_TRUE(T.binalberoVuoto());
  EXPECT_EQ(T.binRadice(), nullptr);
  Cella estranea; // never read: an empty tree does not look at positions
  for (Nodo u : {static_cast<Nodo>(nullptr), &estranea}) {
    EXPECT_EQ(T.binPadre(u), nullptr);
    EXPECT_EQ(T.figlioSinistro(u), nullptr);
    EXPECT_EQ(T.figlioDestro(u), nullptr);
    T.insFiglioSinistro(u);
    T.insFiglioDestro(u);
    T.cancSottoBinalbero(u);
    EXPECT_TRUE(T.binalberoVuoto());
  }
  EXPECT_TRUE(estranea.getSinistro() == nullptr && estranea.getDestro() == nullptr);
}

TEST(DiramaRadice, NewRootIsABareCellAndIsNeverReplaced) {
  Dirama T;
  T.insRadice();
  const Nodo radice = T.binRadice();
  ASSERT_NE(radice, nullptr);
  EXPECT_FALSE(T.binalberoVuoto());
  EXPECT_EQ(T.leggiNodo(radice), 0);
  EXPECT_TRUE(T.sinistroVuoto(radice));
  EXPECT_TRUE(T.destroVuoto(radice));
  EXPECT_EQ(T.figlioSinistro(radice), nullptr);
  EXPECT_EQ(T.figlioDestro(radice), nullptr);
  EXPECT_EQ(T.binPadre(radice), nullptr);

  T.scriviNodo(7, radice); // the value comes first
  EXPECT_EQ(T.leggiNodo(radice), 7);
  T.insRadice();
  EXPECT_EQ(T.binRadice(), radice);
  EXPECT_EQ(T.leggiNodo(radice), 7);
  T.cancSottoBinalbero(radice);
  EXPECT_TRUE(T.binalberoVuoto());
}

// The operations of one side of the tree, so that every mirror case runs on both.
struct Lato {
  const char* nome;
  void (Dirama::*inserisci)(Nodo);
  Nodo (Dirama::*figlio)(Nodo) const;
  boolean (Dirama::*vuoto)(Nodo) const;
  Nodo (Dirama::*altroFiglio)(Nodo) const;
  void (Dirama::*inserisciAltro)(Nodo);

  friend void PrintTo(const Lato& l, std::ostream* os) { *os << l.nome; }
};

const Lato sinistro{"Sinistro",
                    &Dirama::insFiglioSinistro,
                    &Dirama::figlioSinistro,
                    &Dirama::sinistroVuoto,
                    &Dirama::figlioDestro,
                    &Dirama::insFiglioDestro};
const Lato destro{"Destro",
                  &Dirama::insFiglioDestro,
                  &Dirama::figlioDestro,
                  &Dirama::destroVuoto,
                  &Dirama::figlioSinistro,
                  &Dirama::insFiglioSinistro};

// A root labelled 1 with a child on each side, labelled 2 on the side under test and
// 3 on the other; the child on the tested side has a child of its own, labelled 4.
class DiramaLato : public testing::TestWithParam<Lato> {
protected:
  void SetUp() override {
    T.insRadice();
    radice = T.binRadice();
    T.scriviNodo(1, radice);
    (T.*lato().inserisci)(radice);
    figlio = (T.*lato().figlio)(radice);
    T.scriviNodo(2, figlio);
    (T.*lato().inserisciAltro)(radice);
    altro = (T.*lato().altroFiglio)(radice);
    T.scriviNodo(3, altro);
    (T.*lato().inserisci)(figlio);
    nipote = (T.*lato().figlio)(figlio);
    T.scriviNodo(4, nipote);
  }
  void TearDown() override { T.cancSottoBinalbero(T.binRadice()); }

  const Lato& lato() const { return GetParam(); }

  Dirama T;
  Nodo radice = nullptr;
  Nodo figlio = nullptr;
  Nodo altro = nullptr;
  Nodo nipote = nullptr;
};

TEST_P(DiramaLato, NewChildIsLinkedBothWays) {
  EXPECT_FALSE((T.*lato().vuoto)(radice));
  EXPECT_EQ(T.binPadre(figlio), radice);
  EXPECT_EQ(T.binPadre(nipote), figlio);
  EXPECT_EQ(T.leggiNodo(nipote), 4);
  EXPECT_TRUE(T.sinistroVuoto(nipote) && T.destroVuoto(nipote));
  EXPECT_EQ(T.figlioSinistro(nipote), nullptr);
  EXPECT_EQ(T.figlioDestro(nipote), nullptr);
}

TEST_P(DiramaLato, OccupiedSlotKeepsItsChildLabelAndSubtree) {
  (T.*lato().inserisci)(radice);
  EXPECT_EQ((T.*lato().figlio)(radice), figlio);
  EXPECT_EQ(T.leggiNodo(figlio), 2);
  EXPECT_EQ((T.*lato().figlio)(figlio), nipote);
  EXPECT_EQ(T.leggiNodo(nipote), 4);
}

TEST_P(DiramaLato, RemovingAChildEmptiesItsSlotOnly) {
  T.cancSottoBinalbero(figlio);
  EXPECT_TRUE((T.*lato().vuoto)(radice));
  EXPECT_EQ((T.*lato().figlio)(radice), nullptr);
  EXPECT_EQ((T.*lato().altroFiglio)(radice), altro);
  EXPECT_EQ(T.leggiNodo(altro), 3);
  EXPECT_EQ(T.leggiNodo(radice), 1);

  // The slot can be filled again.
  (T.*lato().inserisci)(radice);
  EXPECT_EQ(T.leggiNodo((T.*lato().figlio)(radice)), 0);
}

TEST_P(DiramaLato, RemovingAtTheRootEmptiesTheTree) {
  T.cancSottoBinalbero(radice);
  EXPECT_TRUE(T.binalberoVuoto());
  EXPECT_EQ(T.binRadice(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lati, DiramaLato, testing::Values(sinistro, destro),
                         [](const testing::TestParamInfo<Lato>& dato) { return dato.param.nome; });

TEST(DiramaCopie, CopiesShareCellsAndReleaseNone) {
  Dirama T;
  T.insRadice();
  T.scriviNodo(10, T.binRadice());
  T.insFiglioSinistro(T.binRadice());
  {
    Dirama copia = T;
    EXPECT_EQ(copia.binRadice(), T.binRadice());
    EXPECT_EQ(copia.leggiNodo(copia.binRadice()), 10);
    copia.scriviNodo(5, copia.figlioSinistro(copia.binRadice()));
    copia.creaBinalbero();
    EXPECT_TRUE(copia.binalberoVuoto());
  }
  ASSERT_FALSE(T.binalberoVuoto());
  EXPECT_EQ(T.leggiNodo(T.binRadice()), 10);
  EXPECT_EQ(T.leggiNodo(T.figlioSinistro(T.binRadice())), 5);
  T.cancSottoBinalbero(T.binRadice());
}

// Released cells are reused by later insertions, so a removal that missed a cell, or
// released one twice, shows up in the positions that the next insertions get.
TEST(DiramaRilascio, RemovingASubtreeGivesBackEveryCellOnce) {
  Dirama T;
  T.insRadice();
  T.insFiglioSinistro(T.binRadice());
  const Nodo sottoalbero = T.figlioSinistro(T.binRadice());
  T.insFiglioSinistro(sottoalbero);
  T.insFiglioDestro(sottoalbero);
  std::set<Nodo> rilasciate{sottoalbero};
  for (Nodo figlio : {T.figlioSinistro(sottoalbero), T.figlioDestro(sottoalbero)}) {
    T.insFiglioDestro(figlio);
    rilasciate.insert({figlio, T.figlioDestro(figlio)});
  }
  ASSERT_EQ(rilasciate.size(), 5U);

  T.cancSottoBinalbero(sottoalbero);
  std::set<Nodo> riusate;
  for (Nodo fondo = T.binRadice(); riusate.size() < rilasciate.size(); riusate.insert(fondo)) {
    T.insFiglioDestro(fondo);
    fondo = T.figlioDestro(fondo);
  }
  EXPECT_EQ(riusate, rilasciate);
  T.cancSottoBinalbero(T.binRadice());
}

// Two copies of a handle share cells, so the same subtree can be released through
// each. Debug builds stop at the second release with the check's own message, and
// AddressSanitizer reports the read of the released cell that the check makes,
// instead of letting it corrupt the cells handed out next.
// Release builds without AddressSanitizer have no check, and no such test.
#if !defined(NDEBUG) || ALBERO_ASAN
TEST(DiramaRilascio, ReleasingACellTwiceIsCaught) {
  const auto dueVolte = [] {
    Dirama T;
    T.insRadice();
    T.insFiglioSinistro(T.binRadice());
    Dirama copia = T;
    T.cancSottoBinalbero(T.binRadice());
    copia.cancSottoBinalbero(copia.binRadice());
  };
#if ALBERO_ASAN
  EXPECT_DEATH(dueVolte(), "use-after-poison");
#else
  EXPECT_DEATH(dueVolte(), "a cell of the tree is released twice");
#endif
}
#endif

#if ALBERO_ASAN
// Memory that holds no live cell is marked for the tools, so that they see a use
// after release inside the store as they would with one allocation per cell (for
// memcheck, dirama_memcheck_test.cpp).
TEST(DiramaRilascio, ReleasedCellsAreMarkedForTheTools) {
  Dirama T;
  T.insRadice();
  T.insFiglioDestro(T.binRadice());
  const Nodo figlio = T.figlioDestro(T.binRadice());
  T.cancSottoBinalbero(figlio);
  EXPECT_TRUE(__asan_address_is_poisoned(figlio));
  EXPECT_FALSE(__asan_address_is_poisoned(T.binRadice()));
  T.cancSottoBinalbero(T.binRadice());
}
#endif

// A chain far deeper than any stack could recurse through, released at once.
TEST(DiramaProfondita, ReleasingADeepChainNeedsNoStack) {
  constexpr int lunghezza = 1'000'000;
  Dirama T;
  T.insRadice();
  Nodo fondo = T.binRadice();
  for (int i = 1; i < lunghezza; ++i) {
    if (i % 2 == 0) {
      T.insFiglioSinistro(fondo);
      fondo = T.figlioSinistro(fondo);
    } else {
      T.insFiglioDestro(fondo);
      fondo = T.figlioDestro(fondo);
    }
  }
  T.cancSottoBinalbero(T.figlioDestro(T.binRadice()));
  EXPECT_TRUE(T.destroVuoto(T.binRadice()));
  T.cancSottoBinalbero(T.binRadice());
  EXPECT_TRUE(T.binalberoVuoto());
}

} // namespace

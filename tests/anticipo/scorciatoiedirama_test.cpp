//===- scorciatoiedirama_test.cpp - Shortcuts lie on the path of every value -===//

#include "anticipo/scorciatoiedirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace anticipo;

constexpr tipoelem minimo = std::numeric_limits<tipoelem>::min();
constexpr tipoelem massimo = std::numeric_limits<tipoelem>::max();

// The levels from the root down to `cella` along the path of `a`, or 0 when the
// path does not go through it.
std::size_t livelloSulPercorso(tipoelem a, Nodo cella, const Dirama& T) {
  std::size_t livello = 1;
  for (Nodo u = T.binRadice(); u != nullptr; ++livello) {
    if (u == cella) {
      return livello;
    }
    const tipoelem etichetta = T.leggiNodo(u);
    if (a == etichetta) {
      return 0;
    }
    u = a < etichetta ? T.figlioSinistro(u) : T.figlioDestro(u);
  }
  return 0;
}

// Each label, its neighbours, the ends of the range, and values between.
std::vector<tipoelem> sonde(const std::vector<tipoelem>& valori) {
  std::vector<tipoelem> tutte{minimo, minimo + 1, -1, 0, 1, massimo - 1, massimo};
  for (tipoelem v : valori) {
    tutte.push_back(v);
    tutte.push_back(v == minimo ? v : v - 1);
    tutte.push_back(v == massimo ? v : v + 1);
  }
  const std::vector<tipoelem> tra = campioni::casuali(2000, minimo, massimo, 99);
  tutte.insert(tutte.end(), tra.begin(), tra.end());
  return tutte;
}

struct Caso {
  const char* nome;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

// From `da` to `a` by `passo`, in 64 bits so that a step past the end stops.
std::vector<tipoelem> daA(std::int64_t da, std::int64_t a, std::int64_t passo) {
  std::vector<tipoelem> valori;
  for (std::int64_t v = da; passo > 0 ? v <= a : v >= a; v += passo) {
    valori.push_back(static_cast<tipoelem>(v));
  }
  return valori;
}

std::vector<tipoelem> zigzag(tipoelem n) {
  std::vector<tipoelem> valori;
  for (tipoelem i = 0; i < n; ++i) {
    valori.push_back(i % 2 == 0 ? i / 2 : n - i / 2);
  }
  return valori;
}

class Scorciatoia : public testing::TestWithParam<Caso> {};

// Built on the first half of the values, every shortcut is on the path of every
// value, and stays so once the second half is inserted.
TEST_P(Scorciatoia, LiesOnThePathOfEveryValueAsTheTreeGrows) {
  const std::vector<tipoelem>& valori = GetParam().valori;
  const std::vector<tipoelem> prima(valori.begin(), valori.begin() + valori.size() / 2);
  Dirama T = alberi::unoAllaVolta(prima);
  Scorciatoie scorciatoie;
  scorciatoie.costruisci(T);
  const std::vector<tipoelem> tutte = sonde(valori);
  for (tipoelem a : tutte) {
    ASSERT_NE(livelloSulPercorso(a, scorciatoie.inizio(a, T), T), 0U) << a;
  }
  for (std::size_t i = prima.size(); i < valori.size(); ++i) {
    inserimentOrdinato(valori[i], T.binRadice(), T);
  }
  for (tipoelem a : tutte) {
    ASSERT_NE(livelloSulPercorso(a, scorciatoie.inizio(a, T), T), 0U) << a;
  }
  alberi::rilascia(T);
}

INSTANTIATE_TEST_SUITE_P(
    Alberi, Scorciatoia,
    testing::Values(Caso{"one_cell", {5, 5}}, Caso{"extremes", {0, minimo, massimo, -1, 1, 7}},
                    Caso{"random", campioni::casuali(40'000, minimo, massimo, 1)},
                    Caso{"narrow_with_repeats", campioni::casuali(40'000, -300, 300, 2)},
                    Caso{"ascending_chain", daA(0, 3000, 1)},
                    Caso{"descending_chain", daA(3000, 0, -1)}, Caso{"zigzag", zigzag(3000)},
                    Caso{"wide_gaps", daA(minimo, massimo - 1000, 1'000'003)}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

TEST(Scorciatoie, AnEmptyTreeStartsEveryPathAtTheRoot) {
  Dirama T;
  Scorciatoie scorciatoie;
  scorciatoie.costruisci(T);
  EXPECT_EQ(scorciatoie.inizio(42, T), nullptr);
  T.insRadice();
  T.scriviNodo(7, T.binRadice());
  EXPECT_EQ(scorciatoie.inizio(42, T), T.binRadice()) << "not built since";
  alberi::rilascia(T);
}

// The point of the table: in a random tree its cells lie where the ranges' paths
// part, far below the root (a table of roots would pass the test above).
TEST(Scorciatoie, InARandomTreeStartFarBelowTheRoot) {
  const std::vector<tipoelem> valori = campioni::casuali(100'000, minimo, massimo, 3);
  Dirama T = alberi::unoAllaVolta(valori);
  Scorciatoie scorciatoie;
  scorciatoie.costruisci(T);
  const std::vector<tipoelem> sondate = campioni::casuali(10'000, minimo, massimo, 4);
  std::size_t livelli = 0;
  for (tipoelem a : sondate) {
    livelli += livelloSulPercorso(a, scorciatoie.inizio(a, T), T);
  }
  // A range holds some 25 of the labels; their paths part about 2 ln(4096) levels
  // down.
  EXPECT_GE(static_cast<double>(livelli) / static_cast<double>(sondate.size()), 14.0);
  alberi::rilascia(T);
}

} // namespace

//===- letturaanticipata_test.cpp - Values read ahead come out as read ----===//

#include "anticipo/letturaanticipata.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace anticipo;
using namespace comune;

struct Caso {
  const char* nome;
  std::vector<tipoelem> valori; // the input, which may hold -1
  bool fineSegnata;             // the input text ends with "-1 99"

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Anticipo : public testing::TestWithParam<Caso> {};

// Whatever the walks do, the values come out in the list's order, each once, none
// after -1, and the tree is that of one-by-one insertion.
TEST_P(Anticipo, HandsOutTheListInOrderAndBuildsTheSameTree) {
  const Caso& caso = GetParam();
  std::string testo = campioni::comeTesto(caso.valori, '\n');
  if (caso.fineSegnata) {
    testo += "-1 99\n";
  }
  std::vector<tipoelem> lista;
  for (tipoelem v : caso.valori) {
    if (v == fineInserimento) {
      break;
    }
    lista.push_back(v);
  }
  std::istringstream ingresso(testo);
  LettoreInteri lettore(*ingresso.rdbuf());
  Dirama T;
  LetturaAnticipata valori(lettore, T);
  std::vector<tipoelem> dati;
  for (tipoelem v = 0; valori.prossimo(v);) {
    dati.push_back(v);
    inserimentOrdinato(v, T.binRadice(), T);
  }
  EXPECT_EQ(dati, lista);
  tipoelem dopo = 0;
  EXPECT_FALSE(valori.prossimo(dopo)) << "the end is final";
  Dirama atteso = alberi::unoAllaVolta(lista);
  EXPECT_EQ(alberi::differenze(T, atteso), "");
  alberi::rilascia(atteso);
  alberi::rilascia(T);
}

// A chain's paths are long at once, so the walks start within the first few
// thousand values; values then land all along it, and in a random tree left of it.
std::vector<tipoelem> catenaPoiCasuali(std::size_t catena, std::size_t casuali) {
  std::vector<tipoelem> valori = campioni::crescenti(catena);
  const std::vector<tipoelem> dopo = campioni::casuali(casuali, -static_cast<tipoelem>(catena),
                                                       static_cast<tipoelem>(catena) * 2, 3);
  valori.insert(valori.end(), dopo.begin(), dopo.end());
  return valori;
}

std::vector<Caso> casi() {
  std::vector<tipoelem> conFine = catenaPoiCasuali(3000, 2000);
  conFine.insert(conFine.begin() + 4500, fineInserimento);
  return {
      {"Nothing", {}, false},
      {"FewerThanTheRing", {5, 3, 8}, true},
      {"ShortAndRandom", campioni::casuali(1000, -50, 50, 1), false},
      {"WalksOnToTheEndOfTheInput", catenaPoiCasuali(3000, 2000), false},
      {"WalksOnToTheEndMark", catenaPoiCasuali(3000, 2001), true},
      {"EndMarkInTheMiddleOfTheWalks", conFine, false},
  };
}

INSTANTIATE_TEST_SUITE_P(Liste, Anticipo, testing::ValuesIn(casi()),
                         [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

} // namespace

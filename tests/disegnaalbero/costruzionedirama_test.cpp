//===- costruzionedirama_test.cpp - The linear-time tree against one-by-one insertion -===//

#include "disegnaalbero/costruzionedirama.h"
#include "disegnaalbero/disegnodirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace disegnaalbero;

constexpr tipoelem minimo = std::numeric_limits<tipoelem>::min();
constexpr tipoelem massimo = std::numeric_limits<tipoelem>::max();

std::vector<tipoelem> daFunzione(std::size_t quanti, const std::function<tipoelem(tipoelem)>& f) {
  std::vector<tipoelem> valori;
  for (std::size_t i = 0; i < quanti; ++i) {
    valori.push_back(f(static_cast<tipoelem>(i)));
  }
  return valori;
}

struct Sequenza {
  const char* nome;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Sequenza& s, std::ostream* os) { *os << s.nome; }
};

// 1 to 2^livelli - 1 in the order of a level-order walk of the perfect tree they
// make: a balanced tree, whose shape is walked in pre-order.
std::vector<tipoelem> perfettoPerLivelli(int livelli) {
  std::vector<std::pair<tipoelem, tipoelem>> intervalli{{1, (tipoelem{1} << livelli) - 1}};
  std::vector<tipoelem> valori;
  for (std::size_t i = 0; i < intervalli.size(); ++i) {
    const auto [da, a] = intervalli[i];
    if (da <= a) {
      const tipoelem mezzo = da + (a - da) / 2;
      valori.push_back(mezzo);
      intervalli.emplace_back(da, mezzo - 1);
      intervalli.emplace_back(mezzo + 1, a);
    }
  }
  return valori;
}

std::vector<tipoelem> conAltri(std::vector<tipoelem> valori, std::vector<tipoelem> altri) {
  valori.insert(valori.end(), altri.begin(), altri.end());
  return valori;
}

std::vector<Sequenza> sequenze() {
  constexpr tipoelem n = 3000;
  return {
      {"Empty", {}},
      {"SingleValue", {42}},
      {"AllEqual", std::vector<tipoelem>(500, 7)},
      {"Random", campioni::casuali(5000, minimo, massimo, 1)},
      {"RandomSmallRange", campioni::casuali(5000, -40, 40, 2)},
      {"Ascending", daFunzione(n, [](tipoelem i) { return i; })},
      {"Descending", daFunzione(n, [](tipoelem i) { return n - i; })},
      {"ZigZag", daFunzione(n, [](tipoelem i) { return i % 2 == 0 ? i / 2 : n - i / 2; })},
      {"TwoInterleavedAscendingRuns",
       daFunzione(n, [](tipoelem i) { return i % 2 == 0 ? i / 2 : n + i / 2; })},
      {"RunsOfDuplicates", daFunzione(n, [](tipoelem i) { return (i / 5) * 7919 % 1009; })},
      // A left spine whose every cell has a right leaf: half the cells wait at once
      // for their right child to be made.
      {"LeftSpineWithRightLeaves",
       daFunzione(n, [](tipoelem i) { return i % 2 == 0 ? n - i : n - i + 2; })},
      {"Extremes", {0, massimo, minimo, -1, 1, massimo - 1, minimo + 1, minimo, massimo, 0, -2, 2}},
      {"PerfectInLevelOrder", perfettoPerLivelli(11)},
      // Balanced, but neither complete nor perfect.
      {"PerfectAndTwoMore", conAltri(perfettoPerLivelli(8), {0, 300})},
      {"PerfectAndAChain", conAltri(perfettoPerLivelli(8), {300, 301, 302})},
  };
}

class Costruzioni : public testing::TestWithParam<Sequenza> {};

// The measures gathered while the cells are made are those of a walk of the tree.
TEST_P(Costruzioni, MeasureWhatTheyBuildAsAWalkWould) {
  Dirama atteso = alberi::unoAllaVolta(GetParam().valori);
  for (std::size_t livelli : {1, 2, 5, 64}) {
    ValoriLetti valori;
    for (tipoelem v : GetParam().valori) {
      valori.aggiungi(v);
    }
    Dirama costruito;
    EXPECT_EQ(costruisciComeUnoAUno(std::move(valori), costruito, livelli),
              misura(atteso, GetParam().valori.size(), livelli))
        << livelli << " levels";
    alberi::rilascia(costruito);
  }
  alberi::rilascia(atteso);
}

TEST_P(Costruzioni, BuildTheTreeOfOneByOneInsertionLinkByLink) {
  Dirama atteso = alberi::unoAllaVolta(GetParam().valori);
  Dirama costruito;
  costruisciComeUnoAUno(GetParam().valori, costruito);
  EXPECT_EQ(alberi::differenze(costruito, atteso), "");
  alberi::rilascia(atteso);
  alberi::rilascia(costruito);
}

// The distinct values of `valori`, each with the place, from 1, of its first arrival.
std::map<tipoelem, std::uint64_t> primiArrivi(const std::vector<tipoelem>& valori) {
  std::map<tipoelem, std::uint64_t> primi;
  for (std::size_t i = 0; i < valori.size(); ++i) {
    primi.try_emplace(valori[i], i + 1);
  }
  return primi;
}

// Values kept with their places give, once taken, the first arrival of each, and
// the tree built from them is the same.
void controllaArrivi(const std::vector<tipoelem>& valori) {
  ValoriLetti letti(true);
  for (tipoelem v : valori) {
    letti.aggiungiConPosizione(v);
  }
  const ArriviLetti arrivi = letti.staccaArrivi();
  const std::map<tipoelem, std::uint64_t> attesi = primiArrivi(valori);
  std::vector<tipoelem> etichette;
  std::vector<std::uint64_t> posizioni;
  for (const auto& [etichetta, posizione] : attesi) {
    etichette.push_back(etichetta);
    posizioni.push_back(posizione);
  }
  // Backwards too, so that the order asked in is not the order of arrival.
  EXPECT_EQ(arrivi.primi(etichette), posizioni);
  std::reverse(etichette.begin(), etichette.end());
  std::reverse(posizioni.begin(), posizioni.end());
  EXPECT_EQ(arrivi.primi(etichette), posizioni);
  Dirama atteso = alberi::unoAllaVolta(valori);
  Dirama costruito;
  costruisciComeUnoAUno(std::move(letti), costruito, 1);
  EXPECT_EQ(alberi::differenze(costruito, atteso), "");
  alberi::rilascia(atteso);
  alberi::rilascia(costruito);
}

TEST_P(Costruzioni, KeepTheInputPlaceOfEachFirstArrivalWhenAsked) {
  controllaArrivi(GetParam().valori);
}

INSTANTIATE_TEST_SUITE_P(Sequenze, Costruzioni, testing::ValuesIn(sequenze()),
                         [](const testing::TestParamInfo<Sequenza>& dato) {
                           return dato.param.nome;
                         });

ValoriLetti lettiDa(const std::vector<tipoelem>& valori) {
  ValoriLetti letti;
  for (tipoelem v : valori) {
    letti.aggiungi(v);
  }
  return letti;
}

// Each order of input on pools of 1 to 15 threads, in shares of one value, a few, or
// many: every share's stack completed from every other, at every place of the tree.
class CostruzioniInParallelo : public testing::TestWithParam<std::tuple<Sequenza, unsigned>> {};

TEST_P(CostruzioniInParallelo, BuildTheSameTreeAndMeasuresOnAnyPool) {
  const auto& [sequenza, fili] = GetParam();
  Dirama atteso = alberi::unoAllaVolta(sequenza.valori);
  constexpr std::size_t livelli = 5;
  const Misure misure = misura(atteso, sequenza.valori.size(), livelli);
  disegnaalbero::Fili pool(fili);
  for (std::size_t perCompito : {1, 7, 1000}) {
    Dirama costruito;
    EXPECT_EQ(costruisciComeUnoAUno(lettiDa(sequenza.valori), costruito, livelli, pool, perCompito),
              misure)
        << "shares of " << perCompito;
    EXPECT_EQ(alberi::differenze(costruito, atteso), "") << "shares of " << perCompito;
    alberi::rilascia(costruito);
  }
  alberi::rilascia(atteso);
}

INSTANTIATE_TEST_SUITE_P(Fili, CostruzioniInParallelo,
                         testing::Combine(testing::ValuesIn(sequenze()),
                                          testing::Values(1U, 2U, 4U, 15U)),
                         [](const testing::TestParamInfo<std::tuple<Sequenza, unsigned>>& dato) {
                           return std::string(std::get<0>(dato.param).nome) + "On" +
                                  std::to_string(std::get<1>(dato.param));
                         });

// Many values in the shares a run takes, every thread of a pool at work; fewer than
// two shares' worth start none.
TEST(CostruzioneInParallelo, StartsThreadsOnlyForInputWorthThem) {
  const std::vector<tipoelem> pochi =
      campioni::casuali(valoriPerCompitoPredefiniti, minimo, massimo, 12);
  const std::vector<tipoelem> molti = campioni::casuali(300'000, minimo, massimo, 13);
  for (const auto& [valori, avviati] : {std::pair{pochi, false}, std::pair{molti, true}}) {
    disegnaalbero::Fili pool(15);
    Dirama atteso = alberi::unoAllaVolta(valori);
    Dirama costruito;
    EXPECT_EQ(costruisciComeUnoAUno(lettiDa(valori), costruito, 8, pool),
              misura(atteso, valori.size(), 8));
    EXPECT_EQ(alberi::differenze(costruito, atteso), "");
    EXPECT_EQ(pool.aiutantiAvviati() > 0, avviati) << valori.size() << " values";
    alberi::rilascia(atteso);
    alberi::rilascia(costruito);
  }
}

// A repeat changes nothing in the tree: one still among the recently kept values
// is dropped as it is read, so that a stream of repeats keeps the memory small.
TEST(ValoriLetti, DropRepeatsOfRecentValuesAsTheyCome) {
  ValoriLetti tutti7;
  for (int i = 0; i < 1'000'000; ++i) {
    tutti7.aggiungi(7);
  }
  EXPECT_EQ(tutti7.letti(), 1'000'000U);
  EXPECT_EQ(tutti7.tenuti(), 1U);
  ValoriLetti pochi;
  for (int i = 0; i < 1'000'000; ++i) {
    pochi.aggiungi(i % 100 - 50);
  }
  EXPECT_EQ(pochi.tenuti(), 100U);
}

// Millions of values that are mostly repeats, too spread for the table of recent
// values: once they are looked at, only first arrivals are kept, and the tree is
// still the one of one-by-one insertion, new values read after that included.
// Values all distinct are all kept.
TEST(ValoriLetti, KeepFirstArrivalsOnlyWhenMostValuesAreRepeats) {
  std::vector<tipoelem> ripetuti = campioni::casuali(6'000'000, -25'000, 25'000, 6);
  for (tipoelem nuovo = 30'000; nuovo < 30'010; ++nuovo) {
    ripetuti.insert(ripetuti.end(), {nuovo, -nuovo, 17});
  }
  ValoriLetti valori;
  for (tipoelem v : ripetuti) {
    valori.aggiungi(v);
  }
  EXPECT_LT(valori.tenuti(), 2'100'000U);
  EXPECT_EQ(valori.letti(), ripetuti.size());
  Dirama atteso = alberi::unoAllaVolta(ripetuti);
  Dirama costruito;
  costruisciComeUnoAUno(std::move(valori), costruito, 1);
  EXPECT_EQ(alberi::differenze(costruito, atteso), "");
  alberi::rilascia(atteso);
  alberi::rilascia(costruito);

  ValoriLetti distinti;
  for (tipoelem v = 0; v < 5'000'000; ++v) {
    distinti.aggiungi(v * 7);
  }
  EXPECT_EQ(distinti.tenuti(), 5'000'000U);
}

// The places follow their values through the compaction to first arrivals, the
// repeats before it and the new values after it.
TEST(ValoriLetti, KeepThePlacesOfFirstArrivalsThroughTheCompaction) {
  std::vector<tipoelem> ripetuti = campioni::casuali(6'000'000, -25'000, 25'000, 7);
  for (tipoelem nuovo = 30'000; nuovo < 30'010; ++nuovo) {
    ripetuti.insert(ripetuti.end(), {nuovo, -nuovo, 17});
  }
  controllaArrivi(ripetuti);
}

// A chain far deeper than a recursion could go, built in linear time.
TEST(CostruzioneCatena, AMillionAscendingValuesMakeAChain) {
  constexpr tipoelem lunghezza = 1'000'000;
  Dirama T;
  costruisciComeUnoAUno(daFunzione(lunghezza, [](tipoelem i) { return i; }), T);
  tipoelem atteso = 0;
  Nodo u = T.binRadice();
  for (; u != nullptr && T.sinistroVuoto(u) && T.leggiNodo(u) == atteso; u = T.figlioDestro(u)) {
    ++atteso;
  }
  EXPECT_EQ(u, nullptr);
  EXPECT_EQ(atteso, lunghezza);
  alberi::rilascia(T);
}

// The radix sort against std::stable_sort, on values that share digits, that differ
// in one digit only, and that span the whole range; and on descending runs, many
// buckets long, with repeats and without: a bucket in reverse order may be turned
// round only when no two of its keys are equal.
TEST(OrdinaPerValore, AgreesWithStableSort) {
  const std::vector<std::vector<tipoelem>> casi{
      {},
      {5},
      campioni::casuali(10'000, minimo, massimo, 3),
      campioni::casuali(10'000, -3, 3, 4),
      campioni::casuali(10'000, 0, 2047, 5),
      daFunzione(5000, [](tipoelem i) { return i % 3 == 0 ? minimo + i % 2 : massimo - i % 2; }),
      daFunzione(5000, [](tipoelem i) { return 5000 - i; }),
      daFunzione(100'000, [](tipoelem i) { return 100'000 - i; }),
      daFunzione(100'000, [](tipoelem i) { return 100'000 - i / 2; }),
  };
  for (const std::vector<tipoelem>& valori : casi) {
    std::vector<Arrivo> atteso;
    for (std::size_t i = 0; i < valori.size(); ++i) {
      atteso.push_back({valori[i], static_cast<std::uint32_t>(i)});
    }
    std::stable_sort(atteso.begin(), atteso.end(),
                     [](const Arrivo& a, const Arrivo& b) { return a.valore < b.valore; });
    const std::vector<Arrivo> arrivi = ordinaPerValore(valori);
    ASSERT_EQ(arrivi.size(), atteso.size());
    EXPECT_TRUE(std::equal(arrivi.begin(), arrivi.end(), atteso.begin(),
                           [](const Arrivo& a, const Arrivo& b) {
                             return a.valore == b.valore && a.ordine == b.ordine;
                           }))
        << valori.size() << " values";
  }
}

} // namespace

//===- parolesaltate_test.cpp - The words both readers skip, against `>>` -===//

#include "comune/lettoreinteri.h"
#include "disegnaalbero/lettoreparallelo.h"

#include "supporto/campioni.h"
#include "supporto/sorgenti.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace comune;
using namespace disegnaalbero;
using sorgenti::Saltata;

// What a reader kept: the first words, then how many in all.
struct Tenute {
  std::vector<Saltata> prime;
  std::size_t quante = 0;
  bool operator==(const Tenute&) const = default;
  friend void PrintTo(const Tenute& t, std::ostream* os) {
    *os << t.quante << " in all, first:";
    for (const Saltata& s : t.prime) {
      *os << ' ' << s;
    }
  }
};

Tenute tenute(const Saltate& saltate) {
  Tenute t{{}, saltate.quante()};
  for (const ParolaSaltata& p : saltate.prime()) {
    t.prime.push_back(
        {std::string(p.parola()) + (p.tagliata ? "..." : ""), p.prefisso, p.fuoriIntervallo});
  }
  return t;
}

// What the readers must keep of the words of `testo`: the model's, each word cut to
// what is kept of it.
Tenute attese(const std::string& testo) {
  const std::vector<Saltata> tutte = sorgenti::saltateDi(testo);
  Tenute t{{}, tutte.size()};
  for (std::size_t i = 0; i < std::min(tutte.size(), Saltate::registrabili); ++i) {
    Saltata s = tutte[i];
    if (s.parola.size() > ParolaSaltata::byteTenuti) {
      s.parola = s.parola.substr(0, ParolaSaltata::byteTenuti) + "...";
      s.prefisso = std::min(s.prefisso, ParolaSaltata::byteTenuti);
    }
    t.prime.push_back(s);
  }
  return t;
}

Tenute delLettore(const std::string& testo) {
  std::stringbuf sorgente(testo);
  LettoreInteri lettore(sorgente);
  for (tipoelem v = 0; prossimoDellaLista(lettore, v);) {
  }
  return tenute(lettore.saltate());
}

Tenute delParallelo(std::streambuf& sorgente, unsigned fili) {
  Fili pool(fili);
  LettoreParallelo lettore(sorgente, pool);
  lettore.leggiLista([](std::span<const tipoelem> /*valori*/) {});
  return tenute(lettore.saltate());
}

Tenute delParallelo(const std::string& testo, unsigned fili) {
  std::stringbuf sorgente(testo);
  return delParallelo(sorgente, fili);
}

struct Caso {
  const char* nome;
  std::string testo;
  std::vector<Saltata> saltate;
  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Parole : public testing::TestWithParam<Caso> {};

TEST_P(Parole, AreKeptByBothReadersAsTheyWereTyped) {
  const Tenute attesa{GetParam().saltate, GetParam().saltate.size()};
  ASSERT_EQ(attese(GetParam().testo), attesa) << "the model";
  EXPECT_EQ(delLettore(GetParam().testo), attesa);
  EXPECT_EQ(delParallelo(GetParam().testo, 4), attesa);
}

INSTANTIATE_TEST_SUITE_P(
    Saltate, Parole,
    testing::Values(
        Caso{"NoneInNumbers", "50 +7 007 -2 -0 2147483647 -2147483648", {}},
        Caso{"AWord", "5 abc 6", {{"abc", 0, false}}},
        Caso{"OutOfRange",
             "99999999999 -2147483649 2147483648",
             {{"99999999999", 0, true}, {"-2147483649", 0, true}, {"2147483648", 0, true}}},
        Caso{"OutOfRangeThenMore", "99999999999x", {{"99999999999x", 0, false}}},
        Caso{"AfterAValue",
             "3o 4,5 12.5",
             {{"3o", 1, false}, {"4,5", 1, false}, {"12.5", 2, false}}},
        Caso{"AfterValues",
             "1-2x +007-3- 3-99999999999",
             {{"1-2x", 3, false}, {"+007-3-", 6, false}, {"3-99999999999", 1, true}}},
        Caso{"ASignAlone",
             "- + -x --5",
             {{"-", 0, false}, {"+", 0, false}, {"-x", 0, false}, {"--5", 0, false}}},
        Caso{"OnlyBeforeTheEndMark", "x -1 y", {{"x", 0, false}}},
        Caso{"NotAfterAnEndMarkInTheSameWord", "x 5-1y z", {{"x", 0, false}}},
        Caso{"AtTheEndOfTheInput", "5 a", {{"a", 0, false}}},
        Caso{"EveryWhiteSpace",
             "a\tb\nc\vd\fe\rf",
             {{"a", 0, false},
              {"b", 0, false},
              {"c", 0, false},
              {"d", 0, false},
              {"e", 0, false},
              {"f", 0, false}}},
        // Kept as far as a message quotes it, and said to go on.
        Caso{"ALongWord",
             std::string("1").append(300, 'z'),
             {{std::string("1").append(ParolaSaltata::byteTenuti - 1, 'z').append("..."), 1,
               false}}}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// Tokens of every kind glued in any way: words skipped everywhere, before and after
// the end mark.
std::string testoCasuale(std::size_t lunghezza, std::uint32_t seme) {
  const std::array<const char*, 16> pezzi{"-",  "+",           "0", "7",   "1234", "99999999999",
                                          "x",  ".",           " ", "\n",  "\t",   "  ",
                                          "-1", "-2147483649", "è", "\x1b"};
  std::mt19937 caso(seme);
  return sorgenti::testoDiPezzi(pezzi, lunghezza, caso);
}

TEST(ParoleCasuali, AreKeptAsTheModelSkipsThem) {
  for (std::uint32_t seme = 0; seme < 200; ++seme) {
    // Rarely long before its first end mark: the end mark is taken away, but for one.
    std::string testo = testoCasuale(2000, seme);
    for (std::size_t i = testo.find("-1"); i != std::string::npos; i = testo.find("-1", i)) {
      testo.replace(i, 2, "-3");
    }
    testo.insert(testo.size() * (seme % 4) / 4, " -1 ");
    const Tenute attesa = attese(testo);
    EXPECT_EQ(delLettore(testo), attesa) << "seed " << seme;
    EXPECT_EQ(delParallelo(testo, 1 + seme % 5), attesa) << "seed " << seme;
  }
}

// A large text, parsed in pieces on the pool and handed in pieces as a pipe hands it:
// the words are told in order, the first of them whole, and counted to the end mark.
TEST(ParoleCasuali, AreKeptInOrderAcrossPiecesAndBlocks) {
  std::string testo = testoCasuale(std::size_t{9} << 20U, 42);
  for (std::size_t i = testo.find("-1"); i != std::string::npos; i = testo.find("-1", i)) {
    testo.replace(i, 2, "-3");
  }
  testo.insert(testo.size() - 1000, " -1 ");
  const Tenute attesa = attese(testo);
  ASSERT_GT(attesa.quante, 100'000U);
  for (unsigned fili : {1U, 4U, 15U}) {
    EXPECT_EQ(delParallelo(testo, fili), attesa) << fili << " threads";
  }
  for (std::size_t pezzo : {3, 4096, 1 << 20}) {
    sorgenti::SorgenteAPezzi aPezzi(testo, pezzo);
    EXPECT_EQ(delParallelo(aPezzi, 4), attesa) << "pieces of " << pezzo;
  }
  // The same with the first words skipped only past the first pieces.
  const std::string lontane = campioni::comeTesto(campioni::casuali(1'000'000, 0, 1000, 3)) + testo;
  EXPECT_EQ(delParallelo(lontane, 15), attese(lontane));
}

} // namespace

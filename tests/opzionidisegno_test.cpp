//===- opzionidisegno_test.cpp - The companion's arguments ----------------===//

#include "opzionidisegno.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What `argomenti` (after the program's name) ask for.
std::optional<Richiesta> chiesto(const std::vector<const char*>& argomenti) {
  std::vector<const char*> argv{"disegnaalbero"};
  argv.insert(argv.end(), argomenti.begin(), argomenti.end());
  return interpreta(static_cast<int>(argv.size()), argv.data());
}

Richiesta con(bool dot, Tratto tratto, std::size_t livelli, bool aiuto = false) {
  Richiesta r;
  r.dot = dot;
  r.tratto = tratto;
  r.livelli = livelli;
  r.aiuto = aiuto;
  return r;
}

Richiesta visite(Richiesta r) {
  r.visite = true;
  return r;
}

struct Caso {
  const char* nome;
  std::vector<const char*> argomenti;
  std::optional<Richiesta> richiesta;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Argomenti : public testing::TestWithParam<Caso> {};

TEST_P(Argomenti, AskForWhatTheySay) {
  EXPECT_EQ(chiesto(GetParam().argomenti), GetParam().richiesta);
}

constexpr std::size_t otto = Richiesta::livelliPredefiniti;

INSTANTIATE_TEST_SUITE_P(
    Righe, Argomenti,
    testing::Values(
        Caso{"None", {}, Richiesta{}}, Caso{"Ascii", {"--ascii"}, con(false, Tratto::ascii, otto)},
        Caso{"Dot", {"--dot"}, con(true, Tratto::riquadri, otto)},
        Caso{"Levels", {"--livelli", "3"}, con(false, Tratto::riquadri, 3)},
        Caso{
            "LastLevelsWin", {"--livelli", "3", "--livelli", "2"}, con(false, Tratto::riquadri, 2)},
        Caso{"RepeatedFlags", {"--ascii", "--ascii"}, con(false, Tratto::ascii, otto)},
        Caso{"DotAfterAsciiWins", {"--ascii", "--dot"}, con(true, Tratto::ascii, otto)},
        Caso{"AsciiAfterDotWins", {"--dot", "--ascii"}, con(false, Tratto::ascii, otto)},
        Caso{"Help", {"-h"}, con(false, Tratto::riquadri, otto, true)},
        Caso{
            "HelpAmongOthers", {"--livelli", "2", "--help"}, con(false, Tratto::riquadri, 2, true)},
        Caso{"Unknown", {"--x"}, std::nullopt}, Caso{"AWord", {"valori"}, std::nullopt},
        Caso{"LevelsWithoutACount", {"--livelli"}, std::nullopt},
        Caso{"NoLevels", {"--livelli", "0"}, std::nullopt},
        Caso{"NegativeLevels", {"--livelli", "-2"}, std::nullopt},
        Caso{"LevelsAndMore", {"--livelli", "3x"}, std::nullopt},
        Caso{"TooManyLevels", {"--livelli", "99999999999999999999999"}, std::nullopt},
        Caso{"Visits", {"--visite", "--ascii"}, visite(con(false, Tratto::ascii, otto))},
        Caso{"VisitsWithAGraph", {"--visite", "--dot"}, std::nullopt},
        Caso{"GraphWithVisits", {"--dot", "--visite"}, std::nullopt}),
    [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

// execve allows a program to start with no arguments at all, not even its name.
TEST(ArgomentiAssenti, NoProgramNameIsNoArguments) {
  const char* const nessuno[] = {nullptr};
  EXPECT_EQ(interpreta(0, nessuno), Richiesta{});
}

TEST(Aiuto, StartsWithTheUsageAndNamesEveryOptionAndSummaryLine) {
  const std::string aiuto(aiutoDisegno);
  EXPECT_TRUE(aiuto.starts_with(usoDisegno));
  for (const char* parola : {"--ascii", "--dot", "--livelli N", "--help", "-1", "Ctrl-D",
                             "valori letti", "valori distinti", "altezza (livelli)", "foglie",
                             "profondita' media", "altezza di un albero bilanciato"}) {
    EXPECT_NE(aiuto.find(parola), std::string::npos) << parola;
  }
}

} // namespace

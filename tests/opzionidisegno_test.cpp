//===- opzionidisegno_test.cpp - The companion's arguments ----------------===//

#include "opzionidisegno.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What `argomenti` (after the program's name) ask for.
std::optional<Richiesta> chiesto(const std::vector<const char*>& argomenti) {
  // The first entry stands for the program's name. Unlike the array given to main, this one has no
  // null pointer after the last argument, so only the count marks its end.
  std::vector<const char*> argv{"disegnaalbero"};
  argv.insert(argv.end(), argomenti.begin(), argomenti.end());
  return interpreta(static_cast<int>(argv.size()), argv.data());
}

// Fields not set here keep the defaults of Richiesta, so a row spells out only what its arguments
// change.
Richiesta con(bool dot, Tratto tratto, std::size_t livelli, bool aiuto = false) {
  Richiesta r;
  r.dot = dot;
  r.tratto = tratto;
  r.livelli = livelli;
  r.aiuto = aiuto;
  return r;
}

// Takes and returns a copy, so that these helpers nest: strade(7, visite(Richiesta{})) sets both
// fields on one request.
Richiesta visite(Richiesta r) {
  r.visite = true;
  return r;
}

Richiesta strade(std::size_t quante, Richiesta r = {}) {
  r.strade = quante;
  return r;
}

// An empty `larghezza` means that no width was given on the command line, which is what
// --verticale alone must yield.
Richiesta verticale(std::optional<std::size_t> larghezza, Richiesta r = {}) {
  r.verticale = true;
  r.larghezza = larghezza;
  return r;
}

// An empty `richiesta` means that the arguments must be refused as a whole, even when some of them
// are valid.
struct Caso {
  const char* nome;
  std::vector<const char*> argomenti;
  std::optional<Richiesta> richiesta;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Argomenti : public testing::TestWithParam<Caso> {};

// Compares optionals: a refusal equals only another refusal, never a request that happens to hold
// the defaults.
TEST_P(Argomenti, AskForWhatTheySay) {
  EXPECT_EQ(chiesto(GetParam().argomenti), GetParam().richiesta);
}

constexpr std::size_t otto = Richiesta::livelliPredefiniti;

// Conflicts depend on the final state, not on each option as it comes. After "--dot --ascii" the
// graph is off again, so --verticale is accepted, while "--verticale --ascii --dot" ends with the
// graph on and is refused. Likewise --larghezza may come before the --verticale it needs. A
// repeated --livelli keeps its last count, and --dot after --ascii leaves `tratto` at ascii. The
// limits are tested from both sides: 10000 roads pass and 10001 do not, a width of 11 passes and
// 10 does not.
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
        Caso{"GraphWithVisits", {"--dot", "--visite"}, std::nullopt},
        // The count of roads is optional: what follows is it only if it is a number.
        Caso{"Roads", {"--strada"}, strade(Richiesta::stradePredefinite)},
        Caso{"RoadsCounted",
             {"--strada", "7", "--ascii"},
             strade(7, con(false, Tratto::ascii, otto))},
        Caso{"RoadsThenAnOption",
             {"--strada", "--visite"},
             strade(Richiesta::stradePredefinite, visite(Richiesta{}))},
        Caso{"AsManyRoadsAsAllowed", {"--strada", "10000"}, strade(Richiesta::stradeMassime)},
        Caso{"NoRoads", {"--strada", "0"}, std::nullopt},
        Caso{"TooManyRoads", {"--strada", "10001"}, std::nullopt},
        Caso{"RoadsAndAWord", {"--strada", "3x"}, std::nullopt},
        Caso{"RoadsThenAWord", {"--strada", "valori"}, std::nullopt},
        Caso{"RoadsWithAGraph", {"--strada", "--dot"}, std::nullopt},
        Caso{"TopDown",
             {"--verticale", "--ascii"},
             verticale(std::nullopt, con(false, Tratto::ascii, otto))},
        Caso{"TopDownInAWidth", {"--larghezza", "40", "--verticale"}, verticale(40)},
        Caso{"TheNarrowestWidth", {"--verticale", "--larghezza", "11"}, verticale(11)},
        Caso{"TooNarrowForAnyLabel", {"--verticale", "--larghezza", "10"}, std::nullopt},
        Caso{"TooWide", {"--verticale", "--larghezza", "100001"}, std::nullopt},
        Caso{"WidthWithoutACount", {"--verticale", "--larghezza"}, std::nullopt},
        Caso{"WidthWithoutTopDown", {"--larghezza", "40"}, std::nullopt},
        Caso{"TopDownWithAGraph", {"--verticale", "--dot"}, std::nullopt},
        Caso{"GraphAfterAsciiStillNotTopDown", {"--verticale", "--ascii", "--dot"}, std::nullopt},
        Caso{"AsciiAfterGraphTopDown",
             {"--dot", "--ascii", "--verticale"},
             verticale(std::nullopt, con(false, Tratto::ascii, otto))}),
    [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

// execve allows a program to start with no arguments at all, not even its name.
TEST(ArgomentiAssenti, NoProgramNameIsNoArguments) {
  // With a count of zero the only entry is the null pointer, so the parser must not assume that
  // there is a name to skip or read.
  const char* const nessuno[] = {nullptr};
  EXPECT_EQ(interpreta(0, nessuno), Richiesta{});
}

// The words are searched for anywhere in the text, so the help may be reordered or reworded around
// them. Renaming an option or a summary line means changing this list too, and a new one is
// checked only once it is added here.
TEST(Aiuto, StartsWithTheUsageAndNamesEveryOptionAndSummaryLine) {
  const std::string aiuto(aiutoDisegno);
  EXPECT_TRUE(aiuto.starts_with(usoDisegno));
  for (const char* parola : {"--ascii",
                             "--dot",
                             "--livelli N",
                             "--strada [N]",
                             "--verticale",
                             "--larghezza N",
                             "--visite",
                             "--help",
                             "-1",
                             "Ctrl-D",
                             "valori letti",
                             "valori distinti",
                             "altezza (livelli)",
                             "foglie",
                             "profondita' media",
                             "altezza di un albero bilanciato",
                             "valore minimo",
                             "foglia meno/piu' profonda",
                             "bilanciato",
                             "completo",
                             "perfetto",
                             "stretto",
                             "celle per livello"}) {
    EXPECT_NE(aiuto.find(parola), std::string::npos) << parola;
  }
  // On a terminal of 80 columns no line wraps.
  std::istringstream righe(aiuto);
  // `getline` drops the newline, so a line of exactly 80 characters passes. `size()` counts bytes,
  // so a character encoded in several bytes counts more than once and makes the limit stricter,
  // never looser.
  for (std::string riga; std::getline(righe, riga);) {
    EXPECT_LE(riga.size(), 80U) << riga;
  }
}

} // namespace

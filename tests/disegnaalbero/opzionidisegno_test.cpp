//===- opzionidisegno_test.cpp - The companion's arguments ----------------===//

#include "disegnaalbero/opzionidisegno.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace disegnaalbero;

// A request, or the line that says why there is none.
using Esito = std::variant<Richiesta, std::string>;

// What `argomenti` (after the program's name) ask for.
Esito chiesto(const std::vector<const char*>& argomenti) {
  // This plays the part of main's argc and argv: index 0 is the program's name, so the first real
  // argument stands at index 1. The vector ends with the last argument, with no null pointer after
  // it as main would have, so the count given to `interpreta` is the only bound.
  std::vector<const char*> argv{"disegnaalbero"};
  argv.insert(argv.end(), argomenti.begin(), argomenti.end());
  const std::variant<Richiesta, ErroreUso> esito =
      interpreta(static_cast<int>(argv.size()), argv.data());
  // `get_if` gives null when the parser returned a request, and the function then goes on to
  // `std::get`, which cannot throw at that point. The line is made into a string of its own
  // because `esito`, which holds the error, ends with this function.
  if (const ErroreUso* errore = std::get_if<ErroreUso>(&esito)) {
    return std::string(errore->riga());
  }
  return std::get<Richiesta>(esito);
}

// Adds the program's name before the reason and the line end after it, so the cases spell out only
// the middle: "--visite non va con --dot" is expected as "disegnaalbero: --visite non va con
// --dot\n". The string picks the second alternative of `Esito`.
Esito perche(const std::string& motivo) { return "disegnaalbero: " + motivo + "\n"; }

// Levels other than the default ones were given.
Richiesta con(bool dot, Tratto tratto, std::size_t livelli) {
  // Starts from a default request, so what is not set below is expected to be as it is with no
  // arguments at all.
  Richiesta r;
  r.dot = dot;
  r.tratto = tratto;
  r.livelli = livelli;
  // Worked out from the count rather than passed: 3 sets it, `otto` leaves it false. This helper
  // therefore cannot express a request in which the default count was typed out; such a case would
  // have to set the field itself.
  r.livelliDetti = livelli != Richiesta::livelliPredefiniti;
  return r;
}

// Takes a request by value and hands back the changed copy, as the helpers below do, so that they
// nest: `pagina(strade(20))` is the page with twenty roads. Without an argument it starts from the
// defaults.
Richiesta pagina(Richiesta r = {}) {
  r.pagina = true;
  return r;
}

// Expects the help flag and nothing else. In `HelpAmongOthers` the levels read before `--help`
// must not show in the result, so this helper takes no request to build on.
Richiesta soloAiuto() {
  Richiesta r;
  r.aiuto = true;
  return r;
}

// Leaves `aiuto` false, as `soloAiuto` leaves `versione` false; that is what tells
// `VersionThenHelp` from `HelpThenVersion`, where both flags are given and only the first may be
// set.
Richiesta soloVersione() {
  Richiesta r;
  r.versione = true;
  return r;
}

// The cases pass string literals, which last as long as the program, so the view stays valid
// wherever the request is copied.
Richiesta daLeggere(std::string_view file, Richiesta r = {}) {
  r.file = file;
  return r;
}

Richiesta visite(Richiesta r) {
  r.visite = true;
  return r;
}

// `--strada` without a number is expected as `stradePredefinite`, so the request holds a count
// whether or not one was typed.
Richiesta strade(std::size_t quante, Richiesta r = {}) {
  r.strade = quante;
  return r;
}

// `std::nullopt` stands for `--verticale` given without `--larghezza`. It has to be written out,
// since only the request has a default here.
Richiesta verticale(std::optional<std::size_t> larghezza, Richiesta r = {}) {
  r.verticale = true;
  r.larghezza = larghezza;
  return r;
}

// Used for accepted counts only, from 1 to 16; the cases with 0 and 17 expect the error line
// instead.
Richiesta fili(std::size_t quanti, Richiesta r = {}) {
  r.fili = quanti;
  return r;
}

// One row of the table below: the arguments without the program's name, which `chiesto` adds, and
// what they must give. The name becomes part of the test's name, so GoogleTest needs it to be
// unique in the table and made of letters, digits and underscores.
struct Caso {
  const char* nome;
  // Pointers to literals, so copying a case, as GoogleTest does when it stores the parameters,
  // leaves them valid.
  std::vector<const char*> argomenti;
  Esito esito;

  // GoogleTest finds this through the argument's type and prints the case's name where it would
  // otherwise print the raw bytes of the struct.
  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

// Adds nothing to the base: it is the name that ties the test below to its table.
class Argomenti : public testing::TestWithParam<Caso> {};

// The single body for every row. Equality of variants compares the alternative first and then the
// value, so a request where an error line was expected fails, and so does an error line with other
// words.
TEST_P(Argomenti, AskForWhatTheySayOrSayWhyNot) {
  const Esito esito = chiesto(GetParam().argomenti);
  EXPECT_EQ(esito, GetParam().esito);
}

// The default number of levels, for rows that do not give `--livelli`: passing it to `con` keeps
// `livelliDetti` false.
constexpr std::size_t otto = Richiesta::livelliPredefiniti;

// The last of `--ascii`, `--dot` and `--pagina` chooses the output, but `--dot` keeps the stroke
// set earlier: `--ascii --dot` expects a graph with `Tratto::ascii`. Options that do not go
// together are judged on the output left at the end, not as they are met: `--dot --ascii
// --verticale` is accepted, while `--verticale --ascii --dot` is refused. The lambda at the end
// names each test after its row.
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
        // --help anywhere asks for the help alone, whatever the rest says.
        Caso{"Help", {"-h"}, soloAiuto()},
        Caso{"HelpAmongOthers", {"--livelli", "2", "--help"}, soloAiuto()},
        Caso{"HelpAfterAnUnknownArgument", {"--bogus", "--help"}, soloAiuto()},
        Caso{"HelpBeforeAnUnknownArgument", {"-h", "--bogus"}, soloAiuto()},
        Caso{"HelpAfterABadCount", {"--strada", "0", "-h"}, soloAiuto()},
        Caso{"HelpWhereACountShouldBe", {"--livelli", "--help"}, soloAiuto()},
        Caso{"HelpWithOptionsThatDoNotGoTogether", {"--dot", "--visite", "--help"}, soloAiuto()},
        Caso{"Unknown", {"--x"}, perche("argomento sconosciuto: '--x'")},
        // An argument that is no option names the file to read; "-", standard input.
        Caso{"AFile", {"valori.txt"}, daLeggere("valori.txt")},
        Caso{"AFileAmongOptions",
             {"--ascii", "valori.txt", "--livelli", "3"},
             daLeggere("valori.txt", con(false, Tratto::ascii, 3))},
        Caso{"StandardInput", {"-"}, daLeggere("-")},
        Caso{"AFileLikeAnOptionAfterTheEndOfOptions", {"--", "--visite"}, daLeggere("--visite")},
        Caso{"OptionsThenTheEndOfOptions", {"--visite", "--", "-"}, daLeggere("-", visite({}))},
        Caso{"TheEndOfOptionsAlone", {"--"}, Richiesta{}},
        Caso{"TwoFiles", {"a.txt", "b.txt"}, perche("si legge un file solo, non anche 'b.txt'")},
        Caso{"TwoFilesAfterTheEndOfOptions",
             {"a.txt", "--", "-"},
             perche("si legge un file solo, non anche '-'")},
        Caso{"HelpAfterTheEndOfOptionsIsAFile", {"--", "--help"}, daLeggere("--help")},
        // --version as --help: alone, anywhere before "--"; the first of the two.
        Caso{"Version", {"--version"}, soloVersione()},
        Caso{"VersionAmongOthers", {"--bogus", "--version", "--livelli"}, soloVersione()},
        Caso{"VersionThenHelp", {"--version", "-h"}, soloVersione()},
        Caso{"HelpThenVersion", {"--help", "--version"}, soloAiuto()},
        Caso{"UnknownAfterGoodOnes", {"--ascii", "--x"}, perche("argomento sconosciuto: '--x'")},
        Caso{"FlagWithACount", {"--ascii=1"}, perche("argomento sconosciuto: '--ascii=1'")},
        // A count joined by '=' is named for what it is.
        Caso{"LevelsJoinedToTheirCount",
             {"--livelli=3"},
             perche("il numero va dopo uno spazio, come in --livelli '3'")},
        Caso{"RoadsJoinedToTheirCount",
             {"--strada=7"},
             perche("il numero va dopo uno spazio, come in --strada '7'")},
        Caso{"LevelsWithoutACount",
             {"--livelli"},
             perche("dopo --livelli manca il numero, da 1 in su")},
        Caso{"OneLevel", {"--livelli", "1"}, con(false, Tratto::riquadri, 1)},
        Caso{"NoLevels",
             {"--livelli", "0"},
             perche("--livelli vuole un numero da 1 in su, non '0'")},
        Caso{"NegativeLevels",
             {"--livelli", "-2"},
             perche("--livelli vuole un numero da 1 in su, non '-2'")},
        Caso{"LevelsAndMore",
             {"--livelli", "3x"},
             perche("--livelli vuole un numero da 1 in su, non '3x'")},
        Caso{"LevelsWord",
             {"--livelli", "abc"},
             perche("--livelli vuole un numero da 1 in su, non 'abc'")},
        Caso{"TooManyLevels",
             {"--livelli", "99999999999999999999999"},
             perche("--livelli vuole un numero da 1 in su, non '99999999999999999999999'")},
        Caso{"Visits", {"--visite", "--ascii"}, visite(con(false, Tratto::ascii, otto))},
        Caso{"VisitsWithAGraph", {"--visite", "--dot"}, perche("--visite non va con --dot")},
        Caso{"GraphWithVisits", {"--dot", "--visite"}, perche("--visite non va con --dot")},
        // The count of roads is optional: what follows is it only if it is a number.
        Caso{"Roads", {"--strada"}, strade(Richiesta::stradePredefinite)},
        Caso{"RoadsCounted",
             {"--strada", "7", "--ascii"},
             strade(7, con(false, Tratto::ascii, otto))},
        Caso{"RoadsCountedFromNine", {"--strada", "9"}, strade(9)},
        Caso{"RoadsCountedFromNinetyNine", {"--strada", "99"}, strade(99)},
        Caso{"RoadsThenAnOption",
             {"--strada", "--visite"},
             strade(Richiesta::stradePredefinite, visite(Richiesta{}))},
        Caso{"TheFewestRoads", {"--strada", "1"}, strade(1)},
        Caso{"AsManyRoadsAsAllowed", {"--strada", "10000"}, strade(Richiesta::stradeMassime)},
        Caso{
            "NoRoads", {"--strada", "0"}, perche("--strada vuole un numero da 1 a 10000, non '0'")},
        Caso{"TooManyRoads",
             {"--strada", "10001"},
             perche("--strada vuole un numero da 1 a 10000, non '10001'")},
        Caso{"RoadsAndAWord",
             {"--strada", "3x"},
             perche("--strada vuole un numero da 1 a 10000, non '3x'")},
        Caso{"RoadsThenAFile",
             {"--strada", "valori"},
             daLeggere("valori", strade(Richiesta::stradePredefinite))},
        // A signed number after an optional count is the count, said to be wrong.
        Caso{"NegativeRoads",
             {"--strada", "-5"},
             perche("--strada vuole un numero da 1 a 10000, non '-5'")},
        Caso{"PlusRoads",
             {"--strada", "+5"},
             perche("--strada vuole un numero da 1 a 10000, non '+5'")},
        Caso{"RoadsThenAMinus",
             {"--strada", "-"},
             daLeggere("-", strade(Richiesta::stradePredefinite))},
        // Arguments are said in quotes, an empty one as '', control bytes escaped.
        Caso{"EmptyLevels",
             {"--livelli", ""},
             perche("--livelli vuole un numero da 1 in su, non ''")},
        Caso{"UnknownWithALineEnd", {"--x\nfoo"}, perche("argomento sconosciuto: $'--x\\nfoo'")},
        Caso{"UnknownWithAnEscape",
             {"--\x1b[31mrosso"},
             perche("argomento sconosciuto: $'--\\e[31mrosso'")},
        Caso{"RoadsWithAGraph", {"--strada", "--dot"}, perche("--strada non va con --dot")},
        Caso{"TopDown",
             {"--verticale", "--ascii"},
             verticale(std::nullopt, con(false, Tratto::ascii, otto))},
        Caso{"TopDownInAWidth", {"--larghezza", "40", "--verticale"}, verticale(40)},
        Caso{"TheNarrowestWidth", {"--verticale", "--larghezza", "12"}, verticale(12)},
        Caso{"TheWidestWidth", {"--verticale", "--larghezza", "100000"}, verticale(100000)},
        // The narrowest width holds any label, and any word of the notes.
        Caso{"TooNarrowForEveryWord",
             {"--verticale", "--larghezza", "11"},
             perche("--larghezza vuole un numero da 12 a 100000, non '11'")},
        Caso{"TooWide",
             {"--verticale", "--larghezza", "100001"},
             perche("--larghezza vuole un numero da 12 a 100000, non '100001'")},
        Caso{"WidthWithoutACount",
             {"--verticale", "--larghezza"},
             perche("dopo --larghezza manca il numero, da 12 a 100000")},
        Caso{"WidthWithoutTopDown",
             {"--larghezza", "40"},
             perche("--larghezza va solo con --verticale")},
        Caso{"TopDownWithAGraph", {"--verticale", "--dot"}, perche("--verticale non va con --dot")},
        Caso{"GraphAfterAsciiStillNotTopDown",
             {"--verticale", "--ascii", "--dot"},
             perche("--verticale non va con --dot")},
        Caso{"AsciiAfterGraphTopDown",
             {"--dot", "--ascii", "--verticale"},
             verticale(std::nullopt, con(false, Tratto::ascii, otto))},
        // The page steps through the values of --strada, and draws the levels asked.
        Caso{"Page", {"--pagina"}, pagina()},
        Caso{"PageWithRoads", {"--pagina", "--strada", "20"}, pagina(strade(20))},
        Caso{"PageWithLevels",
             {"--livelli", "3", "--pagina"},
             pagina(con(false, Tratto::riquadri, 3))},
        Caso{"PageAfterGraphWins", {"--dot", "--pagina"}, pagina()},
        Caso{"GraphAfterPageWins", {"--pagina", "--dot"}, con(true, Tratto::riquadri, otto)},
        Caso{"AsciiAfterPageWins", {"--pagina", "--ascii"}, con(false, Tratto::ascii, otto)},
        Caso{"PageWithVisits", {"--pagina", "--visite"}, perche("--visite non va con --pagina")},
        Caso{"TopDownWithAPage",
             {"--verticale", "--pagina"},
             perche("--verticale non va con --pagina")},
        Caso{"RoadsStillNotWithAGraphAfterAPage",
             {"--pagina", "--strada", "--dot"},
             perche("--strada non va con --dot")},
        // Threads go with any output, the page too.
        Caso{"ThreadsForAPage", {"--pagina", "--fili", "2"}, fili(2, pagina())},
        Caso{"Threads", {"--fili", "4"}, fili(4)},
        Caso{"OneThread", {"--fili", "1", "--dot"}, fili(1, con(true, Tratto::riquadri, otto))},
        Caso{"AsManyThreadsAsAllowed", {"--visite", "--fili", "16"}, fili(16, visite(Richiesta{}))},
        Caso{"NoThreads", {"--fili", "0"}, perche("--fili vuole un numero da 1 a 16, non '0'")},
        Caso{"TooManyThreads",
             {"--fili", "17"},
             perche("--fili vuole un numero da 1 a 16, non '17'")},
        Caso{"ThreadsWithoutACount", {"--fili"}, perche("dopo --fili manca il numero, da 1 a 16")}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// execve allows a program to start with no arguments at all, not even its name.
TEST(ArgomentiAssenti, NoProgramNameIsNoArguments) {
  // The array holds just the null pointer that ends an empty argument list, so with a count of 0
  // the parser may not take a name from index 0 nor start reading at index 1, which lies past the
  // end.
  const char* const nessuno[] = {nullptr};
  // The expected value is wrapped in the variant that `interpreta` returns, as a bare `Richiesta`
  // would not match the variant's comparison. The parentheses around it keep the macro from
  // splitting its arguments at the comma between the template's types.
  EXPECT_EQ(interpreta(0, nessuno), (std::variant<Richiesta, ErroreUso>(Richiesta{})));
}

// The line that says why stays a line however long the argument it names: the
// argument is cut at a character, and said to go on.
TEST(ErroreUso, CutsALongArgumentAndStillEndsTheLine) {
  // Two hyphens and 200 accented letters make 202 characters. In UTF-8 each of these letters takes
  // two bytes, so a limit counted in bytes would stop at a different place from one counted in
  // characters.
  std::string lungo = "--";
  for (int i = 0; i < 200; ++i) {
    lungo += "\u00e8";
  }
  const Esito esito = chiesto({lungo.c_str()});
  // Must be an ASSERT: if the parser returned a request, the test has to stop here, as the
  // `std::get` below would throw.
  ASSERT_TRUE(std::holds_alternative<std::string>(esito));
  const std::string& riga = std::get<std::string>(esito);
  std::string atteso = "disegnaalbero: argomento sconosciuto: '--";
  // Starts at 2 because the two hyphens already in `atteso` count towards the limit, so exactly
  // `caratteriMassimi` characters stand between the quotes. The test needs that limit to stay
  // below the 202 characters of the argument, or nothing would be cut.
  for (std::size_t i = 2; i < comune::Citazione::caratteriMassimi; ++i) {
    atteso += "\u00e8";
  }
  // The closing quote comes before the dots, which shows that they are not part of the argument,
  // and the line end survives the cut.
  EXPECT_EQ(riga, atteso + "'...\n");
}

// Each count's bounds, as the usage and the help give them.
TEST(Uso, GivesEveryBoundInFourLinesOf80Columns) {
  // Compares the whole text, so a new option or a changed bound has to be entered here too. The
  // third line is exactly 80 columns wide already: anything longer there needs another line break.
  EXPECT_EQ(usoDisegno,
            "uso: disegnaalbero [--ascii | --dot | --pagina] [--livelli N] [--strada [N]]\n"
            "                   [--verticale [--larghezza N]] [--visite] [--fili N] [FILE]\n"
            "     N: --livelli da 1 in su, --strada da 1 a 10000, --larghezza da 12 a 100000,\n"
            "        --fili da 1 a 16; senza FILE, o con -, l'input standard\n");
}

// Checks only the fixed start and the shape of the text, so that a new version number does not
// break the test.
TEST(Versione, NamesTheProgramAndItsProject) {
  EXPECT_TRUE(versioneDisegno.starts_with("disegnaalbero (albero) ")) << versioneDisegno;
  EXPECT_TRUE(versioneDisegno.ends_with("\n"));
  // The first line end is also the last character, hence there is just one line. This alone would
  // accept an empty text, where `npos` equals 0 - 1 in unsigned arithmetic; the check above rules
  // that out.
  EXPECT_EQ(versioneDisegno.find('\n'), versioneDisegno.size() - 1);
}

TEST(Aiuto, GivesEachBoundBesideItsOption) {
  // Skips the usage, which names the same options and bounds, so that what is found below comes
  // from the description of the options. The cut is right only if the help begins with the usage,
  // which the next test checks.
  const std::string_view opzioni = aiutoDisegno.substr(usoDisegno.size());
  // The phrases are matched to the letter, the spaces that line up the columns included. The
  // defaults 8 and 50 are written out, while the table takes them from the constants of
  // `Richiesta`, so a new default has to be changed here by hand.
  for (const char* parola : {"--livelli N    al piu' N livelli, N da 1 in su (8 se non detto)",
                             "N da 1 a 10000 (50 se non detto)",
                             "--larghezza N  le colonne di --verticale, N da 12 a 100000",
                             "--fili N       legge e costruisce l'albero con N fili, N da 1 a 16",
                             "(se non detto, quanti i processori, fino a 16)"}) {
    // `npos` has the same value for a string and for a view, the largest `std::size_t`, so the
    // comparison holds although `opzioni` is a view.
    EXPECT_NE(opzioni.find(parola), std::string::npos) << parola;
  }
}

// The list is kept by hand: a new option or a new line of the summary is checked only once its
// words are added to it.
TEST(Aiuto, StartsWithTheUsageAndNamesEveryOptionAndSummaryLine) {
  // A string rather than a view, because the stream that splits the text into lines further down
  // is built from a string.
  const std::string aiuto(aiutoDisegno);
  EXPECT_TRUE(aiuto.starts_with(usoDisegno));
  for (const char* parola : {"--ascii",
                             "--dot",
                             "--livelli N",
                             "--strada [N]",
                             "--verticale",
                             "--larghezza N",
                             "--visite",
                             "--fili N",
                             "--help",
                             "comunque siano gli altri argomenti",
                             "--version",
                             "FILE",
                             "le prime 10 parole saltate",
                             "oltre 256 MB",
                             "--pagina",
                             "disegnaalbero --pagina < valori.txt > albero.html",
                             "--larghezza va solo con",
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
    // Goes on after a phrase that is missing, so that one run names them all.
    EXPECT_NE(aiuto.find(parola), std::string::npos) << parola;
  }
  // On a terminal of 80 columns no line wraps.
  std::istringstream righe(aiuto);
  // `getline` drops the line end, so the size counts only what is shown, and a last line without a
  // line end is measured as well.
  for (std::string riga; std::getline(righe, riga);) {
    // The size is in bytes, equal to columns as long as the text is plain ASCII. A letter of two
    // bytes would count double, so the check could refuse a line that fits but would not pass one
    // that is too wide for that reason.
    EXPECT_LE(riga.size(), 80U) << riga;
  }
}

} // namespace

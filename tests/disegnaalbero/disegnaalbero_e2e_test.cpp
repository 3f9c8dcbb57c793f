//===- disegnaalbero_e2e_test.cpp - The companion program run end to end --===//

#include "supporto/campioni.h"
#include "supporto/catene.h"
#include "supporto/modello.h"
#include "supporto/programma.h"
#include "supporto/terminale.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace programma;

// Runs the drawing program as a separate process and checks what a user of it would see: the text
// on standard output, the messages on standard error and the exit status. `disegna` joins the
// program's path and a row's arguments into the command that `esegui` runs on the given standard
// input, and the resulting `Esito` is compared with text written out by hand or worked out here.
// Parameter tables feed the drawings, the bad arguments and the visits, while single tests cover
// threads, help, failing input and output, and little memory. A run at a real terminal goes
// through `Interattivo` instead, since there typing and output take turns.
std::string disegna(const std::string& argomenti = "") {
  return comandoNativo(ALBERO_DISEGNA, argomenti);
}

struct Caso {
  const char* nome;
  std::string argomenti;
  std::string ingresso;
  std::string uscita;
  std::string errori = "";

  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the long
  // texts of the case.
  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

// `Programma` is already a fixture, so only the parameter interface is added:
// `testing::TestWithParam` would bring in a second `testing::Test` base.
class Sessioni : public Programma, public testing::WithParamInterface<Caso> {};

TEST_P(Sessioni, DrawAndMeasureTheTreeOfTheInput) {
  const Esito esito = esegui(GetParam().ingresso, {.comando = disegna(GetParam().argomenti)});
  EXPECT_EQ(esito.uscita, GetParam().uscita);
  EXPECT_EQ(esito.errori, GetParam().errori);
  EXPECT_EQ(esito.stato, 0);
}

// Every case again on a small stack with a large environment, and on the smallest.
TEST_P(Sessioni, DrawTheSameOnASmallStack) {
  // Each `pila` is shell text put before the command, as `.prima`; its first 20 characters are
  // enough to tell in a failure which setting was in force.
  for (const std::string& pila : pileStrette) {
    const Esito esito =
        esegui(GetParam().ingresso, {.comando = disegna(GetParam().argomenti), .prima = pila});
    EXPECT_EQ(esito.uscita, GetParam().uscita) << pila.substr(0, 20);
    EXPECT_EQ(esito.stato, 0) << pila.substr(0, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ingressi, Sessioni,
    testing::Values(
        Caso{"TheSession", "", "50 30 70\n20 40 -1\n",
             "50\n├── sx 30\n│   ├── sx 20\n│   └── dx 40\n└── dx 70\n" +
                 riepilogo(5, 5, 3, 3, "2,20", 3) +
                 forma({20, 70, 2, 3, true, true, false, true, {1, 2, 2}})},
        Caso{"Ascii", "--ascii", "2 1 3 -1",
             "2\n|-- sx 1\n`-- dx 3\n" + riepilogo(3, 3, 2, 2, "1,67", 2) +
                 forma({1, 3, 2, 2, true, true, true, true, {1, 2}}, "#")},
        // What is skipped is said, up to the end mark.
        Caso{"ReadAsAlberoReads", "", "5 x 5 3 12.5 -1 7 y\n",
             "5\n├── sx 3\n└── dx 12\n" + riepilogo(4, 3, 2, 2, "1,67", 2) +
                 forma({3, 12, 2, 2, true, true, true, true, {1, 2}}),
             "disegnaalbero: 'x' saltato: non e' un intero\n"
             "disegnaalbero: '12.5': letto 12, saltato '.5'\n"},
        Caso{"EndOfInputEndsTheList", "", "1 2",
             "1\n└── dx 2\n" + riepilogo(2, 2, 2, 1, "1,50", 2) +
                 forma({1, 2, 2, 2, true, false, false, false, {1, 1}})},
        Caso{"NothingAtAll", "", "", "(albero vuoto)\n" + riepilogo(0, 0, 0, 0, "0,00", 0)},
        Caso{"Levels", "--livelli 2", "4 2 6 1 3 5 7 8 -1",
             "4\n├── sx 2\n│   ├── sx … 1 cella\n│   └── dx … 1 cella\n└── dx 6\n"
             "    ├── sx … 1 cella\n    └── dx … 2 celle\n" +
                 riepilogo(8, 8, 4, 4, "2,63", 4) +
                 forma({1, 8, 3, 4, true, false, false, false, {1, 2, 4, 1}})},
        Caso{"RoadsThenTheTreeTopDown", "--strada 3 --verticale", "50 30 70 20 40 30 -1",
             "50: nuova radice\n30: 50 sx, nuova foglia a sinistra di 50\n"
             "70: 50 dx, nuova foglia a destra di 50\nvalori letti dopo questi: 3\n\n"
             "         50\n"
             "   \u250c\u2500\u2500\u2500\u2500\u2500\u2534\u2500\u2500\u2510\n"
             "   30       70\n"
             "\u250c\u2500\u2500\u2534\u2500\u2500\u2510\n"
             "20    40\n" +
                 riepilogo(6, 5, 3, 3, "2,20", 3) +
                 forma({20, 70, 2, 3, true, true, false, true, {1, 2, 2}})},
        // At the narrowest width, the notes wrap and no word of them is broken.
        Caso{"TopDownCutToTheWidth", "--verticale --ascii --larghezza 12", "4 2 6 1 3 5 7 -1",
             "     4\n +---+--+\n...3   ...3\n"
             "...N: un\nsottoalbero\ndi N celle,\nnon\ndisegnato\n"
             "disegnato 1\nlivello su\n3: con 3\nservirebbero\n13 colonne,\npiu' di 12\n" +
                 riepilogo(7, 7, 3, 4, "2,43", 3) +
                 forma({1, 7, 3, 3, true, true, true, true, {1, 2, 4}}, "#")},
        Caso{"Graph", "--dot --livelli 1", "2 1 -1",
             "digraph albero {\n  graph [ordering=out];\n  \"2\";\n"
             "  \"2\" -> \"_1\";\n  \"_1\" [shape=box, label=\"1 cella\"];\n"
             "  \"2\" -> \"_2\" [style=invis, weight=100];\n  \"_2\" [style=invis];\n"
             "  \"2\" -> \"_3\" [style=invis];\n  \"_3\" [style=invis];\n"
             "  labelloc=b;\n  labeljust=l;\n  label=\"" +
                 righeRiepilogo(2, 2, 2, 1, "1,50", 2, "\\l") +
                 forma({1, 2, 2, 2, true, true, false, false, {1, 1}}, "#", "\\l") + "\";\n}\n"}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// The sanitizers' runtimes need a large address space, and must be loaded before
// any other allocator: their builds leave these runs out.
#ifndef ALBERO_SANITIZE
// A drawing of a chain as wide as allowed, gigabytes of text: written a line at a
// time, it runs in a few megabytes, and its size is said before it is written.
TEST_F(Programma, TopDownDrawingOfAWideChainRunsInLittleMemory) {
  const Esito esito = esegui(campioni::comeTesto(campioni::crescenti(200'000), '\n'),
                             {.comando = disegna("--verticale --livelli 20000 --larghezza 100000"),
                              .prima = "ulimit -v 200000 &&",
                              .uscita = "/dev/null"});
  EXPECT_EQ(esito.errori, "disegnaalbero: il disegno dall'alto di 18516 livelli e' di circa 1747 "
                          "MB; --livelli N ne disegna al piu' N\n");
  EXPECT_EQ(esito.stato, 0);
}

// Values of which a third are distinct, each seen again too late for the table of
// recent values to drop it: once some millions are kept, fewer than half of them
// distinct, only first arrivals are kept, and the run takes some 85 MB of address
// space, where keeping every value would take some 170 MB. On one thread, for whose
// stack nothing more is reserved.
TEST_F(Programma, ValuesAThirdDistinctKeepOnlyTheirFirstArrivals) {
  if (sottoValgrind()) {
    GTEST_SKIP() << "valgrind needs more address space than the limit";
  }
  constexpr std::uint32_t distinti = 1'500'000;
  constexpr std::uint32_t blocco = 1U << 16U;
  std::vector<std::int32_t> valori;
  for (std::uint32_t inizio = 0; inizio < distinti; inizio += blocco) {
    for (int volta = 0; volta < 3; ++volta) {
      for (std::uint32_t i = inizio; i < std::min(inizio + blocco, distinti); ++i) {
        // Times an odd number, modulo 2^23: distinct, and spread over the range.
        valori.push_back(static_cast<std::int32_t>(i * 2654435761U % (1U << 23U)));
      }
    }
  }
  const Esito esito =
      esegui(campioni::comeTesto(valori, '\n'),
             {.comando = disegna("--fili 1 --livelli 1"), .prima = "ulimit -v 120000 &&"});
  EXPECT_EQ(esito.errori, "");
  EXPECT_EQ(esito.stato, 0);
  EXPECT_NE(esito.uscita.find("\nvalori letti: 4500000\nvalori distinti: 1500000\n"),
            std::string::npos);
}

#endif

// Bad arguments, and the line that says what is wrong with them.
struct Sbaglio {
  std::string argomenti;
  // Only the text between the program's name and the usage lines, which are the same for every
  // row.
  std::string motivo;

  friend void PrintTo(const Sbaglio& s, std::ostream* os) { *os << s.argomenti; }
};

class ArgomentiSbagliati : public Programma, public testing::WithParamInterface<Sbaglio> {};

TEST_P(ArgomentiSbagliati, GetWhatIsWrongThenTheUsageAndStatus2) {
  const Esito esito = esegui("1 -1", {.comando = disegna(GetParam().argomenti)});
  EXPECT_EQ(esito.stato, 2);
  EXPECT_EQ(esito.errori,
            "disegnaalbero: " + GetParam().motivo +
                "\n"
                "uso: disegnaalbero [--ascii | --dot | --pagina] [--livelli N] [--strada [N]]\n"
                "                   [--verticale [--larghezza N]] [--visite] [--fili N] [FILE]\n"
                "     N: --livelli da 1 in su, --strada da 1 a 10000, --larghezza da 12 a 100000,\n"
                "        --fili da 1 a 16; senza FILE, o con -, l'input standard\n");
  EXPECT_EQ(esito.uscita, "");
}

INSTANTIATE_TEST_SUITE_P(
    Argomenti, ArgomentiSbagliati,
    testing::Values(Sbaglio{"--x", "argomento sconosciuto: '--x'"},
                    Sbaglio{"-x", "argomento sconosciuto: '-x'"},
                    Sbaglio{"uno due", "si legge un file solo, non anche 'due'"},
                    Sbaglio{"--livelli", "dopo --livelli manca il numero, da 1 in su"},
                    Sbaglio{"--livelli abc", "--livelli vuole un numero da 1 in su, non 'abc'"},
                    Sbaglio{"--livelli 0", "--livelli vuole un numero da 1 in su, non '0'"},
                    Sbaglio{"--livelli 3x", "--livelli vuole un numero da 1 in su, non '3x'"},
                    Sbaglio{"--livelli -2", "--livelli vuole un numero da 1 in su, non '-2'"},
                    Sbaglio{"--livelli ''", "--livelli vuole un numero da 1 in su, non ''"},
                    Sbaglio{"--livelli 99999999999999999999999",
                            "--livelli vuole un numero da 1 in su, non '99999999999999999999999'"},
                    Sbaglio{"--livelli=3", "il numero va dopo uno spazio, come in --livelli '3'"},
                    Sbaglio{"--ascii --x", "argomento sconosciuto: '--x'"},
                    Sbaglio{"--dot --visite", "--visite non va con --dot"},
                    Sbaglio{"--strada 0", "--strada vuole un numero da 1 a 10000, non '0'"},
                    Sbaglio{"--strada -5", "--strada vuole un numero da 1 a 10000, non '-5'"},
                    Sbaglio{"--strada 10001", "--strada vuole un numero da 1 a 10000, non '10001'"},
                    Sbaglio{"--strada --dot", "--strada non va con --dot"},
                    Sbaglio{"--verticale --larghezza 11",
                            "--larghezza vuole un numero da 12 a 100000, non '11'"},
                    Sbaglio{"--larghezza 40", "--larghezza va solo con --verticale"},
                    Sbaglio{"--verticale --dot", "--verticale non va con --dot"},
                    Sbaglio{"--pagina --visite", "--visite non va con --pagina"},
                    Sbaglio{"--fili 17", "--fili vuole un numero da 1 a 16, non '17'"}));

// The file named, rather than standard input; one that cannot be opened or read is
// named in the message, with its reason.
TEST_F(Programma, ReadsTheFileItIsGiven) {
  const std::string valori = "50 30 70 20 40 -1\n";
  const Esito daIngresso = esegui(valori, {.comando = disegna("--visite")});
  scriviFile(cartella / "valori.txt", valori);
  for (const char* argomenti :
       {"--visite valori.txt", "valori.txt --visite", "--visite -- valori.txt"}) {
    const Esito daFile = esegui("", {.comando = disegna(argomenti), .daDove = "< /dev/null"});
    EXPECT_EQ(daFile.uscita, daIngresso.uscita) << argomenti;
    EXPECT_EQ(daFile.stato, 0) << argomenti;
  }
  const Esito trattino = esegui(valori, {.comando = disegna("--visite -")});
  EXPECT_EQ(trattino.uscita, daIngresso.uscita);

  const Esito mancante = esegui(valori, {.comando = disegna("nessuno.txt")});
  EXPECT_EQ(mancante.errori,
            "disegnaalbero: impossibile aprire 'nessuno.txt' (No such file or directory)\n");
  EXPECT_EQ(mancante.uscita, "");
  EXPECT_EQ(mancante.stato, 1);
  const Esito cartellaData = esegui(valori, {.comando = disegna("vuota")});
  EXPECT_EQ(cartellaData.errori, "disegnaalbero: impossibile leggere 'vuota' (Is a directory), "
                                 "l'albero e' incompleto e non viene disegnato\n");
  EXPECT_EQ(cartellaData.stato, 1);
}

TEST_F(Programma, SaysItsVersionAlone) {
  const Esito esito = esegui("1 -1", {.comando = disegna("--livelli 2 --version --bogus")});
  EXPECT_TRUE(esito.uscita.starts_with("disegnaalbero (albero) ")) << esito.uscita;
  EXPECT_EQ(esito.errori, "");
  EXPECT_EQ(esito.stato, 0);
}

// The first ten words skipped, one a line, then how many more; standard output is
// the same as without them.
TEST_F(Programma, SaysTheWordsItSkipped) {
  std::string ingresso = "50 3o 70 abc 2O 4,5 12.5 -2 +7 007 99999999999 1-2x \x1b[31m";
  for (int i = 0; i < 5; ++i) {
    ingresso += " x";
  }
  const Esito esito = esegui(ingresso + " -1 dopo\n", {.comando = disegna("--visite")});
  EXPECT_EQ(esito.errori, "disegnaalbero: '3o': letto 3, saltato 'o'\n"
                          "disegnaalbero: 'abc' saltato: non e' un intero\n"
                          "disegnaalbero: '2O': letto 2, saltato 'O'\n"
                          "disegnaalbero: '4,5': letto 4, saltato ',5'\n"
                          "disegnaalbero: '12.5': letto 12, saltato '.5'\n"
                          "disegnaalbero: '99999999999' saltato: fuori dall'intervallo a 32 bit\n"
                          "disegnaalbero: '1-2x': letti 1 e -2, saltato 'x'\n"
                          "disegnaalbero: $'\\e[31m' saltato: non e' un intero\n"
                          "disegnaalbero: 'x' saltato: non e' un intero\n"
                          "disegnaalbero: 'x' saltato: non e' un intero\n"
                          "disegnaalbero: e altre 3 parole saltate\n");
  const Esito pulito = esegui("50 3 70 2 4 12 -2 7 7 1 -2 -1\n", {.comando = disegna("--visite")});
  EXPECT_EQ(esito.uscita, pulito.uscita);
  EXPECT_EQ(esito.stato, 0);
}

// What the companion writes on a terminal `colonne` wide, reading `file`: its
// standard output is the terminal, whose line ends come as CR LF. A run that fails
// gives its status instead.
std::string suUnTerminaleLargo(unsigned short colonne, const std::string& argomenti,
                               const fs::path& file) {
  const int terminale = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminale < 0 || grantpt(terminale) != 0 || unlockpt(terminale) != 0) {
    return "no pseudo-terminal";
  }
  const winsize finestra{24, colonne, 0, 0};
  ioctl(terminale, TIOCSWINSZ, &finestra);
  const pid_t figlio = fork();
  if (figlio == 0) {
    setsid();
    const int schermo = open(ptsname(terminale), O_RDWR);
    const int ingresso = open(file.c_str(), O_RDONLY);
    dup2(ingresso, STDIN_FILENO);
    dup2(schermo, STDOUT_FILENO);
    const std::string comando = "exec " + disegna(argomenti);
    execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string scritto;
  char blocco[4096];
  for (ssize_t n = 0; (n = read(terminale, blocco, sizeof blocco)) > 0;) {
    scritto.append(blocco, static_cast<std::size_t>(n));
  }
  int stato = 0;
  waitpid(figlio, &stato, 0);
  close(terminale);
  std::erase(scritto, '\r');
  return stato == 0 ? scritto : "exit status " + std::to_string(stato);
}

// A terminal narrower than the narrowest width asked for is taken as that wide: the
// notes under the drawing still wrap at whole words.
TEST_F(Programma, TakesATerminalNoNarrowerThanTheNarrowestWidth) {
  scriviFile(cartella / "valori.txt", "4 2 6 1 3 5 7 -1\n");
  const std::string atteso =
      esegui("4 2 6 1 3 5 7 -1\n", {.comando = disegna("--verticale --ascii --larghezza 12")})
          .uscita;
  for (unsigned short colonne : {1, 11, 12}) {
    EXPECT_EQ(suUnTerminaleLargo(colonne, "--verticale --ascii", cartella / "valori.txt"), atteso)
        << colonne << " columns";
  }
}

struct Valori {
  const char* nome;
  // Feeds both the program, as text, and `Visite`, directly. A -1 among the values would end the
  // program's reading while `Visite` went on, so the two would disagree.
  std::vector<std::int32_t> valori;

  friend void PrintTo(const Valori& v, std::ostream* os) { *os << v.nome; }
};

class VisiteDelCompagno : public Programma, public testing::WithParamInterface<Valori> {};

// After the summary, the whole tree's four visits; pre- and post-order as albero
// writes them for the same input.
TEST_P(VisiteDelCompagno, FollowTheSummaryAsTheirDefinitionsSay) {
  const std::string ingresso = campioni::comeTesto(GetParam().valori, ' ') + "-1\n";
  const Esito esito = esegui(ingresso, {.comando = disegna("--livelli 1 --visite")});
  EXPECT_EQ(esito.stato, 0);
  const modello::Visite attese = modello::visiteDi(GetParam().valori);
  const std::string righe = "\nvisita in preordine: " + attese.preordine +
                            "\nvisita simmetrica: " + attese.simmetrica +
                            "\nvisita in postordine: " + attese.postordine +
                            "\nvisita per livelli: " + attese.perLivelli + '\n';
  ASSERT_GE(esito.uscita.size(), righe.size());
  EXPECT_TRUE(stessoTesto(esito.uscita.substr(esito.uscita.size() - righe.size()), righe));
  const Esito diAlbero = esegui(ingresso, {.comando = comandoNativo(ALBERO_ESEGUIBILE)});
  EXPECT_TRUE(stessoTesto(diAlbero.uscita, atteso(attese.preordine, attese.postordine)));
}

INSTANTIATE_TEST_SUITE_P(
    Alberi, VisiteDelCompagno,
    testing::Values(Valori{"Empty", {}}, Valori{"OneCell", {7}},
                    Valori{"Ascending", {1, 2, 3, 4, 5}}, Valori{"Descending", {5, 4, 3, 2, 1}},
                    Valori{"ZigZag", {1, 9, 2, 8, 3, 7, 4, 6, 5}},
                    Valori{"Perfect", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}},
                    Valori{"WithRepeats", {50, 30, 70, 20, 40, 30, 50}},
                    Valori{"Random", campioni::casuali(2000, -100000, 100000, 31)},
                    Valori{"RandomWithRepeats", campioni::casuali(2000, 0, 99, 32)}),
    [](const testing::TestParamInfo<Valori>& dato) { return dato.param.nome; });

// The tree, and so every byte written, is the same with one thread or fifteen, on
// inputs that take the pool: the roads, the drawings, the summary, the visits, the
// graph.
TEST_F(Programma, WritesTheSameWithAnyNumberOfThreads) {
  const std::string casuali =
      campioni::comeTesto(campioni::casuali(400'000, -1'000'000'000, 1'000'000'000, 41), '\n') +
      "-1\n";
  const std::string crescenti = campioni::comeTesto(campioni::crescenti(300'000)) + "-1\n";
  // Random values give a bushy tree and ascending ones a chain, two very different ways of
  // splitting the work between threads.
  for (const auto& [ingresso, argomenti] :
       {std::pair{casuali, std::string("--strada 20 --visite --livelli 6")},
        std::pair{casuali, std::string("--dot --livelli 3")},
        std::pair{crescenti, std::string("--verticale --livelli 3")}}) {
    const Esito uno = esegui(ingresso, {.comando = disegna(argomenti + " --fili 1")});
    const Esito quindici = esegui(ingresso, {.comando = disegna(argomenti + " --fili 15")});
    EXPECT_EQ(uno.stato, 0) << argomenti << ": " << uno.errori;
    EXPECT_EQ(quindici.stato, 0) << argomenti << ": " << quindici.errori;
    // `EXPECT_EQ` would print both texts in full if they differed, and these hold hundreds of
    // thousands of labels.
    EXPECT_TRUE(stessoTesto(quindici.uscita, uno.uscita)) << argomenti;
  }
}

// The help is what was asked for, whatever else the line says: on standard output,
// with status 0, before any input is read.
TEST_F(Programma, HelpGoesToStandardOutput) {
  for (const char* argomenti : {"--help", "-h", "--ascii --help", "--help --bogus"}) {
    // Standard input is a directory, which cannot be read: a program that tried to read it would
    // end with status 1, as a test further down shows. Status 0 with `--bogus` on the line also
    // shows that help wins over a bad argument.
    const Esito esito = esegui("", {.comando = disegna(argomenti), .daDove = "< ."});
    EXPECT_EQ(esito.stato, 0) << argomenti;
    EXPECT_TRUE(esito.uscita.starts_with("uso: disegnaalbero [--ascii | --dot | --pagina]"))
        << argomenti << ":\n"
        << esito.uscita;
    EXPECT_NE(esito.uscita.find("--livelli N"), std::string::npos) << argomenti;
    EXPECT_EQ(esito.errori, "") << argomenti;
  }
}

// At a terminal a line on standard error says what to type; after Ctrl-D in the
// middle of a typed line, the output starts on a line of its own.
// The input ends at Ctrl-D typed after a value (twice: the first sends the line) or
// on an empty line (once), before anything was typed too. The terminal echoes what
// is typed on its own side, so the drawing begins with a line end only when the
// cursor stands after typed text.
TEST(CompagnoAlTerminale, SaysWhatToTypeAndStartsItsOutputOnANewLine) {
  const std::string fine(1, Interattivo::fineIngresso);
  const std::string disegno = "5\n\u2514\u2500\u2500 sx 3\n";
  for (const auto& [digitato, inizio] :
       {std::pair{"5 3" + fine + fine, "\n" + disegno}, std::pair{"5 3\n" + fine, disegno},
        std::pair{fine, std::string("(albero vuoto)\n")}}) {
    Interattivo programma(ALBERO_DISEGNA, Interattivo::Ingresso::terminale);
    ASSERT_TRUE(programma.avviato());
    const std::string suggerimento =
        "disegnaalbero: scrivi degli interi, poi -1 o Ctrl-D per finire\n";
    EXPECT_EQ(programma.attendi(suggerimento), suggerimento);
    programma.digita(digitato);
    const std::string atteso = suggerimento + inizio;
    // The summary follows the drawing, however it begins.
    EXPECT_EQ(programma.attendi("valori letti: ").substr(0, atteso.size()), atteso);
    EXPECT_TRUE(programma.terminaDaSolo());
  }
}

// Opening a directory succeeds and reading it fails, so the error comes from the read itself.
// Status 1 marks a failed run, against 2 for bad arguments, and standard output stays empty
// because a partial tree would mislead.
TEST_F(Programma, CompanionReportsInputThatCannotBeRead) {
  const Esito esito = esegui("", {.comando = disegna(), .daDove = "< ."});
  EXPECT_EQ(esito.stato, 1);
  EXPECT_EQ(esito.uscita, "");
  EXPECT_EQ(esito.errori, "disegnaalbero: impossibile leggere l'input standard (Is a directory), "
                          "l'albero e' incompleto e non viene disegnato\n");
}

TEST_F(Programma, CompanionReportsOutputThatCannotBeWritten) {
  // On Linux every write to /dev/full fails for lack of space. Output this short may stay in a
  // buffer until the last flush, so that flush has to be checked as well.
  const Esito esito = esegui("5 3 -1", {.comando = disegna(), .uscita = "/dev/full"});
  EXPECT_EQ(esito.stato, 1);
  EXPECT_EQ(esito.errori,
            "disegnaalbero: impossibile scrivere sull'output standard (No space left on device)\n");
}

// `CateneDelCompagno` runs only for the lengths given here; a chain has one level per cell, so
// this one is 200,000 levels deep.
INSTANTIATE_TEST_SUITE_P(Lunghezze, CateneDelCompagno,
                         testing::Values(Catena{"TwoHundredThousand", 200'000}), nomeDellaCatena);

} // namespace

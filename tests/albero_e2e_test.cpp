//===- albero_e2e_test.cpp - The program run end to end, byte for byte ----===//

#include "supporto/campioni.h"
#include "supporto/catene.h"
#include "supporto/modello.h"
#include "supporto/programma.h"
#include "supporto/terminale.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace programma;

struct Caso {
  const char* nome;
  std::string ingresso;
  std::string preordine;
  std::string postordine;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Sessioni : public Programma, public testing::WithParamInterface<Caso> {};

TEST_P(Sessioni, WritesExactlyTheBannerAndTheTwoVisits) {
  const Esito esito = esegui(GetParam().ingresso);
  EXPECT_TRUE(finitaBene(esito.uscita, atteso(GetParam().preordine, GetParam().postordine)));
  EXPECT_EQ(esito.errori, "");
  EXPECT_EQ(esito.stato, 0);
}

// The same on a small stack, the more so for a small input.
TEST_P(Sessioni, WriteTheSameOnASmallStack) {
  if (bersaglio().windows) {
    GTEST_SKIP() << "the stack of a program under Wine is Wine's";
  }
  const Esito normale = esegui(GetParam().ingresso);
  for (const std::string& pila : pileStrette) {
    const Esito piccola = esegui(GetParam().ingresso, {.prima = pila});
    EXPECT_EQ(piccola.uscita, normale.uscita) << pila.substr(0, 20);
    EXPECT_EQ(piccola.stato, 0) << pila.substr(0, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ingressi, Sessioni,
    testing::Values(Caso{"OneLine", "50 30 70 -1\n", "50 30 70 ", "30 70 50 "},
                    Caso{"OnePerLine", "50\n30\n70\n-1\n", "50 30 70 ", "30 70 50 "},
                    Caso{"Balanced", "50 30 70 20 40 60 80 -1\n", "50 30 20 40 70 60 80 ",
                         "20 40 30 60 80 70 50 "},
                    Caso{"OnlyTheEnd", "-1\n", "", ""}, Caso{"NothingAtAll", "", "", ""},
                    Caso{"Repeated", "5 5 3 5 3 -1\n", "5 3 ", "3 5 "},
                    Caso{"OtherNegativesAndZero", "0 -2 -5 -1\n", "0 -2 -5 ", "-5 -2 0 "},
                    Caso{"ValuesAfterTheEndAreNotRead", "1 2 -1 3 4\n", "1 2 ", "2 1 "},
                    Caso{"EndOfInputEndsTheList", "3 1 2", "3 1 2 ", "2 1 3 "},
                    Caso{"UnreadableTokensAreSkipped", "7 abc 3 x4 99999999999 -1\n", "7 3 ",
                         "3 7 "},
                    Caso{"FractionAndGluedEnd", "12.5 9-1 8\n", "12 9 ", "9 12 "},
                    // Windows' text mode would end the input at 0x1A; it is read as bytes.
                    Caso{"ControlZIsAByteLikeAnyOther",
                         "5 \x1a 3 9\x1a"
                         "8 -1\n",
                         "5 3 9 ", "3 9 5 "},
                    Caso{"SignsZerosAndSpaces", "\t+4\r\n007\v\f-0 -1", "4 0 7 ", "0 7 4 "},
                    Caso{"Limits", "2147483647 -2147483648 2147483648 -1",
                         "2147483647 -2147483648 ", "-2147483648 2147483647 "}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

std::vector<std::int32_t> sparsi(std::size_t quanti) {
  return campioni::casuali(quanti, -500'000, 500'000, 21);
}

using campioni::comeTesto;

// The program holds 20 values read ahead; whatever ends the input, and wherever,
// the tree must be the one that inserting them one at a time builds.
struct Confine {
  const char* nome;
  std::size_t valori;
  const char* fine; // what follows the values
  std::size_t dopo; // values after it, which must not count

  friend void PrintTo(const Confine& c, std::ostream* os) { *os << c.nome; }
};

class ConfiniDellAnticipo : public Programma, public testing::WithParamInterface<Confine> {};

TEST_P(ConfiniDellAnticipo, GiveTheTreeOfOneValueAtATime) {
  const std::vector<std::int32_t> valori = sparsi(GetParam().valori + GetParam().dopo);
  const std::vector<std::int32_t> prima(valori.begin(), valori.begin() + GetParam().valori);
  const std::vector<std::int32_t> dopo(valori.begin() + GetParam().valori, valori.end());
  std::vector<std::int32_t> accettati = prima;
  if (std::string(GetParam().fine) == " x ") {
    accettati = valori; // an unreadable token ends nothing
  }
  const modello::Visite attese = modello::visiteDi(accettati);
  const Esito esito = esegui(comeTesto(prima) + GetParam().fine + comeTesto(dopo));
  EXPECT_TRUE(finitaBene(esito.uscita, atteso(attese.preordine, attese.postordine)));
  EXPECT_EQ(esito.stato, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Anticipo, ConfiniDellAnticipo,
    testing::Values(Confine{"OnlyTheRoot", 1, "-1 ", 5},
                    Confine{"EndWithFewerThanHeld", 19, "-1 ", 5},
                    Confine{"EndWithAsManyAsHeld", 20, "-1 ", 5},
                    Confine{"EndAfterTwiceAsManyAsHeld", 40, "-1\n", 50},
                    Confine{"EndOfInputWithAsManyAsHeld", 20, "", 0},
                    Confine{"EndOfInputWithOneMoreThanHeld", 21, "", 0},
                    Confine{"UnreadableTokenAfterAsManyAsHeld", 20, " x ", 21},
                    Confine{"UnreadableTokenAmongTheHeld", 10, " x ", 50},
                    Confine{"LargeTreeWhereTheLookAheadRuns", 200'000, "-1 ", 10}),
    [](const testing::TestParamInfo<Confine>& dato) { return dato.param.nome; });

INSTANTIATE_TEST_SUITE_P(Lunghezze, CateneDiAlbero,
                         testing::Values(Catena{"Three", 3}, Catena{"SixtyThousand", 60'000}),
                         nomeDellaCatena);

// Why the legs skip some tests.
const char* const pausaDiWindows =
    "Windows' pause is its interpreter's own, which no stub replaces";
const char* const guastiSottoValgrind = "valgrind's allocator replaces the failing one preloaded";
const char* const guastiSottoWine = "a library preloaded goes into Wine, not the Windows program";

TEST_F(Programma, PauseRunsOnceAfterBothLines) {
  if (bersaglio().windows) {
    GTEST_SKIP() << pausaDiWindows;
  }
  fs::create_directory(cartella / "stub");
  scriviFile(cartella / "stub" / "pause", "#!/bin/sh\necho PAUSA\n");
  fs::permissions(cartella / "stub" / "pause", fs::perms::owner_all);
  percorso = (cartella / "stub").string() + ":" + percorso;

  const Esito esito = esegui("2 1 -1\n");
  EXPECT_EQ(esito.uscita, atteso("2 1 ", "1 2 ") + "PAUSA\n");
  EXPECT_EQ(esito.stato, 0);
}

const std::string nonStampato = "l'albero e' incompleto e non viene stampato\n";
const std::string memoriaEsaurita = "albero: memoria esaurita, " + nonStampato;

// However a run ends once the banner is out, the pause comes last, after the
// message, so that a console window stays open on it; a run that cannot even
// write the banner has nothing to keep on the screen. The stub pause writes to
// standard error, after whatever the program wrote there.
struct Fine {
  const char* nome;
  std::string ingresso;
  Opzioni opzioni;
  std::string errori; // what the program writes there, before the pause
  int stato;
  bool pausa;

  friend void PrintTo(const Fine& c, std::ostream* os) { *os << c.nome; }
};

class Fini : public Programma, public testing::WithParamInterface<Fine> {};

TEST_P(Fini, EndWithTheirMessageThenThePause) {
  if (bersaglio().windows) {
    GTEST_SKIP() << pausaDiWindows;
  }
  if (sottoValgrind() && GetParam().opzioni.prima.find(conGuasti) != std::string::npos) {
    GTEST_SKIP() << guastiSottoValgrind;
  }
  fs::create_directory(cartella / "stub");
  scriviFile(cartella / "stub" / "pause", "#!/bin/sh\necho PAUSA >&2\n");
  fs::permissions(cartella / "stub" / "pause", fs::perms::owner_all);
  percorso = (cartella / "stub").string() + ":" + percorso;

  const Esito esito = esegui(GetParam().ingresso, GetParam().opzioni);
  EXPECT_EQ(esito.errori, GetParam().errori + (GetParam().pausa ? "PAUSA\n" : ""));
  EXPECT_EQ(esito.stato, GetParam().stato);
  if (GetParam().stato != 0) {
    EXPECT_EQ(esito.uscita.find("VISITA"), std::string::npos) << "visits of a failed run";
  }
}

std::vector<Fine> fini() {
  std::vector<Fine> casi{
      {"Success", "2 1 -1\n", {}, "", 0, true},
      {"InputThatCannotBeRead",
       "",
       {.daDove = "< ."},
       "albero: impossibile leggere l'input standard (Is a directory), " + nonStampato,
       1,
       true},
      {"OutputThatCannotBeWritten",
       "50 30 70 -1\n",
       {.uscita = "/dev/full"},
       "albero: impossibile scrivere sull'output standard (No space left on device)\n",
       1,
       true}};
#ifndef ALBERO_SANITIZE // the sanitizers' runtime must be loaded before any other
  casi.push_back({"NoMemoryForTheCells",
                  "2 1 -1\n",
                  {.prima = conGuasti + "ALBERO_MAPPA_MASSIMA=1"},
                  memoriaEsaurita,
                  1,
                  true});
  // Not even the exception that would report it: the run ends through the
  // runtime's termination, still with the message and the pause.
  casi.push_back({"NoMemoryEvenForTheException",
                  "2 1 -1\n",
                  {.prima = conGuasti + "ALBERO_MAPPA_MASSIMA=1 ALBERO_ECCEZIONI_NEGATE=1"},
                  memoriaEsaurita,
                  1,
                  true});
  casi.push_back({"NoMemoryForTheBanner",
                  "2 1 -1\n",
                  {.prima = conGuasti + "ALBERO_MALLOC_NEGATO=1"},
                  memoriaEsaurita,
                  1,
                  false});
#endif
  return casi;
}

INSTANTIATE_TEST_SUITE_P(Corse, Fini, testing::ValuesIn(fini()),
                         [](const testing::TestParamInfo<Fine>& dato) { return dato.param.nome; });

// Where the shell would look for "pause": an empty entry of the search path is the
// current folder, and with no PATH at all the system's default path is searched.
TEST_F(Programma, PauseIsLookedForWhereTheShellLooks) {
  if (bersaglio().windows) {
    GTEST_SKIP() << pausaDiWindows;
  }
  scriviFile(cartella / "pause", "#!/bin/sh\necho PAUSA\n");
  fs::permissions(cartella / "pause", fs::perms::owner_all);
  const std::string senzaPausa = percorso;
  for (const std::string& vuota :
       {senzaPausa + ":", ":" + senzaPausa, senzaPausa + "::" + senzaPausa}) {
    percorso = vuota;
    const Esito esito = esegui("2 1 -1\n");
    EXPECT_EQ(esito.uscita, atteso("2 1 ", "1 2 ") + "PAUSA\n") << "PATH=" << vuota;
    EXPECT_EQ(esito.stato, 0) << "PATH=" << vuota;
  }
  const Esito senza =
      esegui("2 1 -1\n", {.comando = "/usr/bin/env -u PATH " + bersaglio().comando});
  EXPECT_EQ(senza.uscita, atteso("2 1 ", "1 2 "));
  EXPECT_EQ(senza.errori, "");
  EXPECT_EQ(senza.stato, 0);
}

// Standard input that cannot be read ends the run with a message and no visits,
// whatever values came before: the list would be incomplete.
struct IngressoIlleggibile {
  const char* nome;
  const char* daDove;     // the shell's redirection of standard input
  const char* motivo;     // the system's reason, as a POSIX host gives it
  const char* motivoWine; // and as Wine gives it for Windows' own calls

  friend void PrintTo(const IngressoIlleggibile& c, std::ostream* os) { *os << c.nome; }
};

class IngressiIlleggibili : public Programma,
                            public testing::WithParamInterface<IngressoIlleggibile> {};

TEST_P(IngressiIlleggibili, EndWithAMessageAndNoVisits) {
  const Esito esito = esegui("", {.daDove = GetParam().daDove});
  EXPECT_EQ(esito.stato, 1);
  // Windows' own pause follows the banner, so that the console stays open.
  EXPECT_EQ(esito.uscita.substr(0, intestazione.size()), intestazione);
  EXPECT_EQ(esito.uscita.substr(intestazione.size()).starts_with("Press any key"),
            bersaglio().windows)
      << esito.uscita;
  const std::string inizio = "albero: impossibile leggere l'input standard (";
  const std::string fine = "), l'albero e' incompleto e non viene stampato\n";
  EXPECT_EQ(
      esito.errori,
      righe(inizio + (bersaglio().windows ? GetParam().motivoWine : GetParam().motivo) + fine));
}

INSTANTIATE_TEST_SUITE_P(
    Letture, IngressiIlleggibili,
    testing::Values(IngressoIlleggibile{"Directory", "< .", "Is a directory", "Invalid function"},
                    IngressoIlleggibile{"Closed", "<&-", "Bad file descriptor", "Invalid function"},
                    IngressoIlleggibile{"WriteOnly", "0> scritto", "Bad file descriptor",
                                        "Invalid handle"}),
    [](const testing::TestParamInfo<IngressoIlleggibile>& dato) { return dato.param.nome; });

// A pipe whose reader has gone, with SIGPIPE ignored: every write fails, and the
// message gives the system's reason (on Windows its own, not the C runtime's
// nearest errno, which for a pipe is "Invalid argument").
class UscitaChiusa : public Programma {};

TEST_F(UscitaChiusa, IsToldWithTheSystemsReason) {
  scriviFile(cartella / "ingresso", "50 30 70 -1\n");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  close(tubo[0]);
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    signal(SIGPIPE, SIG_IGN);
    dup2(tubo[1], STDOUT_FILENO);
    const std::string comando =
        "cd '" + cartella.string() + "' && exec " + bersaglio().comando + " < ingresso 2> errori";
    execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(tubo[1]);
  int stato = 0;
  ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
  ASSERT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 1);
  EXPECT_EQ(leggiFile(cartella / "errori"),
            righe(std::string("albero: impossibile scrivere sull'output standard (") +
                  (bersaglio().windows ? "Pipe not connected" : "Broken pipe") + ")\n"));
}

#ifndef ALBERO_SANITIZE // the sanitizers need a large address space
TEST_F(Programma, NoMemoryEndsWithAMessageAndNoVisits) {
  if (sottoValgrind() || bersaglio().windows) {
    GTEST_SKIP() << "valgrind and Wine need more address space than the limit";
  }
  std::string ingresso;
  for (unsigned i = 1; i <= 500'000; ++i) {
    ingresso += std::to_string(i * 2654435761U % 2147483648U) + ' ';
  }
  const Esito esito = esegui(ingresso + "-1\n", {.prima = "ulimit -v 16000 &&"});
  EXPECT_EQ(esito.stato, 1);
  EXPECT_EQ(esito.errori, memoriaEsaurita);
  EXPECT_EQ(esito.uscita, intestazione);
}

// Enough values for two blocks of cells.
const std::string tremilaValori = comeTesto(sparsi(3'000)) + "-1\n";

// A block too large for what the host has left is replaced by smaller ones.
TEST_F(Programma, SmallerBlocksWhenALargeOneCannotBeMapped) {
  if (sottoValgrind() || bersaglio().windows) {
    GTEST_SKIP() << (bersaglio().windows ? guastiSottoWine : guastiSottoValgrind);
  }
  const modello::Visite attese = modello::visiteDi(sparsi(3'000));
  const Esito esito = esegui(tremilaValori, {.prima = conGuasti + "ALBERO_MAPPA_MASSIMA=65536"});
  EXPECT_EQ(esito.stato, 0);
  EXPECT_TRUE(stessoTesto(esito.uscita, atteso(attese.preordine, attese.postordine)));
}
#endif

// The native program at a pipe or a terminal, as a user who types sees it.
class ProgrammaAlTerminale : public testing::Test {
protected:
  void SetUp() override {
    if (bersaglio().windows) {
      GTEST_SKIP() << "Interattivo runs the native program only";
    }
  }
};

TEST_F(ProgrammaAlTerminale, AnswersAsSoonAsTheEndIsTypedAndExitsWithInputOpen) {
  Interattivo programma(ALBERO_ESEGUIBILE, Interattivo::Ingresso::tubo);
  ASSERT_TRUE(programma.avviato());
  EXPECT_EQ(programma.attendi(intestazione), intestazione);
  programma.digita("50 30\n");
  programma.digita("70 -1\n");
  EXPECT_EQ(programma.attendi("POSTVISITA: 30 70 50 \n"), atteso("50 30 70 ", "30 70 50 "));
  EXPECT_TRUE(programma.terminaDaSolo());
}

// Non-blocking pipes, momentarily empty while the user pauses and full while the
// visits are written faster than they are read, are waited on: the values already
// read are not lost, nor is any output.
TEST_F(ProgrammaAlTerminale, WaitsOnNonBlockingPipes) {
  Interattivo programma(ALBERO_ESEGUIBILE, Interattivo::Ingresso::tubo, true);
  ASSERT_TRUE(programma.avviato());
  EXPECT_EQ(programma.attendi(intestazione), intestazione);
  const std::vector<std::int32_t> valori = campioni::casuali(30'000, 0, 1'000'000, 3);
  programma.digita(comeTesto(valori));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  programma.digita("-1\n");
  const modello::Visite attese = modello::visiteDi(valori);
  const std::string tutto = atteso(attese.preordine, attese.postordine);
  EXPECT_TRUE(stessoTesto(programma.attendi(tutto), tutto));
  EXPECT_TRUE(programma.terminaDaSolo());
}

// After "5 3" without Enter, the first Ctrl-D sends the line and the second ends the
// input, where a `std::cin >> int` loop stops too; a third would never come.
TEST_F(ProgrammaAlTerminale, CtrlDTwiceAfterAValueEndsTheInput) {
  Interattivo programma(ALBERO_ESEGUIBILE, Interattivo::Ingresso::terminale);
  ASSERT_TRUE(programma.avviato());
  EXPECT_EQ(programma.attendi(intestazione), intestazione);
  programma.digita(std::string("5 3") + Interattivo::fineIngresso + Interattivo::fineIngresso);
  EXPECT_EQ(programma.attendi("POSTVISITA: 3 5 \n"), atteso("5 3 ", "3 5 "));
  EXPECT_TRUE(programma.terminaDaSolo());
}

} // namespace

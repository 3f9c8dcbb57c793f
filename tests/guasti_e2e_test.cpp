//===- guasti_e2e_test.cpp - Both programs where the host fails them ------===//
//
// Memory that runs out from the first instruction on, a limit on the address space
// anywhere across start-up, an allocation failing while unreadable input is being
// reported, a start with no arguments at all: each run ends with one whole message
// and status 1, or runs as usual; never with a signal or a message cut in two.
//
//===----------------------------------------------------------------------===//

#include "supporto/campioni.h"
#include "supporto/parti.h"
#include "supporto/programma.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace {

using namespace programma;

struct Bersaglio {
  const char* nome;
  std::string eseguibile;
  std::string programma;     // the name its messages start with
  std::string conseguenza;   // what its messages end with
  std::string uscitaNormale; // what the run on "2 1 -1" writes when nothing fails

  std::string memoria() const { return programma + ": memoria esaurita, " + conseguenza + "\n"; }
  std::string lettura(const std::string& motivo) const {
    return programma + ": impossibile leggere l'input standard (" + motivo + "), " + conseguenza +
           "\n";
  }
  std::vector<parti::Parte> parti() const {
    return programma == "albero" ? parti::partiDiAlbero(uscitaNormale)
                                 : parti::partiDelCompagno(uscitaNormale, false);
  }
  friend void PrintTo(const Bersaglio& b, std::ostream* os) { *os << b.nome; }
};

const Bersaglio albero{"Albero", ALBERO_ESEGUIBILE, "albero",
                       "l'albero e' incompleto e non viene stampato", atteso("2 1 ", "1 2 ")};
const Bersaglio disegna{"Disegnaalbero", ALBERO_DISEGNA, "disegnaalbero",
                        "l'albero e' incompleto e non viene disegnato",
                        "2\n\u2514\u2500\u2500 sx 1\n" + riepilogo(2, 2, 2, 1, "1,50", 2) +
                            forma({1, 2, 2, 2, true, true, false, false, {1, 1}})};

class Guasti : public Programma, public testing::WithParamInterface<Bersaglio> {
protected:
  std::string comando() const { return comandoNativo(GetParam().eseguibile); }

  Esito conLimite(unsigned long kib) {
    return esegui("2 1 -1\n",
                  {.comando = comando(), .prima = "ulimit -v " + std::to_string(kib) + " &&"});
  }
};

// The sanitizers' runtimes must be loaded first and need a large address space of
// their own, so their builds leave out the runs that preload an allocator or limit
// the address space.
#ifndef ALBERO_SANITIZE
// The preloaded allocator refuses every malloc from the first, the C++ runtime's
// own included: not even a std::bad_alloc can be thrown.
TEST_P(Guasti, NoMemoryFromTheFirstAllocation) {
  const Esito esito =
      esegui("2 1 -1\n", {.comando = comando(),
                          .prima = "LD_PRELOAD='" ALBERO_GUASTI "' ALBERO_MALLOC_NEGATO=1"});
  EXPECT_EQ(esito.errori, GetParam().memoria());
  EXPECT_EQ(esito.uscita, "");
  EXPECT_EQ(esito.stato, 1);
}

// Below some limit the loader cannot even map the program (status 127, its own
// message); above it the program starts, and whatever it cannot allocate must end
// it with messages that name what is missing, the rest of the output whole. The
// sweep covers the last MiB below the smallest limit at which the run succeeds, in
// steps of 8 KiB.
TEST_P(Guasti, AnyAddressSpaceLimitAcrossStartUp) {
  unsigned long basso = 1024;
  unsigned long alto = 1UL << 20U;
  ASSERT_EQ(conLimite(alto).stato, 0);
  while (alto - basso > 8) {
    const unsigned long mezzo = (basso + alto) / 2;
    (conLimite(mezzo).stato == 0 ? alto : basso) = mezzo;
  }
  int messaggi = 0;
  for (unsigned long kib = alto > 1024 ? alto - 1024 : 0; kib <= alto; kib += 8) {
    const Esito esito = conLimite(kib);
    if (esito.stato == 127 && !esito.errori.starts_with(GetParam().programma + ":")) {
      continue; // the loader's own failure, before the program runs
    }
    if (esito.stato == 0) {
      EXPECT_EQ(esito.uscita, GetParam().uscitaNormale) << kib << " KiB";
      continue;
    }
    EXPECT_EQ(esito.stato, 1) << kib << " KiB: " << esito.errori;
    ++messaggi;
    if (esito.errori == GetParam().memoria()) {
      continue; // no tree: nothing of it, whatever came before
    }
    std::vector<std::string> nominate;
    const std::vector<std::string> dette = parti::mancanti(esito.errori, GetParam().programma);
    EXPECT_EQ(esito.uscita, parti::senzaLeMancanti(GetParam().parti(), dette, nominate))
        << kib << " KiB";
    EXPECT_EQ(dette, nominate) << kib << " KiB";
  }
  EXPECT_GT(messaggi, 0) << "no limit in the sweep reached the program's own failure";
}

// The lowest limits the kernel lets a program start under, as far as a limit of the
// address space (ulimit -v) or of the data segment (ulimit -d) goes: nothing of the
// program's own may be so large there that the kernel cannot map it and ends it by
// a signal; the loader's message, the program's or a whole run are all right.
TEST_P(Guasti, NoSignalUnderAnySmallLimit) {
  for (const char* limite : {"-v", "-d"}) {
    // Below where even a program of no size of its own starts, the kernel's signal is
    // anyone's.
    unsigned long da = 64;
    const auto parte = [&](unsigned long kib) {
      return esegui("",
                    {.comando = "/bin/true",
                     .prima = std::string("ulimit ") + limite + " " + std::to_string(kib) + " &&"})
                 .stato == 0;
    };
    while (!parte(da) && da < 8192) {
      da += 64;
    }
    for (unsigned long kib = da; kib <= 8192; kib += 64) {
      const Esito esito = esegui("2 1 -1\n", {.comando = comando(),
                                              .prima = std::string("ulimit ") + limite + " " +
                                                       std::to_string(kib) + " &&"});
      ASSERT_NE(esito.stato, -1) << "ulimit " << limite << " " << kib << ": ended by a signal";
      if (esito.stato == 0) {
        EXPECT_EQ(esito.uscita, GetParam().uscitaNormale) << limite << " " << kib;
      } else if (esito.stato == 1) {
        EXPECT_TRUE(esito.errori.starts_with(GetParam().programma + ": memoria esaurita, "))
            << limite << " " << kib << ": " << esito.errori;
      } else {
        EXPECT_EQ(esito.stato, 127) << limite << " " << kib << ": " << esito.errori;
      }
    }
  }
}

// Standard input that cannot be read, and every allocation failing in turn: the
// memory message whole, or the read message whole with its reason; never the two
// mixed, nor the read message standing in for a memory failure without a reason.
TEST_P(Guasti, EveryAllocationThatFailsWhileReportingUnreadableInput) {
  for (const char* daDove : {"<&-", "< ."}) {
    const std::vector<Esito> esiti = conOgniGuasto("", {.comando = comando(), .daDove = daDove});
    ASSERT_GE(esiti.size(), 2U) << daDove;
    for (std::size_t k = 0; k < esiti.size(); ++k) {
      const Esito& esito = esiti[k];
      EXPECT_EQ(esito.stato, 1) << daDove << ", allocation " << k + 1;
      if (esito.errori == GetParam().memoria()) {
        continue;
      }
      const std::string motivo =
          std::string(daDove) == "< ." ? "Is a directory" : "Bad file descriptor";
      EXPECT_EQ(esito.errori, GetParam().lettura(motivo)) << daDove << ", allocation " << k + 1;
    }
  }
}

#endif // ALBERO_SANITIZE

// execve allows an empty argument vector, so that even the program's name is
// missing; some kernels give the program an empty name instead. Either way it runs
// as with no arguments.
TEST_P(Guasti, StartedWithNoArgumentsAtAll) {
  scriviFile(cartella / "ingresso", "2 1 -1\n");
  const std::string& eseguibile = GetParam().eseguibile;
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    const std::string ingresso = (cartella / "ingresso").string();
    const std::string uscita = (cartella / "uscita").string();
    if (freopen(ingresso.c_str(), "r", stdin) == nullptr ||
        freopen(uscita.c_str(), "w", stdout) == nullptr) {
      _exit(126);
    }
    char* const nessuno[] = {nullptr};
    execve(eseguibile.c_str(), nessuno, environ);
    _exit(127);
  }
  int stato = 0;
  ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
  ASSERT_TRUE(WIFEXITED(stato)) << "ended by signal " << WTERMSIG(stato);
  EXPECT_EQ(WEXITSTATUS(stato), 0);
  EXPECT_EQ(leggiFile(cartella / "uscita"), GetParam().uscitaNormale);
}

INSTANTIATE_TEST_SUITE_P(Programmi, Guasti, testing::Values(albero, disegna),
                         [](const testing::TestParamInfo<Bersaglio>& dato) {
                           return dato.param.nome;
                         });

// Two faults at once: standard input failing (EIO) after some bytes, or standard
// output failing, while every allocation from the k-th on fails too, for each k in
// turn. Each run ends with status 1 and no signal, its messages true: the read's or
// the write's own reason, the tree said incomplete only when it is, and the pause
// after any failure once albero's banner is out. A run whose output fails says what
// the same run says with a working output, then why the write failed.
struct Insieme {
  const char* nome;
  const Bersaglio* bersaglio;
  std::string argomenti;
  std::string (*ingresso)();
  std::string guasto;      // the variables that set the fault that comes with memory's
  std::string uscita = ""; // where standard output goes, when not to "uscita"
  std::string motivo = ""; // the reason a write gives, for a fault of the output
  friend void PrintTo(const Insieme& c, std::ostream* os) { *os << c.nome; }
};

std::string pochi() { return "50 30 70 20 40 -1\n"; }
// More than one of the readers' blocks, so that a read fails while the companion's
// pool parses the block before.
std::string molti() {
  static const std::string testo = campioni::comeTesto(campioni::casuali(2'000'000, 0, 1 << 30, 5));
  return testo;
}

// A run's messages, and whether the stub pause came after them.
struct Detti {
  std::string messaggi;
  bool pausa = false;
};

Detti detti(const Esito& esito) {
  const std::string pausa = "PAUSA\n";
  if (!esito.errori.ends_with(pausa)) {
    return {esito.errori};
  }
  return {esito.errori.substr(0, esito.errori.size() - pausa.size()), true};
}

class GuastiInsieme : public Programma, public testing::WithParamInterface<Insieme> {
protected:
  void SetUp() override {
    Programma::SetUp();
    fs::create_directory(cartella / "stub");
    scriviFile(cartella / "stub" / "pause", "#!/bin/sh\necho PAUSA >&2\n");
    fs::permissions(cartella / "stub" / "pause", fs::perms::owner_all);
    percorso = (cartella / "stub").string() + ":" + percorso;
  }

  // The run with allocations failing from the k-th (none when k is 0), with the
  // case's other fault or without it. The sanitizers' runtime lets the fault library
  // come before it when told, and the library forwards to it.
  Esito corsa(unsigned long k, bool colGuasto) {
    const Insieme& caso = GetParam();
    Opzioni opzioni{.comando = comandoNativo(caso.bersaglio->eseguibile, caso.argomenti),
                    .prima = "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" ALBERO_GUASTI
                             "' ALBERO_CONTEGGIO=conteggio ALBERO_GUASTO_DA=" +
                             std::to_string(k) + (colGuasto ? " " + caso.guasto : "")};
    if (colGuasto && !caso.uscita.empty()) {
      opzioni.uscita = caso.uscita;
    }
    return esegui(caso.ingresso(), opzioni);
  }
};

TEST_P(GuastiInsieme, EndWithTheTrueReasonsAndNoSignal) {
  const Insieme& caso = GetParam();
  const Bersaglio& b = *caso.bersaglio;
  const std::string banner = &b == &albero ? intestazione : "";
  corsa(0, true);
  const unsigned long allocazioni = std::stoul(leggiFile(cartella / "conteggio"));
  for (unsigned long k = 1; k <= allocazioni + 1; ++k) {
    const Esito esito = corsa(k, true);
    ASSERT_NE(esito.stato, -1) << "allocation " << k << ": ended by a signal";
    EXPECT_EQ(esito.stato, 1) << "allocation " << k;
    const Detti detto = detti(esito);
    if (caso.motivo.empty()) {
      // Input that fails: never a tree, so at most albero's banner, and either
      // failure told, whichever came first.
      EXPECT_TRUE(esito.uscita.empty() || esito.uscita == banner) << "allocation " << k;
      EXPECT_TRUE(detto.messaggi == b.memoria() ||
                  detto.messaggi == b.lettura("Input/output error"))
          << "allocation " << k << ": " << detto.messaggi;
      EXPECT_EQ(detto.pausa, !banner.empty() && esito.uscita == banner) << "allocation " << k;
      continue;
    }
    const Esito buono = corsa(k, false);
    const Detti atteso = detti(buono);
    const std::string scrittura =
        buono.uscita.empty()
            ? ""
            : b.programma + ": impossibile scrivere sull'output standard (" + caso.motivo + ")\n";
    EXPECT_EQ(detto.messaggi, atteso.messaggi + scrittura) << "allocation " << k;
    EXPECT_EQ(detto.pausa, atteso.pausa) << "allocation " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Corse, GuastiInsieme,
    testing::Values(
        Insieme{"AlberoReadAtOnce", &albero, "", pochi, "ALBERO_LETTURA_GUASTA=0"},
        Insieme{"AlberoReadMidway", &albero, "", molti, "ALBERO_LETTURA_GUASTA=3000000"},
        Insieme{"CompanionReadAtOnce", &disegna, "--fili 16", pochi, "ALBERO_LETTURA_GUASTA=0"},
        Insieme{"CompanionReadOneThread", &disegna, "--fili 1", molti,
                "ALBERO_LETTURA_GUASTA=4194304"},
        Insieme{"CompanionReadWhileThePoolParses", &disegna, "--fili 16", molti,
                "ALBERO_LETTURA_GUASTA=4194304"},
        Insieme{"AlberoFull", &albero, "", pochi, "", "/dev/full", "No space left on device"},
        Insieme{"AlberoClosed", &albero, "", pochi, "", "uscita 1>&-", "Bad file descriptor"},
        Insieme{"AlberoBrokenPipe", &albero, "", pochi, "ALBERO_SCRITTURA_GUASTA=32", "",
                "Broken pipe"},
        Insieme{"CompanionFull", &disegna, "--visite --fili 16", pochi, "", "/dev/full",
                "No space left on device"},
        Insieme{"CompanionClosed", &disegna, "--strada --verticale --fili 1", pochi, "",
                "uscita 1>&-", "Bad file descriptor"},
        Insieme{"CompanionBrokenPipe", &disegna, "--pagina", pochi, "ALBERO_SCRITTURA_GUASTA=32",
                "", "Broken pipe"}),
    [](const testing::TestParamInfo<Insieme>& dato) { return dato.param.nome; });

} // namespace

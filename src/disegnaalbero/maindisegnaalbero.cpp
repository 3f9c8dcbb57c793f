//===- maindisegnaalbero.cpp - The companion run: read integers, draw and measure the tree -===//
//
// Reads standard input as albero does (the same reader, up to -1 or the end of the
// input), builds the same binary search tree, and writes a drawing of it and a
// summary of its shape: the height beside that of a balanced tree shows a chain for
// what it is. For study: --strada, before the drawing, the road each of the first
// values took from the root; --verticale, the drawing top down as in a textbook;
// --visite, the tree's four visits after the summary; --pagina, instead of all
// that, one HTML page that shows the tree grow value by value. It writes nothing
// before the input ends, so it builds the tree in linear time rather than by one
// descent per value; albero keeps its own road. Reading and building run on a pool
// of threads, as many as --fili says or the processors (at most 16), which ends
// before anything is written; the output is the same with any number.
//
//   disegnaalbero [--ascii | --dot | --pagina] [--livelli N] [--strada [N]]
//                 [--verticale [--larghezza N]] [--visite] [--fili N] [FILE]
//
// It reads FILE when one is named, else standard input, and says on standard error
// which words of it were skipped as no integer. --help or --version, anywhere,
// writes the help or the version on standard output; bad arguments get a line that
// says what is wrong and the usage lines on standard error, with status 2; a file
// that cannot be opened, and memory, read and write failures as in albero, status 1.
//
//===----------------------------------------------------------------------===//

#include "comune/avvisi.h"
#include "comune/citazione.h"
#include "comune/flussistandard.h"
#include "comune/testocomposto.h"
#include "dirama.h"
#include "disegnaalbero/costruzionedirama.h"
#include "disegnaalbero/disegnodirama.h"
#include "disegnaalbero/fili.h"
#include "disegnaalbero/lettoreparallelo.h"
#include "disegnaalbero/opzionidisegno.h"
#include "disegnaalbero/paginadirama.h"
#include "disegnaalbero/stradedirama.h"
#include "disegnaalbero/verticaledirama.h"
#include "disegnaalbero/visitedirama.h"
#include "piattaforma/piattaforma.h"
#include "serviziodirama.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <iostream>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace disegnaalbero {
namespace {

constexpr std::string_view programma = "disegnaalbero";
constexpr std::string_view nonDisegnato = "l'albero e' incompleto e non viene disegnato";
constexpr int statoUso = 2;

// At a terminal the program would otherwise wait in silence: one line on standard
// error tells the user what to type and how to end.
void suggerisciAlTerminale() {
  if (piattaforma::ingressoDaTerminale()) {
    const std::string_view tasti = piattaforma::tastiFineIngresso();
    comune::avvisi::scrivi("disegnaalbero: scrivi degli interi, poi -1 o ");
    comune::avvisi::scrivi(tasti);
    comune::avvisi::scrivi(" per finire\n");
  }
}

// Input ended at a terminal in the middle of a typed line (Ctrl-D after "5 3"):
// the cursor still stands after the text, so a line end keeps the drawing's first
// label from reading as part of it.
void vaiACapoAlTerminale(const disegnaalbero::LettoreParallelo& ingresso) {
  if (piattaforma::ingressoDaTerminale() && !ingresso.finisceACapo()) {
    comune::avvisi::scrivi("\n");
  }
}

// The width for --verticale: the one asked for, or the terminal's, no narrower than
// any asked for can be, or 80.
std::size_t larghezza(const Richiesta& richiesta) {
  constexpr std::size_t predefinita = 80;
  const std::size_t terminale = piattaforma::colonneTerminale();
  return richiesta.larghezza.value_or(
      terminale > 0 ? std::max(terminale, Richiesta::larghezzaMinima) : predefinita);
}

// A drawing top down can be very large (a long chain in a wide drawing): before it
// is written, the user is told what it will take, and how to ask for less.
void avvisaSeGrande(const DisegnoVerticale& disegno) {
  constexpr std::uint64_t megabyte = 1'000'000;
  const std::uint64_t byte = disegno.byte();
  if (byte > Richiesta::verticaleGrande) {
    comune::testocomposto::Testo<256> riga;
    riga << programma << ": il disegno dall'alto di " << disegno.disegnati()
         << " livelli e' di circa " << static_cast<std::size_t>(byte / megabyte)
         << " MB; --livelli N ne disegna al piu' N";
    riga.finisciRiga();
    comune::avvisi::scrivi(riga.testo());
  }
}

// The output is made of parts, each written whole or not at all: a part takes all
// the memory it needs before its first byte goes out (the small ones are composed
// first), so that memory running out leaves the other parts as they are and the
// message names the part that is missing. `nonScritta` says so. Returns whether the
// part was written, as far as memory goes; a failed write is the stream's to tell.
template <class Scrivi>
bool scriviParte(comune::UscitaStandard& uscita, std::string_view nonScritta, Scrivi scrivi) {
  std::cout.flush(); // nothing of the parts before stays to be dropped with this one
  const comune::avvisi::AllaMemoriaEsaurita senzaMemoria({programma, nonScritta});
  try {
    scrivi(std::cout);
    return true;
  } catch (const std::bad_alloc&) {
    uscita.scarta();
    comune::avvisi::memoriaEsaurita(programma, nonScritta);
    return false;
  }
}

// A part small enough to be composed whole before it is written.
template <class Componi>
bool scriviComposta(comune::UscitaStandard& uscita, std::string_view nonScritta, Componi componi) {
  return scriviParte(uscita, nonScritta, [&](std::ostream& os) {
    // On the free store: the parts' streams, inlined together, would make a frame
    // larger than the programs allow.
    const auto testo = std::make_unique<std::ostringstream>();
    testo->exceptions(std::ios::badbit); // a stream would swallow the std::bad_alloc
    componi(*testo);
    os << testo->view();
  });
}

// One visit's line: its title, the labels that `visita` writes to standard output,
// its end.
template <class Visita>
bool scriviVisita(comune::UscitaStandard& uscita, std::string_view titolo,
                  std::string_view nonScritta, Visita visita) {
  return scriviParte(uscita, nonScritta, [&](std::ostream& os) {
    os << titolo;
    visita();
    os << '\n';
  });
}

// The four visits, one a line, each label followed by a space as albero writes them:
// pre- and post-order by albero's own visits.
bool scriviVisite(comune::UscitaStandard& uscita, const Dirama& T, std::uint64_t celle) {
  bool scritte =
      scriviVisita(uscita, "\nvisita in preordine: ", "la visita in preordine non viene scritta",
                   [&] { previsita(T.binRadice(), T); });
  scritte &= scriviVisita(uscita, "visita simmetrica: ", "la visita simmetrica non viene scritta",
                          [&] { visitaSimmetrica(T, std::cout); });
  scritte &=
      scriviVisita(uscita, "visita in postordine: ", "la visita in postordine non viene scritta",
                   [&] { postvisita(T.binRadice(), T); });
  scritte &= scriviVisita(uscita, "visita per livelli: ", "la visita per livelli non viene scritta",
                          [&] { visitaPerLivelli(T, celle, std::cout); });
  return scritte;
}

// The text output: the roads, the drawing, the summary, the visits.
bool scriviTesto(comune::UscitaStandard& uscita, const Dirama& T, const Misure& misure,
                 const std::vector<tipoelem>& primi, const Richiesta& richiesta) {
  bool scritto = true;
  if (!primi.empty()) {
    scritto &= scriviComposta(uscita, "le strade non vengono scritte", [&](std::ostream& os) {
      scriviStrade(T, primi, misure.riepilogo.letti, os);
      os << '\n';
    });
  }
  scritto &= scriviParte(uscita, "il disegno non viene scritto", [&](std::ostream& os) {
    if (richiesta.verticale) {
      const DisegnoVerticale disegno(T, misure, richiesta.livelli, larghezza(richiesta),
                                     richiesta.tratto);
      avvisaSeGrande(disegno);
      disegno.scrivi(os);
    } else {
      disegnaTesto(T, misure, richiesta.livelli, richiesta.tratto, os);
    }
  });
  scritto &= scriviComposta(uscita, "il riepilogo non viene scritto", [&](std::ostream& os) {
    os << '\n';
    scriviRiepilogo(misure.riepilogo, richiesta.tratto, os);
  });
  if (richiesta.visite) {
    scritto &= scriviVisite(uscita, T, misure.riepilogo.celle);
  }
  return scritto;
}

// The threads for --fili, or as many as the processors, up to the most allowed.
unsigned fili(const Richiesta& richiesta) {
  return static_cast<unsigned>(richiesta.fili.value_or(
      std::min<std::size_t>(piattaforma::processori(), Richiesta::filiMassimi)));
}

// What is read: standard input, or the file it stands for, whose name is said in
// the messages.
struct Ingresso {
  comune::IngressoStandard& flusso;
  std::string_view nome; // quoted, or comune::avvisi::ingressoStandard
};

// What reading leaves beside the tree: the values whose roads are written, kept as
// read (the construction drops repeats), their first arrivals for the page, and how
// many words were skipped.
struct Letto {
  std::vector<tipoelem> primi;
  ArriviLetti arrivi;
  std::uint64_t saltate = 0;
};

// Reads the values into `valori`, each given to it by `aggiungi`, and the first
// `quanti` of them, as read, into `primi`, and says which words it skipped; false,
// after the message, when the input could not be read.
template <void (ValoriLetti::*aggiungi)(tipoelem)>
bool leggi(std::size_t quanti, const Ingresso& da, disegnaalbero::Fili& pool, ValoriLetti& valori,
           Letto& letto) {
  std::vector<tipoelem>& primi = letto.primi;
  disegnaalbero::LettoreParallelo ingresso(da.flusso, pool);
  ingresso.leggiLista([&](std::span<const tipoelem> letti) {
    const std::size_t nuoviPrimi = std::min(letti.size(), quanti - primi.size());
    primi.insert(primi.end(), letti.begin(),
                 letti.begin() + static_cast<std::ptrdiff_t>(nuoviPrimi));
    for (const tipoelem valore : letti) {
      (valori.*aggiungi)(valore);
    }
  });
  if (!ingresso.guasto()) {
    vaiACapoAlTerminale(ingresso);
  }
  comune::avvisi::paroleSaltate(programma, ingresso.saltate());
  letto.saltate = ingresso.saltate().quante();
  if (ingresso.guasto()) {
    comune::avvisi::letturaFallita(programma, ingresso.guasto(), nonDisegnato, da.nome);
    return false;
  }
  return true;
}

// Reads the values and builds their tree in `T`, with what reading leaves beside it
// in `letto`; false, after the message, when the input could not be read. The pool
// ends here, before anything is written.
bool costruisci(const Richiesta& richiesta, const Ingresso& da, Dirama& T, Misure& misure,
                Letto& letto) {
  disegnaalbero::Fili pool(fili(richiesta));
  ValoriLetti valori(richiesta.pagina);
  const bool riuscito =
      richiesta.pagina ? leggi<&ValoriLetti::aggiungiConPosizione>(richiesta.stradeDellaPagina(),
                                                                   da, pool, valori, letto)
                       : leggi<&ValoriLetti::aggiungi>(richiesta.strade, da, pool, valori, letto);
  if (!riuscito) {
    return false;
  }
  if (richiesta.pagina) {
    // The construction consumes the values: their first arrivals are taken before.
    letto.arrivi = valori.staccaArrivi();
  }
  misure = costruisciComeUnoAUno(std::move(valori), T, richiesta.livelli, pool);
  return true;
}

// Writes the page, one part; whether it was written, as far as memory goes.
bool scriviLaPagina(comune::UscitaStandard& uscita, const Dirama& T, const Misure& misure,
                    const Letto& letto, const Richiesta& richiesta) {
  const std::size_t livelli = richiesta.livelliDetti ? richiesta.livelli : SIZE_MAX;
  return scriviComposta(uscita, "la pagina non viene scritta", [&](std::ostream& os) {
    scriviPagina(T, misure.riepilogo, letto.primi, letto.arrivi, letto.saltate, livelli, os);
  });
}

// Reads the values, builds the tree and writes what is asked; the status of the run.
int esegui(const Richiesta& richiesta, const Ingresso& da, comune::UscitaStandard& uscita) {
  suggerisciAlTerminale();
  Dirama T;
  Misure misure;
  Letto letto;
  if (!costruisci(richiesta, da, T, misure, letto)) {
    return EXIT_FAILURE;
  }
  bool scritto = false;
  if (richiesta.pagina) {
    scritto = scriviLaPagina(uscita, T, misure, letto, richiesta);
  } else if (richiesta.dot) {
    scritto = scriviParte(uscita, "il grafo non viene scritto",
                          [&](std::ostream& os) { disegnaDot(T, misure, richiesta.livelli, os); });
  } else {
    scritto = scriviTesto(uscita, T, misure, letto.primi, richiesta);
  }
  std::cout.flush();
  if (uscita.guasto()) {
    comune::avvisi::scritturaFallita(programma, uscita.guasto());
    return EXIT_FAILURE;
  }
  return scritto ? EXIT_SUCCESS : EXIT_FAILURE;
}

// A text of the program's own, the help or the version, on standard output; the
// status of the run.
int scriviSoltanto(std::string_view testo) {
  const std::error_code guasto = piattaforma::scriviUscita(testo);
  if (guasto) {
    comune::avvisi::scritturaFallita(programma, guasto);
  }
  return guasto ? EXIT_FAILURE : EXIT_SUCCESS;
}

// The run asked for, with the streams it reads and writes; its status.
int eseguiRichiesta(const Richiesta& richiesta, std::string_view nome) {
  try {
    comune::IngressoStandard flusso;
    comune::UscitaStandard uscita;
    const piattaforma::ConsoleUtf8 console;
    return esegui(richiesta, {flusso, nome}, uscita);
  } catch (const std::bad_alloc&) {
    comune::avvisi::memoriaEsaurita(programma, nonDisegnato);
  } catch (const std::length_error&) {
    // More values than the program can hold: as good as no memory for them.
    comune::avvisi::memoriaEsaurita(programma, nonDisegnato);
  }
  return EXIT_FAILURE;
}

// The run asked for, on the file it names as standard input, if it names one.
int eseguiSulFile(const Richiesta& richiesta) {
  if (!richiesta.file || *richiesta.file == "-") {
    return eseguiRichiesta(richiesta, comune::avvisi::ingressoStandard);
  }
  const comune::Citazione nome(*richiesta.file);
  if (const std::error_code guasto = piattaforma::ingressoDaFile(richiesta.file->data())) {
    comune::avvisi::aperturaFallita(programma, nome.testo(), guasto);
    return EXIT_FAILURE;
  }
  return eseguiRichiesta(richiesta, nome.testo());
}

// What the arguments ask for: the help, a run, or the usage with what is wrong.
int avvia(int argc, char** argv) {
  const std::variant<Richiesta, ErroreUso> esito = interpreta(argc, argv);
  if (const ErroreUso* errore = std::get_if<ErroreUso>(&esito)) {
    comune::avvisi::scrivi(errore->riga());
    comune::avvisi::scrivi(usoDisegno);
    return statoUso;
  }
  const Richiesta& richiesta = *std::get_if<Richiesta>(&esito);
  if (richiesta.aiuto || richiesta.versione) {
    return scriviSoltanto(richiesta.aiuto ? aiutoDisegno : versioneDisegno);
  }
  return eseguiSulFile(richiesta);
}

} // namespace
} // namespace disegnaalbero

int main(int argc, char** argv) {
  const comune::avvisi::AllaMemoriaEsaurita senzaMemoria(
      {disegnaalbero::programma, disegnaalbero::nonDisegnato});
  return disegnaalbero::avvia(argc, argv);
}

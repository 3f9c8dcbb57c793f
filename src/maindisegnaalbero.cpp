//===- maindisegnaalbero.cpp - The companion run: read integers, draw and measure the tree -===//
//
// Reads standard input as albero does (the same reader, up to -1 or the end of the
// input), builds the same binary search tree, and writes a drawing of it and a
// summary of its shape: the height beside that of a balanced tree shows a chain for
// what it is. For study: --strada, before the drawing, the road each of the first
// values took from the root; --verticale, the drawing top down as in a textbook;
// --visite, the tree's four visits after the summary. It writes nothing
// before the input ends, so it builds the tree in linear time rather than by one
// descent per value; albero keeps its own road.
//
//   disegnaalbero [--ascii | --dot] [--livelli N] [--strada [N]]
//                 [--verticale [--larghezza N]] [--visite] [--help]
//
// --help, anywhere, writes the help on standard output; bad arguments get a line
// that says what is wrong and the usage lines on standard error, with status 2;
// memory, read and write failures behave as in albero, with status 1.
//
//===----------------------------------------------------------------------===//

#include "avvisi.h"
#include "costruzionedirama.h"
#include "dirama.h"
#include "disegnodirama.h"
#include "lettoreinteri.h"
#include "opzionidisegno.h"
#include "piattaforma.h"
#include "serviziodirama.h"
#include "stradedirama.h"
#include "verticaledirama.h"
#include "visitedirama.h"

#include <cstdlib>
#include <ios>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view programma = "disegnaalbero";
constexpr std::string_view nonDisegnato = "l'albero e' incompleto e non viene disegnato";
constexpr int statoUso = 2;

// Writes `testo` on standard output and tells whether that worked, with the
// message when it did not.
bool scriviTutto(std::string_view testo) {
  std::cout << testo << std::flush;
  if (std::cout.fail()) {
    avvisi::scritturaFallita(programma, avvisi::ultimoGuasto());
    return false;
  }
  return true;
}

// At a terminal the program would otherwise wait in silence: one line on standard
// error tells the user what to type and how to end.
void suggerisciAlTerminale() {
  if (piattaforma::ingressoDaTerminale()) {
    const std::string_view tasti = piattaforma::tastiFineIngresso();
    avvisi::scrivi("disegnaalbero: scrivi degli interi, poi -1 o ");
    avvisi::scrivi(tasti);
    avvisi::scrivi(" per finire\n");
  }
}

// Input ended at a terminal in the middle of a typed line (Ctrl-D after "5 3"):
// the cursor still stands after the text, so a line end keeps the drawing's first
// label from reading as part of it.
void vaiACapoAlTerminale(const LettoreInteri& ingresso) {
  if (piattaforma::ingressoDaTerminale() && !ingresso.finisceACapo()) {
    avvisi::scrivi("\n");
  }
}

// The four visits, one a line, each label followed by a space as albero writes them.
void scriviVisite(const Dirama& T) {
  std::cout << "\nvisita in preordine: ";
  previsita(T.binRadice(), T);
  std::cout << "\nvisita simmetrica: ";
  visitaSimmetrica(T, std::cout);
  std::cout << "\nvisita in postordine: ";
  postvisita(T.binRadice(), T);
  std::cout << "\nvisita per livelli: ";
  visitaPerLivelli(T, std::cout);
  std::cout << '\n';
}

// The width for --verticale: the one asked for, or the terminal's, or 80.
std::size_t larghezza(const Richiesta& richiesta) {
  constexpr std::size_t predefinita = 80;
  const std::size_t terminale = piattaforma::colonneTerminale();
  return richiesta.larghezza.value_or(terminale > 0 ? terminale : predefinita);
}

void disegna(const Dirama& T, const Misure& misure, const Richiesta& richiesta) {
  if (richiesta.verticale) {
    disegnaVerticale(T, misure, richiesta.livelli, larghezza(richiesta), richiesta.tratto,
                     std::cout);
  } else {
    disegnaTesto(T, misure, richiesta.livelli, richiesta.tratto, std::cout);
  }
}

int esegui(const Richiesta& richiesta) {
  suggerisciAlTerminale();
  LettoreInteri ingresso(*std::cin.rdbuf());
  ValoriLetti valori;
  // The values whose roads are written, kept as read: the construction drops repeats.
  std::vector<tipoelem> primi;
  for (tipoelem valore = 0; prossimoDellaLista(ingresso, valore);) {
    if (primi.size() < richiesta.strade) {
      primi.push_back(valore);
    }
    valori.aggiungi(valore);
  }
  if (ingresso.guasto()) {
    avvisi::letturaFallita(programma, ingresso.guasto(), nonDisegnato);
    return EXIT_FAILURE;
  }
  vaiACapoAlTerminale(ingresso);

  Dirama T;
  const Misure misure = costruisciComeUnoAUno(std::move(valori), T, richiesta.livelli);
  if (richiesta.dot) {
    disegnaDot(T, misure, richiesta.livelli, std::cout);
  } else {
    if (!primi.empty()) {
      scriviStrade(T, primi, misure.riepilogo.letti, std::cout);
      std::cout << '\n';
    }
    disegna(T, misure, richiesta);
    std::cout << '\n';
    scriviRiepilogo(misure.riepilogo, richiesta.tratto, std::cout);
    if (richiesta.visite) {
      scriviVisite(T);
    }
  }
  return scriviTutto("") ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
  avvisi::allaMemoriaEsaurita(programma, nonDisegnato);
  const std::variant<Richiesta, ErroreUso> esito = interpreta(argc, argv);
  if (const ErroreUso* errore = std::get_if<ErroreUso>(&esito)) {
    avvisi::scrivi(errore->riga());
    avvisi::scrivi(usoDisegno);
    return statoUso;
  }
  const Richiesta& richiesta = *std::get_if<Richiesta>(&esito);
  if (richiesta.aiuto) {
    return scriviTutto(aiutoDisegno) ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  try {
    // The program uses the streams alone, so they need not keep step with stdio.
    std::ios::sync_with_stdio(false);
    const piattaforma::ConsoleUtf8 console;
    return esegui(richiesta);
  } catch (const std::bad_alloc&) {
    avvisi::memoriaEsaurita(programma, nonDisegnato);
  } catch (const std::length_error&) {
    // More values than the program can hold: as good as no memory for them.
    avvisi::memoriaEsaurita(programma, nonDisegnato);
  }
  return EXIT_FAILURE;
}

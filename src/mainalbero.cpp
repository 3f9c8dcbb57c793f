//===- mainalbero.cpp - The console run: read integers, print the two visits -===//
//
// One pass: banner and prompt; integers from standard input into one binary search
// tree until -1 (or the end of the input); the pre-order and post-order lines; the
// host's "pause"; exit. Standard output carries the program's Italian texts
// exactly; failures are reported on standard error with status 1.
//
//===----------------------------------------------------------------------===//

#include "avvisi.h"
#include "dirama.h"
#include "lettoreinteri.h"
#include "letturaanticipata.h"
#include "piattaforma.h"
#include "serviziodirama.h"

#include <cstdlib>
#include <ios>
#include <iostream>
#include <new>
#include <string_view>

namespace {

constexpr std::string_view intestazione = "\t\t\t**************************\n"
                                          "\t\t\t***** ALBERO BINARIO *****\n"
                                          "\t\t\t**************************\n\n"
                                          "\t\t\tINSERIMENTO ORDINATO\n\n"
                                          "Inserire degli interi ( -1 per terminare) :\n";

constexpr std::string_view programma = "albero";
constexpr std::string_view nonStampato = "l'albero e' incompleto e non viene stampato";

// The banner and the prompt, on the screen before the program waits for input;
// false, after the message, when there is no memory even for the streams.
bool scriviIntestazione() {
  try {
    // The program uses the streams alone, so they need not keep step with stdio.
    std::ios::sync_with_stdio(false);
    std::cout << intestazione << std::flush;
    return true;
  } catch (const std::bad_alloc&) {
    avvisi::memoriaEsaurita(programma, nonStampato);
    return false;
  }
}

// Values into the tree until -1 or the end of the input; false, after its message,
// when the input could not be read. The reader's buffer is released on return, so
// the visits that follow do not hold it too.
bool inserisci(Dirama& Tree) {
  tipoelem info = 0;
  LettoreInteri ingresso(*std::cin.rdbuf());
  LetturaAnticipata valori(ingresso, Tree);
  while (valori.prossimo(info)) {
    inserimentOrdinato(info, Tree.binRadice(), Tree);
  }
  if (ingresso.guasto()) {
    avvisi::letturaFallita(programma, ingresso.guasto(), nonStampato);
    return false;
  }
  return true;
}

// Values into the tree, then the two visits; the status of the run, after its
// message when it fails.
int inserisciEVisita() {
  try {
    // The cells still in the tree at the end are reclaimed with the tree's store
    // when the program ends: a walk to release them one by one would cost a third
    // visit.
    Dirama Tree;
    if (!inserisci(Tree)) {
      return EXIT_FAILURE;
    }

    std::cout << "\nALBERO IN PRE VISITA: ";
    previsita(Tree.binRadice(), Tree);
    std::cout << std::endl;
    std::cout << "ALBERO IN POSTVISITA: ";
    postvisita(Tree.binRadice(), Tree);
    std::cout << std::endl;
    if (std::cout.fail()) {
      avvisi::scritturaFallita(programma, avvisi::ultimoGuasto());
      return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
  } catch (const std::bad_alloc&) {
    avvisi::memoriaEsaurita(programma, nonStampato);
    return EXIT_FAILURE;
  }
}

} // namespace

int main() {
  avvisi::allaMemoriaEsaurita(programma, nonStampato);
  if (!scriviIntestazione()) {
    return EXIT_FAILURE;
  }
  // From the banner on, every way the run ends passes through the pause, after its
  // message, so that a console window stays open on what the run has to say.
  avvisi::allaMemoriaEsaurita(programma, nonStampato, piattaforma::pausa);
  const int stato = inserisciEVisita();
  piattaforma::pausa();
  return stato;
}

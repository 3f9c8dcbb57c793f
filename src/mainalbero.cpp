//===- mainalbero.cpp - The console run: read integers, print the two visits -===//
//
// One pass: banner and prompt; integers from standard input into one binary search
// tree until -1 (or the end of the input); the pre-order and post-order lines; the
// host's "pause"; exit. Standard output carries the program's Italian texts
// exactly; failures are reported on standard error with status 1, and what is on
// standard output then is whole: the banner, and each visit line complete or absent.
//
//===----------------------------------------------------------------------===//

#include "anticipo/letturaanticipata.h"
#include "comune/avvisi.h"
#include "comune/flussistandard.h"
#include "comune/lettoreinteri.h"
#include "dirama.h"
#include "piattaforma/piattaforma.h"
#include "serviziodirama.h"

#include <cstdlib>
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

// Values into the tree until -1 or the end of the input; false, after its message,
// when the input could not be read. The reader's buffer is released on return, so
// the visits that follow do not hold it too.
bool inserisci(comune::IngressoStandard& standard, Dirama& Tree) {
  tipoelem info = 0;
  comune::LettoreInteri ingresso(standard);
  anticipo::LetturaAnticipata valori(ingresso, Tree);
  while (valori.prossimo(info)) {
    inserimentOrdinato(info, Tree.binRadice(), Tree);
  }
  if (ingresso.guasto()) {
    comune::avvisi::letturaFallita(programma, ingresso.guasto(), nonStampato);
    return false;
  }
  return true;
}

// One visit's line, whole or, when there is no memory for the visit, not at all:
// the visits take their memory before they write. False after the message.
bool stampaVisita(comune::UscitaStandard& uscita, std::string_view titolo,
                  void (*visita)(Nodo, Dirama), const Dirama& Tree, std::string_view nonStampata) {
  const comune::avvisi::AllaMemoriaEsaurita senzaMemoria(
      {programma, nonStampata, piattaforma::pausa});
  try {
    std::cout << titolo;
    visita(Tree.binRadice(), Tree);
    std::cout << std::endl;
    return true;
  } catch (const std::bad_alloc&) {
    uscita.scarta();
    comune::avvisi::memoriaEsaurita(programma, nonStampata);
    return false;
  }
}

// Values into the tree; false, after its message, when they could not all go in.
bool costruisci(comune::IngressoStandard& ingresso, Dirama& Tree) {
  try {
    return inserisci(ingresso, Tree);
  } catch (const std::bad_alloc&) {
    comune::avvisi::memoriaEsaurita(programma, nonStampato);
    return false;
  }
}

// Values into the tree, then the two visits; the status of the run, after its
// messages when it fails. A write that failed is told last, whatever else did.
int inserisciEVisita(comune::IngressoStandard& ingresso, comune::UscitaStandard& uscita) {
  // The cells still in the tree at the end are reclaimed with the tree's store
  // when the program ends: a walk to release them one by one would cost a third
  // visit.
  Dirama Tree;
  bool riuscita = costruisci(ingresso, Tree);
  if (riuscita) {
    const bool preordine = stampaVisita(uscita, "\nALBERO IN PRE VISITA: ", previsita, Tree,
                                        "la visita in preordine non viene stampata");
    const bool postordine = stampaVisita(uscita, "ALBERO IN POSTVISITA: ", postvisita, Tree,
                                         "la visita in postordine non viene stampata");
    riuscita = preordine && postordine;
  }
  if (uscita.guasto()) {
    comune::avvisi::scritturaFallita(programma, uscita.guasto());
    return EXIT_FAILURE;
  }
  return riuscita ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main() {
  const comune::avvisi::AllaMemoriaEsaurita senzaMemoria({programma, nonStampato});
  try {
    piattaforma::preparaPausa();
    comune::IngressoStandard ingresso;
    comune::UscitaStandard uscita;
    // The banner and the prompt, on the screen before the program waits for input.
    std::cout << intestazione << std::flush;
    // From the banner on, every way the run ends passes through the pause, after its
    // message, so that a console window stays open on what the run has to say.
    const comune::avvisi::AllaMemoriaEsaurita dopoIlBanner(
        {programma, nonStampato, piattaforma::pausa});
    const int stato = inserisciEVisita(ingresso, uscita);
    piattaforma::pausa();
    return stato;
  } catch (const std::bad_alloc&) {
    // No memory even for the streams: nothing is on the screen to keep there.
    comune::avvisi::memoriaEsaurita(programma, nonStampato);
    return EXIT_FAILURE;
  }
}

//===- mainalbero.cpp - The console run: read integers, print the two visits -===//
//
// One pass: banner and prompt; integers from standard input into one binary search
// tree until -1 (or the end of the input); the pre-order and post-order lines; the
// host's "pause"; exit. Standard output carries the program's Italian texts
// exactly; failures are reported on standard error with a non-zero status.
//
//===----------------------------------------------------------------------===//

#include "dirama.h"
#include "lettoreinteri.h"
#include "piattaforma.h"
#include "serviziodirama.h"

#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>

namespace {

constexpr tipoelem fineInserimento = -1;

constexpr std::string_view intestazione = "\t\t\t**************************\n"
                                          "\t\t\t***** ALBERO BINARIO *****\n"
                                          "\t\t\t**************************\n\n"
                                          "\t\t\tINSERIMENTO ORDINATO\n\n"
                                          "Inserire degli interi ( -1 per terminare) :\n";

constexpr std::string_view memoriaEsaurita =
    "albero: memoria esaurita, l'albero e' incompleto e non viene stampato\n";
constexpr std::string_view uscitaFallita = "albero: impossibile scrivere sull'output standard\n";

} // namespace

int main() {
  // The program uses the streams alone, so they need not keep step with stdio.
  std::ios::sync_with_stdio(false);

  // The cells still in the tree at the end are reclaimed with the tree's store when
  // the program ends: a walk to release them one by one would cost a third visit.
  Dirama Tree;
  tipoelem info = 0;

  // The prompt must be on the screen before the program waits for input.
  std::cout << intestazione << std::flush;

  LettoreInteri ingresso(*std::cin.rdbuf());
  try {
    while (ingresso.leggi(info) && info != fineInserimento) {
      inserimentOrdinato(info, Tree.binRadice(), Tree);
    }
  } catch (const std::bad_alloc&) {
    std::cerr << memoriaEsaurita;
    return EXIT_FAILURE;
  }

  std::cout << "\nALBERO IN PRE VISITA: ";
  previsita(Tree.binRadice(), Tree);
  std::cout << std::endl;
  std::cout << "ALBERO IN POSTVISITA: ";
  postvisita(Tree.binRadice(), Tree);
  std::cout << std::endl;

  // Reported before the pause, so that the message is on the screen while it waits.
  const bool scritto = !std::cout.fail();
  if (!scritto) {
    std::cerr << uscitaFallita;
  }
  piattaforma::pausa();
  return scritto ? EXIT_SUCCESS : EXIT_FAILURE;
}

//===- mainalbero.cpp - The console run: read integers, print the two visits -===//
//
// One pass: banner and prompt; integers from standard input into one binary search
// tree until -1 (or the end of the input); the pre-order and post-order lines; the
// host's "pause"; exit. Standard output carries the program's Italian texts
// exactly; failures are reported on standard error with a non-zero status.
//
//===----------------------------------------------------------------------===//

#include "avvisi.h"
#include "dirama.h"
#include "lettoreinteri.h"
#include "piattaforma.h"
#include "serviziodirama.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <ios>
#include <iostream>
#include <new>
#include <span>
#include <string_view>

namespace {

constexpr std::string_view intestazione = "\t\t\t**************************\n"
                                          "\t\t\t***** ALBERO BINARIO *****\n"
                                          "\t\t\t**************************\n\n"
                                          "\t\t\tINSERIMENTO ORDINATO\n\n"
                                          "Inserire degli interi ( -1 per terminare) :\n";

constexpr std::string_view programma = "albero";
constexpr std::string_view nonStampato = "l'albero e' incompleto e non viene stampato";

// Whether the look-ahead pays, judged by how deep the paths of the latest batch went.
// While the tree fits in the caches, its paths are short and the insertions find
// them there anyway; the look-ahead then runs only on one batch in `intervalloProva`,
// to notice when the tree has grown. Measured: 32 paths at a time, walked at most
// 64 levels (a chain pays 64 steps per value, not its whole length again). The
// paths into a tree of 1,000 values average about 12 levels, and the look-ahead
// made that input twice as slow; a random tree's paths reach 18 levels at about
// 36,000 cells, just past the second-level cache, where the look-ahead starts to pay.
class RegolaAnticipo {
public:
  static constexpr std::size_t lotto = 32;
  static constexpr std::size_t profonditaMassima = 64;

  // Whether to walk the paths of the next batch.
  bool anticipaProssimo() { return utile || ++senza % intervalloProva == 0; }
  void misura(std::size_t livelli, std::size_t valori) {
    utile = livelli >= profonditaMinima * valori;
  }

private:
  static constexpr std::size_t profonditaMinima = 18;
  static constexpr std::size_t intervalloProva = 64;
  bool utile = false;
  std::size_t senza = 0;
};

// Reads up to a batch of values, never past the end mark; false once the input
// is over, after the values before the end.
bool leggiLotto(LettoreInteri& ingresso, tipoelem& info,
                std::array<tipoelem, RegolaAnticipo::lotto>& lotto, std::size_t& letti) {
  for (letti = 0; letti < lotto.size(); ++letti) {
    if (!prossimoDellaLista(ingresso, info)) {
      return false;
    }
    lotto[letti] = info;
  }
  return true;
}

// Reads values into the tree until the end mark or the end of the input. They are
// read a batch ahead, so that the look-ahead can walk their paths together before
// they are inserted one by one, in input order; nothing is written before the end,
// so the order of reading and inserting cannot be seen.
void riempiAlbero(LettoreInteri& ingresso, Dirama& Tree, tipoelem& info) {
  RegolaAnticipo regola;
  std::array<tipoelem, RegolaAnticipo::lotto> lotto{};
  for (bool ancora = true; ancora;) {
    std::size_t letti = 0;
    ancora = leggiLotto(ingresso, info, lotto, letti);
    const std::span<const tipoelem> valori(lotto.data(), letti);
    if (letti > 0 && regola.anticipaProssimo()) {
      regola.misura(preparaPercorsi(valori, Tree, RegolaAnticipo::profonditaMassima), letti);
    }
    for (tipoelem valore : valori) {
      inserimentOrdinato(valore, Tree.binRadice(), Tree);
    }
  }
}

// The run after the banner: values into the tree, then the two visits; its status.
int riempiEVisita() {
  // The cells still in the tree at the end are reclaimed with the tree's store when
  // the program ends: a walk to release them one by one would cost a third visit.
  Dirama Tree;
  tipoelem info = 0;

  LettoreInteri ingresso(*std::cin.rdbuf());
  riempiAlbero(ingresso, Tree, info);
  if (ingresso.guasto()) {
    avvisi::letturaFallita(programma, ingresso.guasto(), nonStampato);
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
}

} // namespace

int main() {
  avvisi::allaMemoriaEsaurita(programma, nonStampato);
  try {
    // The program uses the streams alone, so they need not keep step with stdio.
    std::ios::sync_with_stdio(false);
    // The prompt must be on the screen before the program waits for input.
    std::cout << intestazione << std::flush;
  } catch (const std::bad_alloc&) {
    avvisi::memoriaEsaurita(programma, nonStampato);
    return EXIT_FAILURE;
  }
  // From the banner on, every way the run ends passes through the pause, after its
  // message, so that a console window stays open on what the run has to say.
  avvisi::allaMemoriaEsaurita(programma, nonStampato, piattaforma::pausa);
  int stato = EXIT_FAILURE;
  try {
    stato = riempiEVisita();
  } catch (const std::bad_alloc&) {
    avvisi::memoriaEsaurita(programma, nonStampato);
  }
  piattaforma::pausa();
  return stato;
}

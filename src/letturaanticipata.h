//===- letturaanticipata.h - A list of values read a batch ahead of the tree -===//
//
// `LetturaAnticipata` hands out the values of a list one at a time, as
// `prossimoDellaLista` does, but takes them from the input a batch ahead. Before it
// hands out a batch, it walks the batch's paths into the tree together with
// `preparaPercorsi`, when `RegolaAnticipo` says that pays: a tree larger than the
// caches makes every level of a descent a miss that waits for the one before, and
// the walks overlap those misses, so that the insertions, made one by one in input
// order as before, find their paths in cache. It changes nothing in the tree and
// never reads past the list's end; what the program writes comes after the list,
// so that reading ahead cannot be seen.
//
// The caller inserts each value before it asks for the next one: a batch's paths
// are walked in the tree that holds every value handed out before it.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTURAANTICIPATA_H
#define ALBERO_LETTURAANTICIPATA_H

#include "dirama.h"
#include "lettoreinteri.h"
#include "serviziodirama.h"

#include <array>
#include <cstddef>

class LetturaAnticipata {
public:
  // Reads from `ingresso` ahead of the insertions into `T`; both must outlive it.
  LetturaAnticipata(LettoreInteri& ingresso, const Dirama& T) : ingresso(ingresso), T(T) {}
  LetturaAnticipata(const LetturaAnticipata&) = delete;
  LetturaAnticipata& operator=(const LetturaAnticipata&) = delete;

  // The next value of the list: false at its end mark, at the end of the input, or
  // once the input has failed.
  bool prossimo(tipoelem& valore) {
    if (dato == letti && !riempi()) {
      return false;
    }
    valore = lotto[dato++];
    return true;
  }

private:
  bool riempi();

  LettoreInteri& ingresso;
  const Dirama& T;
  RegolaAnticipo regola;
  std::array<tipoelem, RegolaAnticipo::lotto> lotto{};
  std::size_t letti = 0; // values in the batch
  std::size_t dato = 0;  // of which handed out
  bool finita = false;   // the list has ended
};

#endif // ALBERO_LETTURAANTICIPATA_H

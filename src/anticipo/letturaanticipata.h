//===- letturaanticipata.h - A list of values read ahead of the tree -------===//
//
// `LetturaAnticipata` hands out the values of a list one at a time, as
// `comune::prossimoDellaLista` does, but holds the next `inCammino` of them read ahead. In
// a tree larger than the caches every level of a descent is a miss that waits for
// the one before; so, once the paths are that long, each value held walks its own
// path down the tree, one level each time a value is handed out, and asks the
// processor for its next cell. A walk starts where the paths of its value's range
// part (`Scorciatoie`), as the levels above are in cache anyway. The walks overlap
// their misses with each other and with the insertions, which are made one by one
// from the root in input order as before and find their paths in cache. It changes
// nothing in the tree and never reads past the list's end; what the program writes
// comes after the list, so that reading ahead cannot be seen.
//
// The caller inserts each value before it asks for the next one. A walk started
// before some insertions may find a new cell on its way or not, which only changes
// what is fetched.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTURAANTICIPATA_H
#define ALBERO_LETTURAANTICIPATA_H

#include "anticipo/scorciatoiedirama.h"
#include "comune/lettoreinteri.h"
#include "dirama.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace anticipo {
class LetturaAnticipata {
public:
  // Values held, each walking its path: about the length of a path below the
  // shortcut, so that most walks reach their end before their value is handed
  // out; few enough that the lines they fetch are still in the second-level cache
  // then.
  static constexpr std::size_t inCammino = 20;

  // Reads from `ingresso` ahead of the insertions into `T`; both must outlive it.
  LetturaAnticipata(comune::LettoreInteri& ingresso, const Dirama& T) : ingresso(ingresso), T(T) {}
  LetturaAnticipata(const LetturaAnticipata&) = delete;
  LetturaAnticipata& operator=(const LetturaAnticipata&) = delete;

  // The next value of the list: false at its end mark, at the end of the input, or
  // once the input has failed.
  bool prossimo(tipoelem& valore) {
    if (tenuti == 0 && !riempi()) {
      return false;
    }
    ++consegnati;
    if (cammina) {
      passo();
      if (consegnati == prossimaCostruzione) {
        costruisciScorciatoie();
      }
    } else if (++senzaProva == intervalloProva) {
      prova();
    }
    valore = valori[primo];
    sostituisci(primo);
    primo = (primo + 1) % inCammino;
    return true;
  }

private:
  // While the tree fits in the caches, its paths are short and the insertions find
  // them there anyway, so walking them first only costs; once they average
  // `profonditaUtile` levels, the tree has outgrown the second-level cache. The
  // paths are measured once every `intervalloProva` values until then; a tree only
  // grows, so from then on the walks go on to the end.
  static constexpr std::size_t profonditaUtile = 18;
  static constexpr std::size_t intervalloProva = 64 * inCammino;
  // A chain's paths are as long as the chain: a measure walks them this far.
  static constexpr std::size_t profonditaProva = 64;
  // The shortcuts are built when the walks start and again each time the values
  // handed out have grown this many times since: the ranges' parting cells lie
  // deeper as the tree grows, and a build costs little beside the values between.
  static constexpr std::uint64_t crescitaPerCostruzione = 8;

  bool riempi();
  void costruisciScorciatoie();
  void prova();
  void passo();
  // Puts the next value of the list in the place of the one just handed out.
  void sostituisci(std::size_t posto);

  comune::LettoreInteri& ingresso;
  const Dirama& T;
  // A ring of the values held, from `primo` on in the list's order, each with the
  // cell its walk has reached. Past the list's end it shrinks to `tenuti` values.
  std::array<tipoelem, inCammino> valori{};
  std::array<Nodo, inCammino> celle{};
  std::size_t primo = 0;
  std::size_t tenuti = 0;
  std::size_t senzaProva = 0;
  Scorciatoie scorciatoie;
  std::uint64_t consegnati = 0; // values handed out
  std::uint64_t prossimaCostruzione = 0;
  bool cammina = false;
  bool finita = false; // the list has ended
};

} // namespace anticipo

#endif // ALBERO_LETTURAANTICIPATA_H

//===- turni.h - The visits of a large tree, its subtrees walked in turns -===//
//
// What makes `previsita` and `postvisita` write a tree larger than the caches at the
// speed of memory. Their plain walk takes the top of the tree, down to
// `livelloDellaCima`, and hands each subtree below it to a `Turni`, with the labels
// of the top between them, in the visit's order. The subtrees are walked many at a
// time, one cell of each in turn, so that each walk's miss is in flight while the
// others go on; each walk keeps its labels in pieces of a store of its own, and the
// labels go to the stream in the visit's order. The walks use the public operations
// of `Dirama`, and the address a position is for the prefetch; no recursion: each
// walk keeps the cells it comes back to on small stacks of its own and finds what
// they lost through the parent links.
//
// Memory: the store of waiting labels, 3 MiB unless said, and the walks' state,
// taken when the `Turni` is made, before any label is written (std::bad_alloc then,
// with nothing written); pages of the store are touched only as the walks fill them.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VISITE_TURNI_H
#define ALBERO_VISITE_TURNI_H

#include "dirama.h"

#include <cstddef>
#include <memory>
#include <ostream>

namespace visite {

enum class Ordine { preordine, postordine };

// The deepest level of the top of a tree that the plain walk takes, the root being
// level 1: the subtrees below it, some hundred thousand of them in a large random
// tree, are walked in turns.
inline constexpr std::size_t livelloDellaCima = 17;

// The pieces of the store of waiting labels, of 128 labels each; at least 2. More
// let fewer walks wait, but cost their memory beside a tree's: with these, albero's
// peak at ten million values stays within 32 bytes a value and 8 MiB.
inline constexpr std::size_t pezziInAttesa = 6144;

template <Ordine ordine> class Turni {
public:
  // A visit of `T` onto `uscita`, with its memory taken now.
  Turni(const Dirama& T, std::ostream& uscita, std::size_t pezzi = pezziInAttesa);
  Turni(const Turni&) = delete;
  Turni& operator=(const Turni&) = delete;
  ~Turni();

  // Next in the visit's order: the label of a cell of the top.
  void etichetta(tipoelem etichetta);
  // Next in the visit's order: the subtree at `radice`, all of it; nothing for null.
  void sottoalbero(Nodo radice);
  // Waits for the walks, and writes the labels that wait.
  void finisci();

private:
  class Motore;
  std::unique_ptr<Motore> motore;
};

} // namespace visite

#endif // ALBERO_VISITE_TURNI_H

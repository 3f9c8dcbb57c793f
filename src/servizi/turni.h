//===- turni.h - The visits' walks, taken in turns ---------------------------===//
//
// How `previsita` and `postvisita` write a tree larger than the caches at the speed
// of memory: the top of the tree is walked in the visit's order, and the subtrees
// whose roots stand some levels down are walked many at a time, one cell of each in
// turn, so that each walk's miss is in flight while the others go on. Each walk
// writes into a buffer of its own, and the buffers go to std::cout in the visit's
// order. Written against the public operations of `Dirama` only, with no recursion:
// each walk keeps the cells it comes back to on small stacks of its own and finds
// what they lost through the parent links.
//
// Memory: a store of labels waiting for their turn, 16 MiB unless said, and the
// walks' state, taken from the free store before the first label is written
// (std::bad_alloc then, with nothing written); pages of the store are touched only
// as the walks fill them.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZI_TURNI_H
#define ALBERO_SERVIZI_TURNI_H

#include "dirama.h"

#include <cstddef>

namespace servizi {

// The pieces of the store of waiting labels, of 128 labels each; at least 2.
inline constexpr std::size_t pezziInAttesa = 32768;

// Writes to std::cout the labels of the subtree at `u` of the non-empty tree `T`,
// each followed by one space, in pre-order.
void scriviInPreordine(Nodo u, const Dirama& T, std::size_t pezzi = pezziInAttesa);
// The same in post-order.
void scriviInPostordine(Nodo u, const Dirama& T, std::size_t pezzi = pezziInAttesa);

} // namespace servizi

#endif // ALBERO_SERVIZI_TURNI_H

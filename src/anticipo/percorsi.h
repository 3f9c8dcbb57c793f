//===- percorsi.h - Several values' paths walked together, without a branch -===//
//
// In a tree larger than the caches each level of a descent is a cache miss that
// waits for the one before; walking the paths of several values together keeps that
// many misses in flight. The step down a path chooses its cell by masks, not by a
// branch on the comparison: in a large tree that is a coin toss, and a walk that
// takes turns with others would throw away their work in flight at each wrong
// guess. Read-only, through the public operations of `Dirama`; it takes a position
// (`Nodo`) for the address of its cell, as a pointer, to choose it by masks and to
// ask the processor for it.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_ANTICIPO_PERCORSI_H
#define ALBERO_ANTICIPO_PERCORSI_H

#include "dirama.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace anticipo {

// `se ? si : no`, by masks: compilers turn such a conditional into a jump, and a
// table of the two on the stack into a store and a load that wait on each other.
// The integer made back into a pointer holds the bits of one of the two.
inline Nodo senzaSalto(bool se, Nodo si, Nodo no) {
  const std::uintptr_t tutti = 0 - static_cast<std::uintptr_t>(se);
  const auto x = reinterpret_cast<std::uintptr_t>(si);
  const auto y = reinterpret_cast<std::uintptr_t>(no);
  return reinterpret_cast<Nodo>(y ^ ((x ^ y) & tutti)); // NOLINT(performance-no-int-to-ptr)
}

// The next cell on the path of `a` below `u`: the child on a's side, or null when
// `a` is u's label or that side is empty; chosen without a branch.
inline Nodo passoVerso(tipoelem a, Nodo u, const Dirama& T) {
  const tipoelem etichetta = T.leggiNodo(u);
  const Nodo figlio = senzaSalto(a < etichetta, T.figlioSinistro(u), T.figlioDestro(u));
  return senzaSalto(a == etichetta, nullptr, figlio);
}

// The most values whose paths `preparaPercorsi` walks together.
inline constexpr std::size_t massimoPercorsi = 64;

// Walks, from the root, the paths along which `valori` would be inserted, all
// together and one level per round, for at most `profonditaMassima` levels, and asks
// the processor to fetch each path's next cell while the others advance; their
// insertions then find the paths in cache. Changes nothing. Returns the levels
// walked, summed over the values (0 for an empty tree). Takes at most
// `massimoPercorsi` values.
std::size_t preparaPercorsi(std::span<const tipoelem> valori, const Dirama& T,
                            std::size_t profonditaMassima);

} // namespace anticipo

#endif // ALBERO_ANTICIPO_PERCORSI_H

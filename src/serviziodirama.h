//===- serviziodirama.h - Ordered insertion and the two visits of a tree --===//
//
// Services written only against the public operations of `Dirama`.
// `inserimentOrdinato` keeps a tree a binary search tree: smaller labels to the
// left, larger to the right, each value at most once; the tree is never
// rebalanced, so one insertion costs the length of its path. The visits write every
// label to standard output, each followed by one space, in pre-order or post-order.
//
// None of them recurses: a tree may be a chain as deep as its input is long, and
// each function runs in constant stack space at any depth. `percorriInPreordine`
// is the pre-order walk itself, for services that do more at each cell than write
// its label.
//
// `preparaPercorsi` is a read-only look-ahead for trees larger than the caches:
// there each level of a descent is a cache miss that waits for the one before, and
// walking the paths of several values together keeps that many misses in flight.
// What it returns, the levels walked, tells how deep the paths go.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZIODIRAMA_H
#define ALBERO_SERVIZIODIRAMA_H

#include "dirama.h"
#include "servizi/precarica.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Writes the labels of the subtree at `u` in pre-order; nothing for an empty tree.
void previsita(Nodo u, Dirama T);
// Writes the labels of the subtree at `u` in post-order; nothing for an empty tree.
void postvisita(Nodo u, Dirama T);
// Walks the subtree at `u` in pre-order through the parent links, in constant stack
// space at any depth; nothing for an empty tree. `visita(v, livello)` is called for
// each cell, with its level below `u` (`u` itself is level 1), and returns whether
// the walk goes on into v's children.
template <class Visita> void percorriInPreordine(Nodo u, const Dirama& T, Visita visita) {
  if (T.binalberoVuoto()) {
    return;
  }
  std::size_t livello = 1;
  for (Nodo v = u;;) {
    if (visita(v, livello)) {
      if (!T.sinistroVuoto(v)) {
        // Most subtrees are small, so the right child is wanted soon: fetching it
        // now overlaps its miss with the walk on the left.
        precarica(T.figlioDestro(v));
        v = T.figlioSinistro(v);
        ++livello;
        continue;
      }
      if (!T.destroVuoto(v)) {
        v = T.figlioDestro(v);
        ++livello;
        continue;
      }
    }
    // Climb to the nearest right subtree not yet walked.
    for (;;) {
      if (v == u) {
        return;
      }
      const Nodo padre = T.binPadre(v);
      if (T.figlioSinistro(padre) == v && !T.destroVuoto(padre)) {
        v = T.figlioDestro(padre);
        break;
      }
      v = padre;
      --livello;
    }
  }
}

// Adds `a` below `u`, or as the root of an empty tree (then `u` is not read). A
// value already on the path is dropped.
void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T);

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
// `a` is u's label or that side is empty. It is chosen without a branch on the
// comparison: in a large tree that is a coin toss, and a walk that takes turns with
// others would throw away their work in flight at each wrong guess.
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

#endif // ALBERO_SERVIZIODIRAMA_H

//===- risalita.h - Back up a tree through the parent links ----------------===//
//
// The walks of a tree that keep no stack climb back through the parent links once
// a subtree is done; what they look for on the way up is written here once.
// Written against the public operations of `Dirama` only.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZI_RISALITA_H
#define ALBERO_SERVIZI_RISALITA_H

#include "dirama.h"

#include <cstddef>

namespace servizi {

// The right sibling of `v` when `v` is a left child that has one; else null.
// `v` is not the root.
inline Nodo fratelloDestro(const Dirama& T, Nodo v) {
  const Nodo padre = T.binPadre(v);
  return T.figlioSinistro(padre) == v ? T.figlioDestro(padre) : nullptr;
}

// Once the subtree at `v` is walked in pre-order, the subtree that the walk of the
// subtree at `radice` takes next: the right sibling of the nearest of `v` and its
// ancestors, up to `radice` excluded, that has one as a left child; null when the
// walk is done. `salite` counts the levels climbed.
inline Nodo prossimoSottoalbero(const Dirama& T, Nodo radice, Nodo v, std::size_t& salite) {
  for (; v != radice; v = T.binPadre(v), ++salite) {
    if (const Nodo destro = fratelloDestro(T, v)) {
      return destro;
    }
  }
  return nullptr;
}

} // namespace servizi

#endif // ALBERO_SERVIZI_RISALITA_H

//===- risalita.h - Back up a tree through the parent links ----------------===//
//
// The walks of a tree that keep no stack climb back through the parent links once
// a subtree is done; what they look for on the way up is written here once, with
// the public operations of `Dirama`.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VISITE_RISALITA_H
#define ALBERO_VISITE_RISALITA_H

#include "dirama.h"

#include <cstddef>

namespace visite {

// The right sibling of `v` when `v` is a left child that has one; else null.
// `v` is not the root.
inline Nodo fratelloDestro(const Dirama& T, Nodo v) {
  const Nodo padre = T.binPadre(v);
  return T.figlioSinistro(padre) == v ? T.figlioDestro(padre) : nullptr;
}

// Once the subtree at `v` is walked, the subtree that the walk of the subtree at
// `radice` takes next: the right sibling of the nearest of `v` and its ancestors,
// up to `radice` excluded, that has one as a left child; null when the walk is
// done. `salite` counts the levels climbed; `finito(padre)` is told of each
// ancestor climbed to, whose subtree is then done.
template <class Finito>
Nodo prossimoSottoalbero(const Dirama& T, Nodo radice, Nodo v, std::size_t& salite, Finito finito) {
  while (v != radice) {
    if (const Nodo destro = fratelloDestro(T, v)) {
      return destro;
    }
    v = T.binPadre(v);
    ++salite;
    finito(v);
  }
  return nullptr;
}

inline Nodo prossimoSottoalbero(const Dirama& T, Nodo radice, Nodo v, std::size_t& salite) {
  return prossimoSottoalbero(T, radice, v, salite, [](Nodo /*padre*/) {});
}

} // namespace visite

#endif // ALBERO_VISITE_RISALITA_H

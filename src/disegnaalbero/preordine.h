//===- preordine.h - A tree's cells in pre-order, each with its level --------===//
//
// The walk that the drawings and the measures are made on: pre-order through the
// parent links, written against the public operations of `Dirama`, in constant
// stack space and constant memory at any depth.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DISEGNAALBERO_PREORDINE_H
#define ALBERO_DISEGNAALBERO_PREORDINE_H

#include "dirama.h"
#include "servizi/precarica.h"
#include "servizi/risalita.h"

#include <cstddef>

namespace disegnaalbero {

// Walks the subtree at `u` in pre-order; nothing for an empty tree. `visita(v,
// livello)` is called for each cell, with its level below `u` (`u` itself is level
// 1), and returns whether the walk goes on into v's children.
template <class Visita> void percorriInPreordine(Nodo u, const Dirama& T, Visita visita) {
  if (T.binalberoVuoto()) {
    return;
  }
  std::size_t livello = 1;
  for (Nodo v = u; v != nullptr;) {
    if (visita(v, livello)) {
      if (!T.sinistroVuoto(v)) {
        // Most subtrees are small, so the right child is wanted soon: fetching it
        // now overlaps its miss with the walk on the left.
        servizi::precarica(T.figlioDestro(v));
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
    std::size_t salite = 0;
    v = servizi::prossimoSottoalbero(T, u, v, salite);
    livello -= salite;
  }
}

} // namespace disegnaalbero

#endif // ALBERO_DISEGNAALBERO_PREORDINE_H

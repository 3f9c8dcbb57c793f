//===- serviziodirama.h - Ordered insertion and the two visits of a tree --===//
//
// Services written against the public operations of `Dirama`.
// `inserimentOrdinato` keeps a tree a binary search tree: smaller labels to the
// left, larger to the right, each value at most once; the tree is never
// rebalanced, so one insertion costs the length of its path. The visits write every
// label to standard output, each followed by one space, in pre-order or post-order.
//
// None of them recurses: a tree may be a chain as deep as its input is long, and
// each runs in constant stack space at any depth. The plain walks below climb back
// through the parent links instead of keeping a stack; the visits walk the top of
// a large tree with them and hand the subtrees below it to the engine in
// visite/turni.h, which takes its memory before anything is written (without it,
// std::bad_alloc, and nothing written).
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZIODIRAMA_H
#define ALBERO_SERVIZIODIRAMA_H

#include "dirama.h"
#include "visite/risalita.h"

#include <cstddef>

// Adds `a` below `u`, or as the root of an empty tree (then `u` is not read). A
// value already on the path is dropped.
void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T);
// Writes the labels of the subtree at `u` in pre-order; nothing for an empty tree.
void previsita(Nodo u, Dirama T);
// Writes the labels of the subtree at `u` in post-order; nothing for an empty tree.
void postvisita(Nodo u, Dirama T);

// The subtree at `u` in pre-order, `u` being level 1: `visita(v, livello)` for each
// cell, which returns whether the walk goes on into v's children. Nothing for an
// empty tree.
template <class Visita> void percorriInPreordine(Nodo u, const Dirama& T, Visita visita) {
  if (T.binalberoVuoto()) {
    return;
  }
  std::size_t livello = 1;
  for (Nodo v = u; v != nullptr;) {
    if (visita(v, livello)) {
      if (!T.sinistroVuoto(v)) {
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
    // Back up to the nearest right subtree still to walk.
    std::size_t salite = 0;
    v = visite::prossimoSottoalbero(T, u, v, salite);
    livello -= salite;
  }
}

// The subtree at `u` in post-order, `u` being level 1: `visita(v, livello)` for
// each cell after its subtrees. `scendi(v, livello)` says whether the walk goes
// into v's children; when it does not, v is visited as a leaf is.
template <class Scendi, class Visita>
void percorriInPostordine(Nodo u, const Dirama& T, Scendi scendi, Visita visita) {
  if (T.binalberoVuoto()) {
    return;
  }
  std::size_t livello = 1;
  for (Nodo v = u; v != nullptr;) {
    // Down to the first cell in post-order: to the left where it can, else right.
    while (scendi(v, livello) && !(T.sinistroVuoto(v) && T.destroVuoto(v))) {
      v = T.sinistroVuoto(v) ? T.figlioDestro(v) : T.figlioSinistro(v);
      ++livello;
    }
    visita(v, livello);
    // Back up to the nearest right subtree still to walk, visiting the cells whose
    // subtrees are done on the way.
    std::size_t salite = 0;
    v = visite::prossimoSottoalbero(T, u, v, salite,
                                    [&](Nodo padre) { visita(padre, livello - salite); });
    livello -= salite;
  }
}

#endif // ALBERO_SERVIZIODIRAMA_H

//===- serviziodirama.h - Ordered insertion and the two visits of a tree --===//
//
// Services written only against the public operations of `Dirama`.
// `inserimentOrdinato` keeps a tree a binary search tree: smaller labels to the
// left, larger to the right, each value at most once; the tree is never
// rebalanced, so one insertion costs the length of its path. The visits write every
// label to standard output, each followed by one space, in pre-order or post-order.
//
// None of them recurses: a tree may be a chain as deep as its input is long, and
// each function runs in constant stack space at any depth. The visits take their
// memory (see servizi/turni.h) before they write: without it they let
// std::bad_alloc through having written nothing.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZIODIRAMA_H
#define ALBERO_SERVIZIODIRAMA_H

#include "dirama.h"

// Adds `a` below `u`, or as the root of an empty tree (then `u` is not read). A
// value already on the path is dropped.
void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T);
// Writes the labels of the subtree at `u` in pre-order; nothing for an empty tree.
void previsita(Nodo u, Dirama T);
// Writes the labels of the subtree at `u` in post-order; nothing for an empty tree.
void postvisita(Nodo u, Dirama T);

#endif // ALBERO_SERVIZIODIRAMA_H

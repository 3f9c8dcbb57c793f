//===- visitedirama.h - The visits of a tree that albero does not write ----===//
//
// The symmetric (in-order) visit and the visit by levels, written against the
// public operations of `Dirama` only, in albero's format: each label followed by
// one space. The symmetric visit climbs back through the parent links, in constant
// memory at any depth; the visit by levels keeps one level's cells waiting, so its
// memory is that of the widest level. Both cost O(n) for n cells.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VISITEDIRAMA_H
#define ALBERO_VISITEDIRAMA_H

#include "dirama.h"

#include <ostream>

// Writes the labels of the tree in increasing order: left subtree, cell, right.
void visitaSimmetrica(const Dirama& T, std::ostream& uscita);
// Writes the labels level by level from the root, each level from left to right.
void visitaPerLivelli(const Dirama& T, std::ostream& uscita);

#endif // ALBERO_VISITEDIRAMA_H

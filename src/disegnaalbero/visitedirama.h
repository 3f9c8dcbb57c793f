//===- visitedirama.h - The visits of a tree that albero does not write ----===//
//
// The symmetric (in-order) visit and the visit by levels, through the public
// operations of `Dirama` (the one by levels asks the processor for cells ahead by
// their positions, as addresses), in albero's format: each label followed by
// one space. The symmetric visit climbs back through the parent links, in constant
// memory at any depth. The visit by levels keeps two levels' cells waiting, in one
// array as long as the tree's cells, which it takes before it writes: its pages are
// touched only as far as the two widest levels reach. Both cost O(n) for n cells.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VISITEDIRAMA_H
#define ALBERO_VISITEDIRAMA_H

#include "dirama.h"

#include <cstddef>
#include <ostream>

namespace disegnaalbero {
// Writes the labels of the tree in increasing order: left subtree, cell, right.
void visitaSimmetrica(const Dirama& T, std::ostream& uscita);
// Writes the labels level by level from the root, each level from left to right.
// `celle` is the number of cells of `T`. Lets std::bad_alloc through before it has
// written anything.
void visitaPerLivelli(const Dirama& T, std::size_t celle, std::ostream& uscita);

} // namespace disegnaalbero

#endif // ALBERO_VISITEDIRAMA_H

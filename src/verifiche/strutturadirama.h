//===- strutturadirama.h - Whether a tree's structure is sound ------------===//
//
// One check of a tree, through the public operations of `Dirama`, for the Debug
// builds' assertions, the tests and the fuzzers alike: the links agree (every child
// names its parent as such), the cells add up, and a search tree's labels are in
// order. It walks the tree with a stack of its own, O(cells) time and O(height)
// memory: for checks, not for the programs' runs.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VERIFICHE_STRUTTURADIRAMA_H
#define ALBERO_VERIFICHE_STRUTTURADIRAMA_H

#include "dirama.h"

#include <cstdint>
#include <limits>
#include <string>

namespace verifiche {

// For a check that counts no cells.
inline constexpr std::uint64_t celleQualsiasi = std::numeric_limits<std::uint64_t>::max();

enum class Ordine { qualsiasi, diRicerca };

// What is wrong with `T`, in a line that names the cell, or nothing: every child
// names its parent, the tree has `celle` cells (unless celleQualsiasi), and, for a
// search tree, each label is larger than those of its left subtree and smaller
// than those of its right one.
std::string difettiDi(const Dirama& T, std::uint64_t celle = celleQualsiasi,
                      Ordine ordine = Ordine::qualsiasi);

} // namespace verifiche

#endif // ALBERO_VERIFICHE_STRUTTURADIRAMA_H

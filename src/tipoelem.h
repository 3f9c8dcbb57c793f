//===- tipoelem.h - The label of a tree's cell, and a value of the input ---===//
//
// The one type that the trees, their services and the programs' input share, kept
// apart so that what reads values need not know the tree.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TIPOELEM_H
#define ALBERO_TIPOELEM_H

#include <cstdint>

using tipoelem = std::int32_t;

// The label as an unsigned key in the same order: for sorting labels by their bits
// and for ranges of them.
inline std::uint32_t chiaveOrdinata(tipoelem etichetta) {
  return static_cast<std::uint32_t>(etichetta) ^ (std::uint32_t{1} << 31U);
}

#endif // ALBERO_TIPOELEM_H

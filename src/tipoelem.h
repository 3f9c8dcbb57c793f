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

#endif // ALBERO_TIPOELEM_H

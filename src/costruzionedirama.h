//===- costruzionedirama.h - The tree of one-by-one insertion, in linear time -===//
//
// `costruisciComeUnoAUno` builds the tree that inserting values one by one from the
// root, in their order, builds with `inserimentOrdinato`, without a descent from
// the root per value: that costs the square of the input on sorted input, where
// the tree is a chain.
//
// The tree of one-by-one insertion is the tree of the distinct values in which every
// parent arrived before its children and every subtree holds a contiguous range of
// values: a Cartesian tree on value and first arrival. A stable sort by value gives
// the distinct values in order with their first arrivals, and one pass with a stack
// gives each its children. The cells are then created parent before child, in
// pre-order, each with `inserimentOrdinato` started at its parent, where it takes a
// single step; so they lie in pre-order in the tree's store, and the walks that
// follow run nearly in sequence.
//
// Written only against the public operations of `Dirama`, with no recursion. Cost:
// O(n) time for n values. Besides the cells, the memory holds 16 bytes per value
// while sorting; then the first arrivals, in the sort's 8 bytes per value, with 12
// bytes per distinct value for their children and their labels in order; and 12
// bytes per distinct value, with a stack of the right children still to create (at
// most one per level of the tree), while the cells are made.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_COSTRUZIONEDIRAMA_H
#define ALBERO_COSTRUZIONEDIRAMA_H

#include "dirama.h"

#include <cstdint>
#include <vector>

// A value and its place in the input.
struct Arrivo {
  tipoelem valore;
  std::uint32_t ordine;
};

// Sorts by value, keeping equal values in their order: a least-significant-digit
// radix sort of the 32-bit values, in three passes; O(n) time and n more arrivals of
// memory. A pass whose digit is the same for every value is skipped.
void ordinaPerValore(std::vector<Arrivo>& arrivi);

// Builds in `T`, which must be empty, the tree that inserting `valori` one by one
// from the root in their order would build; a value already present is dropped, as
// by the insertion. `valori` is taken, so that its memory is free before the cells
// are made. Throws std::length_error for more than 2^32 - 1 values, and lets
// std::bad_alloc through, leaving `T` with part of the tree.
void costruisciComeUnoAUno(std::vector<tipoelem> valori, Dirama& T);

#endif // ALBERO_COSTRUZIONEDIRAMA_H

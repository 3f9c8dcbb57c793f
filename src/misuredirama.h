//===- misuredirama.h - What a tree's shape measures ----------------------===//
//
// The summary of a tree (its size, height, leaves and levels) and the sizes of the
// subtrees that a drawing of its first levels leaves out: what the construction
// gathers as it makes the cells, and what the drawings and the summary write.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_MISUREDIRAMA_H
#define ALBERO_MISUREDIRAMA_H

#include <cstdint>
#include <vector>

// Levels count from the root, which is level 1: a root alone has height 1, a chain
// of n cells height n.
struct Riepilogo {
  std::uint64_t letti = 0; // values read, repeated ones included
  std::uint64_t celle = 0; // distinct values
  std::uint64_t altezza = 0;
  std::uint64_t foglie = 0;
  std::uint64_t sommaLivelli = 0; // the levels of all cells

  bool operator==(const Riepilogo&) const = default;
};

// A tree measured for a drawing of its first `livelli` levels: the summary, and the
// cells of each subtree whose root lies just below the last drawn level, in the
// order of a pre-order walk, which is the order the drawings meet them in.
struct Misure {
  Riepilogo riepilogo;
  std::vector<std::uint64_t> tagliate;

  bool operator==(const Misure&) const = default;
};

#endif // ALBERO_MISUREDIRAMA_H

//===- stradedirama.h - The road each value took into a tree -------------===//
//
// For a student following the designed insertion by hand: the cells that a value
// was compared with from the root, the side it took at each, and where it ended.
// A tree built by one-by-one insertion never moves a cell, so the road a value
// took when it was read is the path to its cell in the finished tree: the roads
// are read off that tree with its public operations, and the tree itself is built
// the fast way. A road costs the depth of its cell; the first N values read lie
// within the top N levels, so N roads cost O(N^2) steps at worst (a chain).
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_STRADEDIRAMA_H
#define ALBERO_STRADEDIRAMA_H

#include "dirama.h"

#include <cstdint>
#include <ostream>
#include <span>

namespace disegnaalbero {
// The steps of a road written in full; longer roads say how many more there were.
inline constexpr std::uint64_t passiScritti = 16;

// Writes one line a value for `primi`, the first values read in their order, from
// the tree `T` built from all `letti` values read: "40: 50 sx, 30 dx, nuova foglia
// a destra di 30", "30: 50 sx, gia' presente", "50: nuova radice". When `letti` is
// more than `primi`, a last line counts the values left out.
void scriviStrade(const Dirama& T, std::span<const tipoelem> primi, std::uint64_t letti,
                  std::ostream& uscita);
// Writes the road of `valore`, which `T` holds, as a line of `scriviStrade` without
// its end: `nuovo` when it is the first arrival of `valore`, which ends below the
// last cell it was compared with, else a repeat, which ends at its own cell.
void scriviStrada(const Dirama& T, tipoelem valore, bool nuovo, std::ostream& uscita);

} // namespace disegnaalbero

#endif // ALBERO_STRADEDIRAMA_H

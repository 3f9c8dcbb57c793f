//===- scorciatoiedirama.h - Where the paths of a range of values part, looked up -===//
//
// `Scorciatoie` is a small table for a binary search tree that only grows: the
// values between its smallest and largest label fall in `secchi` equal ranges, and
// for each range the table holds the deepest cell that the path of every value in
// it goes through. A walk down the path of a value can then start there instead
// of at the root: in a random tree some 16 levels down, whatever its size (half a
// path at ten million cells, where paths are some 31 levels long).
//
// Invariant: every cell in the table lies on the path, from the root, of every
// value of its range. Insertions keep it: they add cells below the ones there and
// never change the labels above them. So a table built once stays right, and only
// grows shallower than it could be as cells are added; building it again catches
// up.
//
// Through the public operations of `Dirama`. Cost: building walks the
// leftmost and the rightmost path, each as long as the tree is deep (on a chain, the
// whole chain), and `secchi` paths of at most `profonditaMassima` levels; a lookup
// is a subtraction, a shift and a load from a table of 32 KiB.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SCORCIATOIEDIRAMA_H
#define ALBERO_SCORCIATOIEDIRAMA_H

#include "dirama.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace anticipo {
class Scorciatoie {
public:
  // Enough ranges to part the paths some levels down, few enough for a table that
  // stays in the second-level cache beside the paths being walked.
  static constexpr unsigned bitSecchi = 12;
  static constexpr std::size_t secchi = std::size_t{1} << bitSecchi;
  // A build walks no path further: deeper than this, the tree is a chain, and
  // starting lower would save nothing worth a long build.
  static constexpr std::size_t profonditaMassima = 64;

  // Builds the table of `T` as it is now; an empty tree gives an empty table.
  void costruisci(const Dirama& T);

  // A cell on the path of `a` from the root of `T`, the tree the table was built
  // from: the root when the table is empty or `a` lies outside its ranges.
  Nodo inizio(tipoelem a, const Dirama& T) const {
    const std::uint32_t k = chiaveOrdinata(a);
    if (celle.empty() || k < minimo || k > massimo) {
      return T.binRadice();
    }
    return celle[(k - minimo) >> spostamento];
  }

private:
  std::vector<Nodo> celle;
  std::uint32_t minimo = 0;
  std::uint32_t massimo = 0;
  unsigned spostamento = 0;
};

} // namespace anticipo

#endif // ALBERO_SCORCIATOIEDIRAMA_H

//===- verticaledirama.h - A tree drawn top down, as in a textbook -------===//
//
// The root on the first line and each level on the lines below, joined to its
// parent by a connector: left children to the left of their parent, right children
// to its right. Every cell has columns of its own, in the symmetric order, so no
// two labels meet and each left subtree lies wholly left of its root, whatever the
// labels' widths.
//
// The drawing has as many levels as fit in a given width, up to a given number;
// each subtree below its last level is a mark with the count of its cells, as in
// the sideways drawing, and the lines under the drawing, wrapped to the width, say
// what was left out and the fewest columns that would draw more levels.
//
// Costs: two or three walks of the levels that `misure` was measured for (the
// widths of the drawings of each number of levels, measured again deeper when a
// deeper drawing could be the narrowest of the wider ones; then the layout), with
// memory for the widths of the levels measured, for the layout of the cells and
// marks drawn, and for one line's text: the lines are written one at a time. All of
// it is allocated before the first byte is written, so that memory that runs out
// leaves no drawing half written.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VERTICALEDIRAMA_H
#define ALBERO_VERTICALEDIRAMA_H

#include "dirama.h"
#include "disegnaalbero/disegnodirama.h"
#include "disegnaalbero/misuredirama.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace disegnaalbero {
// The narrowest width asked for: enough for the widest label alone, and for the
// longest word of the notes under the drawing, so that a word of them is never
// broken.
inline constexpr std::size_t larghezzaMinima = std::max<std::size_t>(
    std::numeric_limits<tipoelem>::digits10 + 2, std::string_view("servirebbero").size());

// The tree laid out top down in at most `larghezza` columns: the most levels, up to
// `livelli` (at least 1), that fit, and the first level even when it does not fit.
// `misure` holds the counts of the subtrees cut below `livelli` levels. Laid out
// whole when made, so that its size is known, and memory that runs out runs out,
// before its first byte is written.
struct PezzoVerticale; // a cell or a mark with its place, known to the drawing alone

class DisegnoVerticale {
public:
  DisegnoVerticale(const Dirama& T, const Misure& misure, std::size_t livelli,
                   std::size_t larghezza, Tratto tratto);
  DisegnoVerticale(const DisegnoVerticale&) = delete;
  DisegnoVerticale& operator=(const DisegnoVerticale&) = delete;
  ~DisegnoVerticale();

  // The levels drawn, and the bytes of their lines: a chain of L levels drawn in W
  // columns takes about L W bytes.
  std::size_t disegnati() const { return disegnati_; }
  std::uint64_t byte() const;
  void scrivi(std::ostream& uscita) const;

private:
  const Glifi& tratti;
  std::size_t larghezza;
  std::vector<PezzoVerticale> tutti;
  std::vector<std::size_t> indici; // of `tutti`, level by level
  std::vector<std::string> sotto;  // the notes under the drawing
  std::size_t disegnati_ = 0;
  std::size_t byteRiga = 0; // the most a line can take
};

// Lays the tree out as DisegnoVerticale does, and writes it.
void disegnaVerticale(const Dirama& T, const Misure& misure, std::size_t livelli,
                      std::size_t larghezza, Tratto tratto, std::ostream& uscita);

// A line of the drawing, written left to right in columns into a buffer reserved
// once, so that writing it allocates nothing.
//
// Invariants: `colonne()` columns are written; a piece starts at or right of them,
// never over what is written; the text never outgrows the bytes reserved.
class RigaVerticale {
public:
  // Lines of up to `byte` bytes, their end included, for `uscita`.
  RigaVerticale(std::size_t byte, std::ostream& uscita);

  // Spaces up to `colonna`, where the next piece starts.
  void a(std::size_t colonna);
  // `pezzo`, which takes `larghe` columns.
  void scrivi(std::string_view pezzo, std::size_t larghe);
  // `pezzo`, one column wide, `volte` times.
  void ripeti(std::string_view pezzo, std::size_t volte);
  // Writes the line and its end, and starts the next line from column 0.
  void chiudi();

  std::size_t colonne() const { return colonne_; }

private:
  bool entrano(std::size_t byte) const { return testo.size() + byte <= testo.capacity(); }

  std::ostream& uscita;
  std::string testo;
  std::size_t colonne_ = 0;
};

} // namespace disegnaalbero

#endif // ALBERO_VERTICALEDIRAMA_H

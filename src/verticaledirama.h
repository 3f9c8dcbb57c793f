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
// the sideways drawing, and a line under the drawing says what was left out and the
// width it would have needed. Costs: two walks of the levels that `misure` was
// measured for (the first finds how many fit, the second lays them out), with
// memory for the levels that fit.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_VERTICALEDIRAMA_H
#define ALBERO_VERTICALEDIRAMA_H

#include "dirama.h"
#include "disegnodirama.h"
#include "misuredirama.h"

#include <cstddef>
#include <limits>
#include <ostream>

// The narrowest width asked for: enough for the widest label alone.
inline constexpr std::size_t larghezzaMinima = std::numeric_limits<tipoelem>::digits10 + 2;

// Draws the tree top down in at most `larghezza` columns: the most levels, up to
// `livelli` (at least 1), that fit, and the first level even when it does not fit.
// `misure` holds the counts of the subtrees cut below `livelli` levels.
void disegnaVerticale(const Dirama& T, const Misure& misure, std::size_t livelli,
                      std::size_t larghezza, Tratto tratto, std::ostream& uscita);

#endif // ALBERO_VERTICALEDIRAMA_H

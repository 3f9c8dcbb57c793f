//===- disegnodirama.h - A tree drawn as text or as a graph, and measured -===//
//
// Services that show the shape of a tree, written only against the public
// operations of `Dirama` and with no recursion, so that a chain of any length is
// drawn and measured on a small stack.
//
// The drawings show at most a given number of levels, the root being the first; each
// subtree below the last level is shown as one mark with the number of cells it
// holds, so the size of a drawing is bounded by its levels whatever the tree. The
// summary always covers the whole tree. The counts of the cut subtrees and the
// summary come in a `Misure`, which the linear-time construction gathers as it
// makes the cells, or `misura` by walking any tree, both through `Misuratore`.
// Costs: `misura` walks the whole tree once; a drawing walks only the levels it draws, twice (first
// to size its one buffer, a flag per level, so that it allocates nothing once it writes).
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DISEGNODIRAMA_H
#define ALBERO_DISEGNODIRAMA_H

#include "dirama.h"
#include "disegnaalbero/glifi.h"
#include "disegnaalbero/misuredirama.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace disegnaalbero {

// Writes the tree in the manner of the `tree` command: the root, then each child
// on a line of its own below its parent, the left child first, marked "sx" or "dx"
// for its side. Draws at most `livelli` levels (at least 1), with the counts of the
// cut subtrees from `misure`, measured for as many levels.
void disegnaTesto(const Dirama& T, const Misure& misure, std::size_t livelli, Tratto tratto,
                  std::ostream& uscita);

// Measures the whole tree, built from `letti` values, for a drawing of `livelli`
// levels, by walking it.
Misure misura(const Dirama& T, std::uint64_t letti, std::size_t livelli);
// The height of a balanced tree of `celle` cells: the fewest levels that hold them.
std::uint64_t altezzaBilanciata(std::uint64_t celle);
// The summary as its lines say it, for the text and the page alike: each measure's
// name and value as written, then, for a tree that has cells, each group of levels
// with its name, its cells and the units of its bar, scaled to the largest group.
struct RigheRiepilogo {
  struct Misura {
    std::string_view nome; // "valori letti"
    std::string valore;    // "5"
  };
  struct Gruppo {
    std::string nome; // "livello 7", or "livelli 17-32"
    std::uint64_t celle;
    std::uint64_t barra; // from 1 to 40
  };
  std::vector<Misura> misure;
  std::vector<Gruppo> gruppi;
};
RigheRiepilogo righeRiepilogo(const Riepilogo& riepilogo);
// The title of the groups of levels.
inline constexpr std::string_view titoloLivelli = "celle per livello";
// Writes the summary, one measure per line, each line ended by `aCapo`, and then,
// for a tree that has cells, its cells level by level as bars drawn in `tratto`.
void scriviRiepilogo(const Riepilogo& riepilogo, Tratto tratto, std::ostream& uscita,
                     std::string_view aCapo = "\n");

// Writes the tree as a Graphviz graph for `dot`, with the summary as its caption.
// Children keep their sides in the layout: a lone child gets an invisible sibling,
// so that a lone left child sits left of its parent and a lone right child right of
// it. Draws at most `livelli` levels (at least 1), as the text drawing does.
void disegnaDot(const Dirama& T, const Misure& misure, std::size_t livelli, std::ostream& uscita);

} // namespace disegnaalbero

#endif // ALBERO_DISEGNODIRAMA_H

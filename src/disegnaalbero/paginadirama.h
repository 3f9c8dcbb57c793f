//===- paginadirama.h - The tree as one HTML page that shows it grow ------===//
//
// One page, opened from disk with no network and no other file, that draws the tree
// top down as SVG, each cell at its in-order column and its level's row, steps
// through the first values read with the road of each, a comparison at a time,
// beside the source of the insertion that built it, plays the four visits, gives
// the summary, and lets a class insert, search and delete values of its own. The
// program is the page's model of the tree it read: it writes the picture of the
// top levels and the insertion's source, which show with scripts off, and as JSON
// the data the page's script shows (the cells the page holds, where each value
// stepped through ends); the script's own tree logic is what a class does on the
// page, and the summary and visits of the tree at a step. The page's HTML, CSS and
// script are files of their own (pagina/), built into the program.
//
// Any size: the page holds a bounded part of the tree, the top levels that fit
// `celleNelFile` and the cells of the values it steps through (a value's road runs
// through cells that arrived before it, so these are as many as the values); its
// picture draws the top levels that fit `celleDisegnate`, each subtree below them a
// mark with its cells, as many levels as keep it `vociDisegnate` wide. Written against the public
// operations of `Dirama`, with no recursion; the whole tree is walked once, for the cells below the
// marks.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_PAGINADIRAMA_H
#define ALBERO_PAGINADIRAMA_H

#include "dirama.h"
#include "disegnaalbero/misuredirama.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace disegnaalbero {
class ArriviLetti;

// The cells that a page's picture draws at most: the top levels that fit.
inline constexpr std::size_t celleDisegnate = 3000;
// The cells and marks side by side that a picture draws at most when it opens, and
// a click adds: more would shrink it, fitted to a window, to a strip of dots.
inline constexpr std::size_t vociDisegnate = 64;
// The cells of the top levels that a page holds at most, beside those of the values
// it steps through.
inline constexpr std::size_t celleNelFile = 16383;

// The cells of a tree that a page holds, by levels from the root and each level
// from left to right, with what the page says of each.
//
// Invariants: the cells are ancestor-closed, so a cell's parent comes before it
// (the root, first, has none); `colonna` numbers them in order, from 0; a cell's
// `sottoalbero` counts its whole subtree in the tree, `sinistro` that of its left
// child, both whether or not the page holds those cells.
struct CellePagina {
  static constexpr std::uint32_t nessuno = UINT32_MAX;

  std::vector<Nodo> nodi;
  std::vector<tipoelem> etichetta;
  std::vector<std::uint32_t> livello; // from 1
  std::vector<std::uint32_t> colonna;
  std::vector<std::uint32_t> padre; // `nessuno` for the root
  std::vector<std::uint8_t> lato;   // 0 a left child (and the root), 1 a right one
  std::vector<std::uint64_t> sottoalbero;
  std::vector<std::uint64_t> sinistro;
  std::vector<std::uint64_t> arrivo; // the place of the first arrival in the input, from 1
  std::uint32_t livelliPieni = 0;    // the top levels held whole

  std::size_t size() const { return nodi.size(); }
};

// The cells that a page of `T` holds, when it steps through the values `primi`, all
// in `T`; their arrivals are left at 0.
CellePagina celleDellaPagina(const Dirama& T, std::span<const tipoelem> primi);

// Writes the page of the tree `T`, built from values measured in `riepilogo`, that
// steps through `primi`, the first values read, with their first arrivals in
// `arrivi`, and draws at most `livelli` levels; it says how many words of the input
// were skipped, `saltate`, when there were any. Lets std::bad_alloc through: a
// caller that composes the page whole before writing it leaves it wholly absent.
void scriviPagina(const Dirama& T, const Riepilogo& riepilogo, std::span<const tipoelem> primi,
                  const ArriviLetti& arrivi, std::uint64_t saltate, std::size_t livelli,
                  std::ostream& uscita);

} // namespace disegnaalbero

#endif // ALBERO_PAGINADIRAMA_H

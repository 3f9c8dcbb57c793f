//===- misuredirama.h - What a tree's shape measures ----------------------===//
//
// The summary of a tree (its size, height, leaves, levels, smallest and largest
// label, and whether it is balanced, complete, perfect, strict) and the sizes of the
// subtrees that a drawing of its first levels leaves out: what the construction
// gathers as it makes the cells, and what the drawings and the summary write.
// `Misuratore` measures a tree from its cells given in pre-order, so that any walk
// or construction in pre-order measures as it goes, in O(1) time a cell and O(1)
// memory beside the cut subtrees' sizes. Most of the summary is counted by
// `Conteggio`, in any order, so that a construction on several threads can count
// parts of the cells apart and add the counts up.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_MISUREDIRAMA_H
#define ALBERO_MISUREDIRAMA_H

#include "tipoelem.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace disegnaalbero {
// The cells on each level, a bar a group of levels: one level a group while the
// tree has at most `righe` levels, else groups of 2, 4, 8... levels, so that a
// chain of any length takes at most `righe` lines.
struct CellePerLivello {
  static constexpr std::size_t righe = 32;

  std::array<std::uint64_t, righe> celle{}; // group g: levels g * ampiezza() + 1 and on
  unsigned bitAmpiezza = 0;                 // a shift, not a division, per cell counted

  std::uint64_t ampiezza() const { return std::uint64_t{1} << bitAmpiezza; }
  void conta(std::uint64_t livello) {
    if (((livello - 1) >> bitAmpiezza) >= righe) {
      allarga(livello);
    }
    ++celle[(livello - 1) >> bitAmpiezza];
  }
  // Adds the cells of `altre`, counted apart, in groups as wide as the wider of the
  // two: the groups are those that counting all the cells here would have made.
  void unisci(CellePerLivello altre);

  bool operator==(const CellePerLivello&) const = default;

private:
  // Groups of levels double, pairs merged, until `livello` has one.
  void allarga(std::uint64_t livello);
};

// Levels count from the root, which is level 1: a root alone has height 1, a chain
// of n cells height n. On an empty tree the four shapes hold (no cell breaks
// them), and the labels and leaf levels are 0.
struct Riepilogo {
  std::uint64_t letti = 0; // values read, repeated ones included
  std::uint64_t celle = 0; // distinct values
  std::uint64_t altezza = 0;
  std::uint64_t foglie = 0;
  std::uint64_t sommaLivelli = 0; // the levels of all cells
  tipoelem minimo = 0;
  tipoelem massimo = 0;
  std::uint64_t fogliaMenoProfonda = 0; // the level of the shallowest leaf
  // Every cell's two subtrees differ in height by at most one.
  bool bilanciato = true;
  // Every level full but the last, whose cells lie leftmost.
  bool completo = true;
  // Every level full.
  bool perfetto = true;
  // Every cell has no child or two.
  bool stretto = true;
  CellePerLivello perLivello;

  bool operator==(const Riepilogo&) const = default;
};

// A tree measured for a drawing of its first `livelli` levels: the summary, and the
// cells of each subtree whose root lies just below the last drawn level, in the
// order of a pre-order walk, which is the order the drawings meet them in.
struct Misure {
  Riepilogo riepilogo;
  std::vector<std::uint64_t> tagliate;

  // The cells of the `i`-th subtree cut: a drawing of the levels measured has one for
  // each subtree it cuts.
  std::uint64_t tagliata(std::size_t i) const {
    assert(i < tagliate.size() && "measured for fewer levels than drawn");
    return tagliate[i];
  }

  bool operator==(const Misure&) const = default;
};

// A cell's children, as the measures are told them.
inline constexpr std::uint8_t conSinistro = 1;
inline constexpr std::uint8_t conDestro = 2;

// The counts of a set of cells, given in any order: all of the summary but what
// only the whole tree in pre-order shows (whether it is balanced, complete,
// perfect) and the values read. Counts of two sets of cells add up with `unisci`.
class Conteggio {
public:
  // A cell: its label, its level and its children. Inline, as a construction calls
  // it for each of millions of cells.
  void cella(tipoelem etichetta, std::uint64_t livello, std::uint8_t figli) {
    const bool primo = r.celle++ == 0;
    r.sommaLivelli += livello;
    r.altezza = std::max(r.altezza, livello);
    r.minimo = primo ? etichetta : std::min(r.minimo, etichetta);
    r.massimo = primo ? etichetta : std::max(r.massimo, etichetta);
    // Whether a cell is a leaf is a coin toss in a random tree: no branch on it.
    const bool foglia = figli == 0;
    fogliaMinima = std::min(fogliaMinima, foglia ? livello : nessunaFoglia);
    r.foglie += static_cast<std::uint64_t>(foglia);
    r.stretto = r.stretto && (foglia || figli == (conSinistro | conDestro));
    r.perLivello.conta(livello);
  }
  void unisci(const Conteggio& altro);
  // The summary of the cells counted, from a list of `letti` values; the shape's
  // properties are left as they hold for no cell.
  Riepilogo riepilogo(std::uint64_t letti) const;

private:
  static constexpr std::uint64_t nessunaFoglia = std::numeric_limits<std::uint64_t>::max();
  Riepilogo r;
  std::uint64_t fogliaMinima = nessunaFoglia; // the shallowest leaf's level so far
};

// Whether a tree of `celle` cells and height `altezza` can be balanced: a balanced
// tree of that height has at least as many cells as the fewest of its kind, which
// grow as the Fibonacci numbers. Most trees too tall for their cells need no walk to
// be told unbalanced.
bool puoEssereBilanciato(std::uint64_t celle, std::uint64_t altezza);

// Measures a tree from its cells in pre-order, for a drawing of `livelli` levels.
class Misuratore {
public:
  static constexpr std::uint8_t conSinistro = disegnaalbero::conSinistro;
  static constexpr std::uint8_t conDestro = disegnaalbero::conDestro;

  explicit Misuratore(std::size_t livelli) : livelli(livelli) {}

  // The next cell in pre-order: its label, its level and its children. Inline, as
  // a construction calls it for each of millions of cells.
  void cella(tipoelem etichetta, std::uint64_t livello, std::uint8_t figli) {
    const std::uint64_t k = celle++;
    conteggio.cella(etichetta, livello, figli);
    if (bilanciato) {
      seguiForma(livello, figli);
    }
    if (livello - 1 <= livelli) {
      taglio(k, livello);
    }
  }
  // The measures of the cells given, from a list of `letti` values.
  Misure fine(std::uint64_t letti);

private:
  // A cell whose subtree is still being given, while the shape may be balanced.
  struct CellaInCorso {
    std::uint64_t livello;
    std::uint64_t posto; // 1 for the root, 2p and 2p + 1 for the children of p
    std::uint64_t piuProfondo;
    std::array<std::uint64_t, 2> altezze; // of the left and right subtrees, once given
    std::uint8_t figli;
    bool sinistroDato;
  };
  // Deeper than this, a tree can be neither balanced (that takes more cells than
  // there can be values) nor complete; so the cells open at once stay this few.
  static constexpr std::uint64_t livelloMassimoDiForma = 64;

  void seguiForma(std::uint64_t livello, std::uint8_t figli);
  void chiudi();
  void taglio(std::uint64_t k, std::uint64_t livello);
  void chiudiTaglio(std::uint64_t k);

  std::size_t livelli;
  Conteggio conteggio;
  std::uint64_t celle = 0;
  bool bilanciato = true; // while it is, the shape is followed
  std::vector<std::uint64_t> tagliate;
  std::uint64_t inizioTaglio = 0;
  bool taglioAperto = false;
  std::vector<CellaInCorso> aperte;
  std::uint64_t postoMassimo = 0;
};

} // namespace disegnaalbero

#endif // ALBERO_MISUREDIRAMA_H

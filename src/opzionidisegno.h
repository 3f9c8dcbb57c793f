//===- opzionidisegno.h - disegnaalbero's command line ---------------------===//
//
// What the companion is asked to do, read from its arguments, and the texts that
// say how to ask: the usage line for arguments it does not understand, and the help.
// An option given twice takes its last value; of --ascii and --dot, the last wins.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_OPZIONIDISEGNO_H
#define ALBERO_OPZIONIDISEGNO_H

#include "disegnodirama.h"

#include <cstddef>
#include <optional>
#include <string_view>

struct Richiesta {
  // Enough levels to show any small tree whole and the shape of a large one, in at
  // most 255 cells and 256 marks of cut subtrees.
  static constexpr std::size_t livelliPredefiniti = 8;

  bool aiuto = false;  // --help or -h: the help alone, whatever else is asked
  bool dot = false;    // a Graphviz graph instead of the text drawing
  bool visite = false; // the four visits after the summary, in the text output only
  Tratto tratto = Tratto::riquadri;
  std::size_t livelli = livelliPredefiniti;

  bool operator==(const Richiesta&) const = default;
};

// The request that `argv` makes, or nothing when an argument is not understood, or
// when --visite comes with --dot, whose output must stay a graph.
// `argc` may be 0, as execve allows: then there is no argument, not even the
// program's name.
std::optional<Richiesta> interpreta(int argc, const char* const* argv);

// For standard error, with status 2, when the arguments are not understood.
inline constexpr std::string_view usoDisegno =
    "uso: disegnaalbero [--ascii | --dot] [--livelli N] [--visite] [--help]\n";
// For standard output, with status 0: what the program reads and writes, each
// option and each line of the summary.
extern const std::string_view aiutoDisegno;

#endif // ALBERO_OPZIONIDISEGNO_H

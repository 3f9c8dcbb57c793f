//===- opzionidisegno.h - disegnaalbero's command line ---------------------===//
//
// What the companion is asked to do, read from its arguments, and the texts that
// say how to ask: the usage line for arguments it does not understand, and the help.
// An option given twice takes its last value; of --ascii and --dot, the last wins.
// What only the text output has (--visite, --strada, --verticale) does not go with
// --dot, and --larghezza only with --verticale.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_OPZIONIDISEGNO_H
#define ALBERO_OPZIONIDISEGNO_H

#include "disegnodirama.h"
#include "verticaledirama.h"

#include <cstddef>
#include <optional>
#include <string_view>

struct Richiesta {
  // Enough levels to show any small tree whole and the shape of a large one, in at
  // most 255 cells and 256 marks of cut subtrees.
  static constexpr std::size_t livelliPredefiniti = 8;
  // A screenful of roads; their count is bounded because each costs the depth of
  // its value, and the first N values may be a chain N deep.
  static constexpr std::size_t stradePredefinite = 50;
  static constexpr std::size_t stradeMassime = 10000;
  static constexpr std::size_t larghezzaMassima = 100000;

  bool aiuto = false;     // --help or -h: the help alone, whatever else is asked
  bool dot = false;       // a Graphviz graph instead of the text drawing
  bool visite = false;    // the four visits after the summary, in the text output only
  bool verticale = false; // the text drawing top down rather than sideways
  std::size_t strade = 0; // the values whose roads come before the drawing
  std::optional<std::size_t> larghezza; // for --verticale; unsaid, the terminal's or 80
  Tratto tratto = Tratto::riquadri;
  std::size_t livelli = livelliPredefiniti;

  bool operator==(const Richiesta&) const = default;
};

// The request that `argv` makes, or nothing when an argument is not understood or
// the options do not go together.
// `argc` may be 0, as execve allows: then there is no argument, not even the
// program's name.
std::optional<Richiesta> interpreta(int argc, const char* const* argv);

// For standard error, with status 2, when the arguments are not understood.
inline constexpr std::string_view usoDisegno =
    "uso: disegnaalbero [--ascii | --dot] [--livelli N] [--strada [N]]\n"
    "                   [--verticale [--larghezza N]] [--visite] [--help]\n";
// For standard output, with status 0: what the program reads and writes, each
// option and each line of the summary.
extern const std::string_view aiutoDisegno;

#endif // ALBERO_OPZIONIDISEGNO_H

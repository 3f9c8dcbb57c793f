//===- opzionidisegno.h - disegnaalbero's command line ---------------------===//
//
// What the companion is asked to do, read from its arguments, and the texts that
// say how to ask: the usage lines for arguments it cannot follow, the help and the
// version. --help (or -h) or --version anywhere before a "--" asks for that alone,
// the first of them if both. An option given twice takes its last value; of --ascii,
// --dot and --pagina, the last wins. What only the text output has (--visite,
// --verticale) goes with neither --dot nor --pagina, --strada goes with the text
// and the page, and --larghezza goes only with --verticale. An argument that is no
// option (or any after "--") is the file to read, "-" standard input; one at most.
// Arguments it cannot follow get one line that says why: the first argument that is
// wrong, or else the first option, in the order of the table of options, that does
// not go with the others. Every argument that a line names is quoted safely.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_OPZIONIDISEGNO_H
#define ALBERO_OPZIONIDISEGNO_H

#include "comune/citazione.h"
#include "comune/testocomposto.h"
#include "disegnaalbero/disegnodirama.h"
#include "disegnaalbero/paginadirama.h"
#include "disegnaalbero/verticaledirama.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

namespace disegnaalbero {
struct Richiesta {
  // Enough levels to show any small tree whole and the shape of a large one, in at
  // most 255 cells and 256 marks of cut subtrees.
  static constexpr std::size_t livelliPredefiniti = 8;
  static constexpr std::size_t livelliMinimi = 1;
  // A screenful of roads; their count is bounded because each costs the depth of
  // its value, and the first N values may be a chain N deep.
  static constexpr std::size_t stradePredefinite = 50;
  static constexpr std::size_t stradeMinime = 1;
  static constexpr std::size_t stradeMassime = 10000;
  // The values a page steps through unless --strada says: a lesson's worth, whose
  // roads and cells keep the page small.
  static constexpr std::size_t stradePagina = 1000;
  static constexpr std::size_t larghezzaMinima = disegnaalbero::larghezzaMinima; // the widest label
  static constexpr std::size_t larghezzaMassima = 100000;
  // A drawing top down larger than this is said before it is written: a long chain
  // in a wide drawing takes gigabytes.
  static constexpr std::size_t verticaleGrande = 256'000'000;
  // Beyond some sixteen threads the construction waits on memory, not on them.
  static constexpr std::size_t filiMinimi = 1;
  static constexpr std::size_t filiMassimi = 16;

  bool aiuto = false;    // --help or -h: the help alone; then the rest is as unsaid
  bool versione = false; // --version: the version alone, likewise
  // The file to read, a whole argument (so that its data() ends with a null);
  // unsaid, or "-", standard input.
  std::optional<std::string_view> file;
  bool dot = false;       // a Graphviz graph instead of the text drawing
  bool pagina = false;    // an HTML page instead of the text drawing; never with `dot`
  bool visite = false;    // the four visits after the summary, in the text output only
  bool verticale = false; // the text drawing top down rather than sideways
  std::size_t strade = 0; // the values whose roads come before the drawing
  std::optional<std::size_t> larghezza; // for --verticale; unsaid, the terminal's or 80
  std::optional<std::size_t> fili;      // the threads; unsaid, the processors, at most 16
  Tratto tratto = Tratto::riquadri;
  std::size_t livelli = livelliPredefiniti;
  bool livelliDetti = false; // --livelli given: then the page draws no more levels

  // The values a page steps through: those of --strada, or stradePagina.
  std::size_t stradeDellaPagina() const { return strade > 0 ? strade : stradePagina; }

  bool operator==(const Richiesta&) const = default;
};

// Why the arguments ask for nothing the program can do, as the line that says so
// on standard error: "disegnaalbero: <motivo>\n". Composed in place, so that it needs
// no memory; a reason too long for the line is cut, and the line still ends.
class ErroreUso {
public:
  // The reason from its parts: texts, counts, arguments quoted, and what else a Testo
  // takes with <<.
  template <typename... Parti> explicit ErroreUso(const Parti&... parti) {
    composta << "disegnaalbero: ";
    (composta << ... << parte(parti)).finisciRiga();
  }

  std::string_view riga() const { return composta.testo(); }

  bool operator==(const ErroreUso& altro) const { return riga() == altro.riga(); }

private:
  static std::string_view parte(const comune::Citazione& citata) { return citata.testo(); }
  template <typename Parte> static const Parte& parte(const Parte& parte) { return parte; }

  // The longest reason, with an argument quoted at its longest.
  comune::testocomposto::Testo<384> composta;
};

// The request that `argv` makes, or why it makes none.
// `argc` may be 0, as execve allows: then there is no argument, not even the
// program's name.
std::variant<Richiesta, ErroreUso> interpreta(int argc, const char* const* argv);

// For standard error, with status 2, after the line that says what is wrong: at
// most four lines of 80 columns, with every count's bounds.
extern const std::string_view usoDisegno;
// For standard output, with status 0: the usage lines, then what the program reads
// and writes, each option with its bounds, and each line of the summary.
extern const std::string_view aiutoDisegno;
// For standard output, with status 0: the program, the project and its version.
extern const std::string_view versioneDisegno;

} // namespace disegnaalbero

#endif // ALBERO_OPZIONIDISEGNO_H

//===- citazione.h - A word from outside, quoted safely for a one-line message -===//
//
// An argument or a word of the input, said back to the user in a message, must not
// act on the terminal nor break the message's line. `Citazione` quotes it as a shell
// would take it back: '...' (a quote inside as '\''), or, when it holds a control
// character or bytes that are not UTF-8, $'...' with those escaped as \n, \t, \e,
// \xHH, \u0085 (as `printf %q` and `ls` do). At most `caratteriMassimi` characters
// are quoted, cut at a character's boundary, and "..." after the quote says that more
// followed. Composed in place, with no allocation, so that it serves a message about
// memory that ran out.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_CITAZIONE_H
#define ALBERO_CITAZIONE_H

#include <array>
#include <cstddef>
#include <string_view>

namespace comune {
class Citazione {
public:
  // The characters of the word that are quoted; an invalid byte counts as one.
  static constexpr std::size_t caratteriMassimi = 40;

  // `continua` when the word goes on past `parola`, which is then its first part.
  explicit Citazione(std::string_view parola, bool continua = false);

  std::string_view testo() const { return {caratteri.data(), lunghezza}; }

private:
  void aggiungi(std::string_view parte);

  // The most a character takes quoted is a C1 control's \u0085; then $'' and the
  // ellipsis.
  std::array<char, 6 * caratteriMassimi + 3 + 3> caratteri{};
  std::size_t lunghezza = 0;
};

} // namespace comune

#endif // ALBERO_CITAZIONE_H

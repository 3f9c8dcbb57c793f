//===- parolesaltate.h - The words the readers skip, kept to be told -------===//
//
// The readers skip a token that does not extract as an int (no digits, or outside
// the 32-bit range) up to the next white space, as `std::istream >> int` would
// leave it. `Saltate` keeps count of the words so skipped before the list's end
// mark, and the first few of them, for the user to be told what was not read.
//
// A skipped token may follow values in the same word, with no white space between
// ("3o", "4,5", "12.5"): the word is kept whole, with where its skipped part starts,
// so that the message can say what was read of it and what was not.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_PAROLESALTATE_H
#define ALBERO_PAROLESALTATE_H

#include "comune/citazione.h"
#include "tipoelem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace comune {
// The programs' lists of values end at -1, which is not part of the list; nothing
// after it is read.
inline constexpr tipoelem fineInserimento = -1;

// One word with a skipped token, as much of it as is kept.
// Invariant: prefisso <= lunghezza <= byteTenuti.
struct ParolaSaltata {
  // Enough for the characters that a message quotes of a word, and one more, at four
  // bytes of UTF-8 at most a character.
  static constexpr std::size_t byteTenuti = 4 * (Citazione::caratteriMassimi + 1);

  std::array<char, byteTenuti> testo{};
  std::size_t lunghezza = 0;    // bytes of the word kept, from its first
  std::size_t prefisso = 0;     // of them, the values read before the skipped part
  bool tagliata = false;        // the word goes on past what is kept
  bool fuoriIntervallo = false; // the skipped part is a number outside the 32-bit range

  std::string_view parola() const { return {testo.data(), lunghezza}; }
  std::string_view saltato() const { return parola().substr(prefisso); }
};

// How many words were skipped before the list's end mark, and the first of them.
// Invariant: prime() holds min(quante(), registrabili) words, in the order read.
class Saltate {
public:
  static constexpr std::size_t registrabili = 10;

  std::size_t quante() const { return numero; }
  std::span<const ParolaSaltata> prime() const {
    return std::span(parole).first(std::min(numero, registrabili));
  }

  // A word skipped at [token, fine) of a text, after `prima`: the values read since
  // the last word added. A -1 among them ends the list before the word, and no word
  // is added after it. The word starts at the white space before `token`, or at
  // `inizio`, where the text kept starts.
  void aggiungi(std::span<const tipoelem> prima, const char* inizio, const char* token,
                const char* fine, bool fuoriIntervallo);
  // The words of `dopo`, read after these.
  void unisci(const Saltate& dopo);
  // No words, as at the start.
  void svuota() {
    numero = 0;
    finita = false;
  }

private:
  std::size_t numero = 0;
  bool finita = false; // the end mark came before the last word met
  std::array<ParolaSaltata, registrabili> parole{};
};

} // namespace comune

#endif // ALBERO_PAROLESALTATE_H

//===- lettoreinteri.h - Integers from a stream, as `std::istream >> int` reads them -===//
//
// `LettoreInteri` yields the integers of a stream buffer with the rules of the
// formatted extraction of an `int` in the classic locale: white space before a value
// is skipped, a sign is taken, leading zeros are fine, and a value ends at the first
// character that is not a digit ("12.5" gives 12, "5-1" gives 5 then -1). A token
// that does not extract (no digits, or outside the 32-bit range) is skipped up to
// the next white space, and reading goes on.
//
// It takes from the stream only what the stream already holds, and asks for more
// only when a value may go on past it, so a user at a terminal gets each value as
// soon as its line is typed. Cost: O(1) per character, one buffer of 64 KiB.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTOREINTERI_H
#define ALBERO_LETTOREINTERI_H

#include "dirama.h"

#include <array>
#include <cstddef>
#include <streambuf>

class LettoreInteri {
public:
  // Reads from `sorgente`, which must outlive the reader.
  explicit LettoreInteri(std::streambuf& sorgente) : sorgente(sorgente) {}
  LettoreInteri(const LettoreInteri&) = delete;
  LettoreInteri& operator=(const LettoreInteri&) = delete;

  // Stores the next value that extracts and returns true; false at the end of the
  // input.
  bool leggi(tipoelem& valore);

private:
  static constexpr int fine = std::streambuf::traits_type::eof();

  int guarda();
  void avanza() { ++letto; }
  bool riempi();
  int saltaSpazi();
  bool estrai(tipoelem& valore);
  void saltaToken();

  std::streambuf& sorgente;
  std::array<char, std::size_t{1} << 16> blocco;
  // [letto, disponibile) is what has been taken from the stream and not yet used.
  const char* letto = blocco.data();
  const char* disponibile = blocco.data();
};

#endif // ALBERO_LETTOREINTERI_H

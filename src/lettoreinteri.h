//===- lettoreinteri.h - Integers from a stream, as `std::istream >> int` reads them -===//
//
// `LettoreInteri` yields the integers of a stream buffer with the rules of the
// formatted extraction of an `int` in the classic locale: white space before a value
// is skipped, a sign is taken, leading zeros are fine, and a value ends at the first
// character that is not a digit ("12.5" gives 12, "5-1" gives 5 then -1). A token
// that does not extract (no digits, or outside the 32-bit range) is skipped up to
// the next white space, and reading goes on.
//
// It takes from the stream buffer only what the buffer already holds, up to 8 KiB
// at a time (GCC's library reads standard input 8 KiB at a time), and asks for more
// only when a value may go on past it, so a user at a terminal gets each value as
// soon as its line is typed. The end of the input, once reported, is final: the
// buffer is not asked again, as `>>` would not ask a stream at its end. A buffer
// that throws (the standard file buffer does on a failed read) ends the input too,
// and the reader keeps the reason; a std::bad_alloc is let through, as memory that
// ran out is not a read error. Cost: O(1) per character and a block of 8 KiB on
// the heap, allocated with the reader.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTOREINTERI_H
#define ALBERO_LETTOREINTERI_H

#include "tipoelem.h"

#include <cstddef>
#include <streambuf>
#include <system_error>
#include <vector>

class LettoreInteri {
public:
  // Reads from `sorgente`, which must outlive the reader.
  explicit LettoreInteri(std::streambuf& sorgente) : sorgente(sorgente), blocco(dimensione) {}
  LettoreInteri(const LettoreInteri&) = delete;
  LettoreInteri& operator=(const LettoreInteri&) = delete;

  // Stores the next value that extracts and returns true; false at the end of the
  // input, or once the stream buffer has failed.
  bool leggi(tipoelem& valore);

  // Whether what the stream has handed over so far ends with a line end, or is
  // nothing: at a terminal, whether the cursor stands at the start of a line.
  bool finisceACapo() const { return disponibile == blocco.data() || disponibile[-1] == '\n'; }

  // Why the input ended early: the error of the exception that the stream buffer
  // threw (std::io_errc::stream when it carried none); empty while it has not failed.
  std::error_code guasto() const { return errore; }

private:
  static constexpr int fine = std::streambuf::traits_type::eof();
  static constexpr std::size_t dimensione = std::size_t{8} << 10U;

  int guarda();
  void avanza() { ++letto; }
  bool riempi();
  int saltaSpazi();
  bool estrai(tipoelem& valore);
  void saltaToken();

  std::streambuf& sorgente;
  std::vector<char> blocco;
  // [letto, disponibile) is what has been taken from the stream and not yet used.
  const char* letto = blocco.data();
  const char* disponibile = blocco.data();
  bool finito = false;
  std::error_code errore;
};

// The programs' lists of values end at -1, which is not part of the list; nothing
// after it is read.
inline constexpr tipoelem fineInserimento = -1;

// The next value of such a list: false at its end mark, at the end of the input, or
// once the input has failed.
inline bool prossimoDellaLista(LettoreInteri& ingresso, tipoelem& valore) {
  return ingresso.leggi(valore) && valore != fineInserimento;
}

#endif // ALBERO_LETTOREINTERI_H

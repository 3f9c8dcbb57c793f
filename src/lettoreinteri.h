//===- lettoreinteri.h - Integers from a stream, as `std::istream >> int` reads them -===//
//
// `LettoreInteri` yields the integers of a stream buffer with the rules of the
// formatted extraction of an `int` in the classic locale: white space before a value
// is skipped, a sign is taken, leading zeros are fine, and a value ends at the first
// character that is not a digit ("12.5" gives 12, "5-1" gives 5 then -1). A token
// that does not extract (no digits, or outside the 32-bit range) is skipped up to
// the next white space, and reading goes on.
//
// It takes from the stream buffer only what the buffer can give without waiting
// (`in_avail`: from a file, the rest of it; from a pipe or a terminal, what has
// arrived), up to 1 MiB at a time, and waits for more only when a value may go on
// past it, so a user at a terminal gets each value as soon as its line is typed,
// and a file is read in pieces of 1 MiB. The end of the input, once reported, is
// final: the buffer is not asked again, as `>>` would not ask a stream at its end.
// A buffer that throws (the standard file buffer does on a failed read) ends the
// input too, and the reader keeps the reason; a std::bad_alloc is let through, as
// memory that ran out is not a read error. Cost: O(1) per character and a block of
// 1 MiB on the heap, allocated with the reader; a token that lies whole in the
// block, as nearly all do, is read eight characters at a time, without a branch
// per digit.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTOREINTERI_H
#define ALBERO_LETTOREINTERI_H

#include "tipoelem.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <streambuf>
#include <system_error>
#include <vector>

// The reader's common case, inline so that a loop of reads compiles to one loop.
namespace lettoreinteri {
enum class Esito { valore, saltato, aCavallo };
inline Esito nelBlocco(const char*& letto, const char* limite, tipoelem& valore);
} // namespace lettoreinteri

class LettoreInteri {
public:
  // Reads from `sorgente`, which must outlive the reader.
  explicit LettoreInteri(std::streambuf& sorgente)
      : sorgente(sorgente), blocco(dimensione + margine) {}
  LettoreInteri(const LettoreInteri&) = delete;
  LettoreInteri& operator=(const LettoreInteri&) = delete;

  // Stores the next value that extracts and returns true; false at the end of the
  // input, or once the stream buffer has failed.
  bool leggi(tipoelem& valore) {
    const lettoreinteri::Esito esito = lettoreinteri::nelBlocco(letto, disponibile, valore);
    return esito == lettoreinteri::Esito::valore || leggiOltre(valore, esito);
  }

  // Whether what the stream has handed over so far ends with a line end, or is
  // nothing: at a terminal, whether the cursor stands at the start of a line.
  bool finisceACapo() const { return disponibile == blocco.data() || disponibile[-1] == '\n'; }

  // Why the input ended early: the error of the exception that the stream buffer
  // threw (std::io_errc::stream when it carried none); empty while it has not failed.
  std::error_code guasto() const { return errore; }

private:
  static constexpr int fine = std::streambuf::traits_type::eof();
  static constexpr std::size_t dimensione = std::size_t{1} << 20U;
  // Past what the block holds: a byte that ends any token, then room for reading
  // two words at a time from any character of the block.
  static constexpr std::size_t margine = 16;

  bool leggiOltre(tipoelem& valore, lettoreinteri::Esito esito);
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

namespace lettoreinteri {

// The white space of the classic locale, looked up: one load where six compares
// would branch.
inline constexpr std::array<bool, 256> spazi = [] {
  std::array<bool, 256> tabella{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
    tabella[c] = true;
  }
  return tabella;
}();

inline bool spazio(int c) { return spazi[static_cast<unsigned char>(c)]; }

inline constexpr std::array<std::uint64_t, 9> potenzeDiDieci{
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

constexpr std::uint64_t ogniByte(std::uint8_t b) { return 0x0101010101010101U * b; }

// The eight characters at `p` as one word, the first in the lowest byte.
inline std::uint64_t parola(const char* p) {
  std::uint64_t w = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&w, p, sizeof w);
  } else {
    for (unsigned i = 8; i-- > 0;) {
      w = w << 8U | static_cast<unsigned char>(p[i]);
    }
  }
  return w;
}

// How many of the word's characters, from the first, are digits (0 to 8). A byte
// is a digit when both it and it plus 6 have 3 as their high nibble; a carry out of
// a byte comes only from a byte that is no digit, so it cannot hide the first one.
inline unsigned cifreIniziali(std::uint64_t w) {
  constexpr std::uint64_t alti = ogniByte(0xF0);
  const std::uint64_t diversi =
      ((w & alti) ^ ogniByte(0x30)) | (((w + ogniByte(0x06)) & alti) ^ ogniByte(0x30));
  return diversi == 0 ? 8 : static_cast<unsigned>(std::countr_zero(diversi)) / 8;
}

// The value of the first `n` characters of the word, all digits, 1 <= n <= 8: the
// digits are moved to the top, behind zeros, and combined in pairs, fours, eights.
inline std::uint64_t valoreDelleCifre(std::uint64_t w, unsigned n) {
  std::uint64_t v = (w - ogniByte('0')) << (8 * (8 - n));
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFU;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFU;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFU;
}
// The common case, a token that lies whole in the block, taken with plain pointer
// loops: no refill and no bounds check of its own per character. A token counts as
// whole when a character that ends it follows inside the block; one that reaches
// the block's end is left, from its first character, to the general path, which
// refills as it goes.
// `limite` is the block's end, where a byte that is neither a digit nor white space
// stands.
inline Esito nelBlocco(const char*& letto, const char* const limite, tipoelem& valore) {
  const char* p = letto;
  while (spazio(*p)) {
    ++p;
  }
  letto = p;
  const char* const inizio = p;
  if (p == limite) {
    return Esito::aCavallo;
  }
  // Half the values may be negative: the sign is taken without a branch.
  const bool negativo = *p == '-';
  p += static_cast<int>(negativo || *p == '+');
  const char* const cifre = p;
  while (p != limite && *p == '0') {
    ++p; // leading zeros change nothing, however many
  }
  // Two words hold the ten digits of any value in range; digits past them mean a
  // magnitude too large, and are only passed over. The byte after the block ends
  // any run of digits, and the margin keeps both words inside the block.
  std::uint64_t modulo = 0;
  const std::uint64_t prima = parola(p);
  const unsigned n = cifreIniziali(prima);
  if (n > 0) {
    modulo = valoreDelleCifre(prima, n);
    p += n;
    if (n == 8) {
      const std::uint64_t seconda = parola(p);
      const unsigned m = cifreIniziali(seconda);
      if (m > 0) {
        modulo = modulo * potenzeDiDieci[m] + valoreDelleCifre(seconda, m);
        p += m;
      }
      while (*p >= '0' && *p <= '9') {
        ++p; // sixteen significant digits or more: out of range already
      }
    }
  }
  if (p == limite) {
    return Esito::aCavallo;
  }
  constexpr std::uint64_t oltre = std::uint64_t{std::numeric_limits<tipoelem>::max()} + 1;
  const bool numero = p != cifre;
  if (numero && (modulo < oltre || (modulo == oltre && negativo))) {
    letto = p;
    const auto modulo64 = static_cast<std::int64_t>(modulo);
    const std::int64_t segno = negativo ? -1 : 1;
    valore = static_cast<tipoelem>(segno * modulo64);
    return Esito::valore;
  }
  // Not a number, or out of range: the token is skipped up to the white space.
  while (p != limite && !spazio(*p)) {
    ++p;
  }
  if (p == limite) {
    letto = inizio;
    return Esito::aCavallo;
  }
  letto = p;
  return Esito::saltato;
}

} // namespace lettoreinteri

// The programs' lists of values end at -1, which is not part of the list; nothing
// after it is read.
inline constexpr tipoelem fineInserimento = -1;

// The next value of such a list: false at its end mark, at the end of the input, or
// once the input has failed.
inline bool prossimoDellaLista(LettoreInteri& ingresso, tipoelem& valore) {
  return ingresso.leggi(valore) && valore != fineInserimento;
}

#endif // ALBERO_LETTOREINTERI_H

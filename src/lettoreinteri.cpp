//===- lettoreinteri.cpp - Integers from a stream, as `std::istream >> int` reads them -===//

#include "lettoreinteri.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <ios>
#include <limits>
#include <new>

using lettoreinteri::Esito;
using lettoreinteri::spazio;

namespace {

bool cifra(int c) { return c >= '0' && c <= '9'; }

} // namespace

bool LettoreInteri::leggiOltre(tipoelem& valore, Esito esito) {
  for (;; esito = lettoreinteri::nelBlocco(letto, disponibile, valore)) {
    if (esito == Esito::valore) {
      return true;
    }
    if (esito == Esito::saltato) {
      continue;
    }
    // A token that may go on past the block, or a block used up: character by
    // character, refilling as needed.
    if (saltaSpazi() == fine) {
      return false;
    }
    if (estrai(valore)) {
      return true;
    }
    saltaToken();
  }
}

// The next character, not consumed, or `fine` at the end of the input.
int LettoreInteri::guarda() {
  if (letto == disponibile && !riempi()) {
    return fine;
  }
  return std::streambuf::traits_type::to_int_type(*letto);
}

// Takes what the stream can give now, waiting for at most one read when it has
// nothing: a whole-block request would wait for a block's worth at a terminal.
bool LettoreInteri::riempi() {
  if (finito) {
    return false;
  }
  try {
    // What the stream can give without waiting: for a file, the rest of it, which
    // the file buffer reads in one call when it is more than the buffer's own; from
    // a pipe or a terminal, what has arrived. When nothing is known to be there,
    // wait for one read, which at a terminal is one line.
    std::streamsize pronti = sorgente.in_avail();
    if (pronti <= 0) {
      if (sorgente.sgetc() == fine) {
        finito = true;
        return false;
      }
      pronti = std::max<std::streamsize>(sorgente.in_avail(), 1);
    }
    const std::streamsize quanti = std::min(pronti, static_cast<std::streamsize>(dimensione));
    const std::streamsize presi = sorgente.sgetn(blocco.data(), quanti);
    letto = blocco.data();
    disponibile = letto + presi;
    blocco[static_cast<std::size_t>(presi)] = '\0'; // neither a digit nor white space
    return letto != disponibile;
  } catch (const std::bad_alloc&) {
    // Memory ran out, maybe while the buffer was making its report of a failed
    // read: that is the failure to tell, so it is not taken for a read error.
    throw;
  } catch (const std::system_error& e) {
    errore = e.code() ? e.code() : std::io_errc::stream;
  } catch (const std::exception&) {
    errore = std::io_errc::stream;
  }
  finito = true;
  return false;
}

int LettoreInteri::saltaSpazi() {
  int c = guarda();
  while (spazio(c)) {
    avanza();
    c = guarda();
  }
  return c;
}

// Extracts one value at a non-space character, leaving the reader on the first
// character after it; false, having taken the sign and the digits, when there are no
// digits or the value is out of range.
bool LettoreInteri::estrai(tipoelem& valore) {
  int c = guarda();
  const bool negativo = c == '-';
  if (negativo || c == '+') {
    avanza();
    c = guarda();
  }
  if (!cifra(c)) {
    return false;
  }
  // The magnitude saturates just past the range, so that any run of digits is
  // taken whole without overflowing.
  constexpr std::int64_t oltre = std::int64_t{std::numeric_limits<tipoelem>::max()} + 2;
  std::int64_t modulo = 0;
  do {
    modulo = std::min(modulo * 10 + (c - '0'), oltre);
    avanza();
    c = guarda();
  } while (cifra(c));
  const std::int64_t risultato = negativo ? -modulo : modulo;
  if (risultato < std::numeric_limits<tipoelem>::min() ||
      risultato > std::numeric_limits<tipoelem>::max()) {
    return false;
  }
  valore = static_cast<tipoelem>(risultato);
  return true;
}

void LettoreInteri::saltaToken() {
  for (int c = guarda(); c != fine && !spazio(c); c = guarda()) {
    avanza();
  }
}

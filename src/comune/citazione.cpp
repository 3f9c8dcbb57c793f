//===- citazione.cpp - A word from outside, quoted safely for a one-line message -===//

#include "comune/citazione.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace comune {

namespace {

enum class Genere { stampabile, controllo, nonUtf8 };

// The first character of a text, or its first byte when that starts no character of
// UTF-8 (a stray continuation, an overlong form, a surrogate, past U+10FFFF, cut).
struct Carattere {
  std::string_view byte;
  Genere genere = Genere::stampabile;
  std::uint32_t codice = 0;
};

bool continuazione(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

Carattere primo(std::string_view testo) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(testo[i]); };
  const unsigned char capo = b(0);
  if (capo < 0x80U) {
    const bool controllo = capo < 0x20U || capo == 0x7FU;
    return {testo.substr(0, 1), controllo ? Genere::controllo : Genere::stampabile, capo};
  }
  // The bytes after a leading byte, and the range its first continuation must lie in.
  std::size_t dopo = 0;
  unsigned char basso = 0x80U;
  unsigned char alto = 0xBFU;
  if (capo >= 0xC2U && capo <= 0xDFU) {
    dopo = 1;
  } else if (capo >= 0xE0U && capo <= 0xEFU) {
    dopo = 2;
    basso = capo == 0xE0U ? 0xA0U : 0x80U;
    alto = capo == 0xEDU ? 0x9FU : 0xBFU;
  } else if (capo >= 0xF0U && capo <= 0xF4U) {
    dopo = 3;
    basso = capo == 0xF0U ? 0x90U : 0x80U;
    alto = capo == 0xF4U ? 0x8FU : 0xBFU;
  }
  const bool intero =
      dopo > 0 && testo.size() > dopo && b(1) >= basso && b(1) <= alto &&
      std::all_of(testo.begin() + 2, testo.begin() + 1 + static_cast<long>(dopo),
                  [](char c) { return continuazione(static_cast<unsigned char>(c)); });
  if (!intero) {
    return {testo.substr(0, 1), Genere::nonUtf8, capo};
  }
  std::uint32_t codice = capo & (0x7FU >> (dopo + 1));
  for (std::size_t i = 1; i <= dopo; ++i) {
    codice = codice << 6U | (b(i) & 0x3FU);
  }
  // The C1 controls, which terminals may act on as they do on the ASCII ones.
  const bool controllo = codice < 0xA0U;
  return {testo.substr(0, dopo + 1), controllo ? Genere::controllo : Genere::stampabile, codice};
}

// A character as it stands between $' and ': the quote and the backslash escaped,
// a control by its name where it has one, else by its code, as a byte that is not
// UTF-8; written into `spazio` where it needs to be.
std::string_view inEscape(const Carattere& c, std::array<char, 8>& spazio) {
  if (c.genere == Genere::stampabile) {
    return c.byte == "'" ? "\\'" : c.byte == "\\" ? "\\\\" : c.byte;
  }
  if (c.codice >= '\a' && c.codice <= '\r') {
    constexpr std::string_view nomi = R"(\a\b\t\n\v\f\r)";
    return nomi.substr(std::size_t{2} * (c.codice - '\a'), 2);
  }
  if (c.codice == 0x1BU) {
    return "\\e";
  }
  const bool c1 = c.genere == Genere::controllo && c.codice >= 0x80U;
  const std::size_t cifre = c1 ? 4 : 2;
  spazio[0] = '\\';
  spazio[1] = c1 ? 'u' : 'x';
  std::uint32_t valore = c.codice;
  for (std::size_t i = cifre; i-- > 0; valore >>= 4U) {
    spazio[2 + i] = "0123456789abcdef"[valore & 0xFU];
  }
  return {spazio.data(), 2 + cifre};
}

} // namespace

Citazione::Citazione(std::string_view parola, bool continua) {
  std::size_t fine = 0;
  bool escape = false;
  for (std::size_t n = 0; fine < parola.size() && n < caratteriMassimi; ++n) {
    const Carattere c = primo(parola.substr(fine));
    escape = escape || c.genere != Genere::stampabile;
    fine += c.byte.size();
  }
  aggiungi(escape ? "$'" : "'");
  for (std::size_t i = 0; i < fine;) {
    const Carattere c = primo(parola.substr(i));
    i += c.byte.size();
    if (escape) {
      std::array<char, 8> spazio{};
      aggiungi(inEscape(c, spazio));
    } else {
      aggiungi(c.byte == "'" ? "'\\''" : c.byte);
    }
  }
  aggiungi("'");
  if (continua || fine < parola.size()) {
    aggiungi("...");
  }
}

void Citazione::aggiungi(std::string_view parte) {
  lunghezza += parte.copy(caratteri.data() + lunghezza, caratteri.size() - lunghezza);
}

} // namespace comune

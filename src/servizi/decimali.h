//===- decimali.h - Numbers in decimal: how wide, and written fast ---------===//
//
// The one home of a number's decimal width, which the drawings' layout relies on
// agreeing with what is written, and of the visits' label writer, which takes the
// same work for any label: a branch per digit would be a coin toss on labels of
// mixed widths.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZI_DECIMALI_H
#define ALBERO_SERVIZI_DECIMALI_H

#include "tipoelem.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace servizi {

// The longest label, "-2147483648", and a space after it: all that
// `scriviEtichetta` touches.
inline constexpr std::size_t spazioPerEtichetta = 12;

namespace dettagli {

// The pairs of decimal digits, "00" to "99".
inline constexpr std::array<char, 200> coppie = [] {
  std::array<char, 200> tabella{};
  for (std::size_t i = 0; i < 100; ++i) {
    tabella[2 * i] = static_cast<char>('0' + i / 10);
    tabella[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return tabella;
}();
inline constexpr std::array<std::uint64_t, 20> potenze = [] {
  std::array<std::uint64_t, 20> tabella{};
  std::uint64_t p = 1;
  for (std::uint64_t& potenza : tabella) {
    potenza = p;
    p *= 10;
  }
  return tabella;
}();

} // namespace dettagli

// The digits of `n` in decimal, from the count of its bits: 1233/4096 is about
// log10(2).
constexpr std::size_t cifreDecimali(std::uint64_t n) {
  const auto stima = static_cast<std::size_t>(std::bit_width(n | 1U)) * 1233U >> 12U;
  return stima + static_cast<std::size_t>((n | 1U) >= dettagli::potenze[stima]);
}

// The magnitude of a label, in 64 bits: the smallest label has none in 32.
constexpr std::uint64_t modulo(tipoelem etichetta) {
  return etichetta < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(etichetta)
                       : static_cast<std::uint64_t>(etichetta);
}

// The columns that `etichetta` takes written in decimal, its sign included.
constexpr std::size_t colonneEtichetta(tipoelem etichetta) {
  return (etichetta < 0 ? 1 : 0) + cifreDecimali(modulo(etichetta));
}

// The eight decimal digits of `n` < 10^8 as the characters of a word, the first in
// its lowest byte: the number split in halves, quarters and eighths at once, each
// by a multiplication that divides exactly in that range.
constexpr std::uint64_t ottoCifre(std::uint64_t n) {
  const std::uint64_t diecimila = (n * 109951163U) >> 40U;                       // n / 10^4
  const std::uint64_t quattro = diecimila | ((n - diecimila * 10000U) << 32U);   // two of 4 digits
  const std::uint64_t cento = ((quattro * 10486U) >> 20U) & 0x0000007F0000007FU; // each / 100
  const std::uint64_t due = cento | ((quattro - cento * 100U) << 16U);           // four of 2
  const std::uint64_t dieci = ((due * 103U) >> 10U) & 0x000F000F000F000FU;       // each / 10
  return (dieci | ((due - dieci * 10U) << 8U)) | 0x3030303030303030U;
}

// Writes `etichetta` and a space at `p`, as `colonneEtichetta` counts it, with the
// same work for any value: all ten digits at once, then the significant ones stored
// straight from registers, the leading two first and the last eight over them, so
// that no store is read back. Touches at most `spazioPerEtichetta` bytes; returns
// the end.
inline char* scriviEtichetta(char* p, tipoelem etichetta) {
  *p = '-';
  p += static_cast<int>(etichetta < 0);
  const auto assoluto = static_cast<std::uint32_t>(modulo(etichetta));
  const std::size_t cifre = cifreDecimali(assoluto);
  const std::uint32_t alto = assoluto / 100000000U;
  const std::uint32_t basso = assoluto % 100000000U;
  // The digits before the last eight: none, one or two of the pair of `alto`.
  const std::size_t davanti = cifre > 8 ? cifre - 8 : 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::uint16_t coppia = 0;
    std::memcpy(&coppia, dettagli::coppie.data() + 2 * static_cast<std::size_t>(alto), 2);
    const auto primi = static_cast<std::uint16_t>(coppia >> (8U * (2U - davanti)));
    std::memcpy(p, &primi, sizeof primi);
    const std::uint64_t otto = ottoCifre(basso) >> (8U * (8U - (cifre - davanti)));
    std::memcpy(p + davanti, &otto, sizeof otto);
  } else {
    std::array<char, 10> tutte{};
    for (const auto& [posto, coppia] :
         {std::pair{0, alto}, std::pair{2, basso / 1000000U}, std::pair{4, basso / 10000U % 100U},
          std::pair{6, basso / 100U % 100U}, std::pair{8, basso % 100U}}) {
      std::memcpy(tutte.data() + posto,
                  dettagli::coppie.data() + 2 * static_cast<std::size_t>(coppia), 2);
    }
    std::memcpy(p, tutte.data() + (10 - cifre), cifre);
  }
  p += cifre;
  *p = ' ';
  return p + 1;
}

} // namespace servizi

#endif // ALBERO_SERVIZI_DECIMALI_H

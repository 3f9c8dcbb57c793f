//===- decimali.h - Numbers in decimal: how wide, and written fast ---------===//
//
// The one home of a number's decimal width, which the drawings' layout relies on
// agreeing with what is written, and of the visits' label writer, which takes the
// same work for any label: a branch per digit would be a coin toss on labels of
// mixed widths. A run of labels is written four at a time on x86-64, with the SSE2
// instructions that every such processor has: their digits are found together, and
// only the stores are made one label at a time.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_COMUNE_DECIMALI_H
#define ALBERO_COMUNE_DECIMALI_H

#include "tipoelem.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#define ALBERO_DECIMALI_SSE2
#include <emmintrin.h>
#endif

namespace comune {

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

namespace dettagli {

// Writes a label split at 10^8 into `alto` and the eight digits of the rest, as
// `ottoCifre` gives them, and a space: stored straight from registers, the leading
// two digits first and the last eight over them, so that no store is read back.
// Below 10^8 the zeros that lead the eight digits are dropped, all but the last.
// For a little-endian host.
inline char* scriviDivisa(char* p, bool negativa, std::uint32_t alto, std::uint64_t otto) {
  *p = '-';
  p += static_cast<int>(negativa);
  const auto zeri = static_cast<unsigned>(
      std::countr_zero((otto ^ 0x3030303030303030U) | (std::uint64_t{1} << 56U)) / 8);
  const unsigned tolti = alto == 0 ? zeri : 0;
  // The digits before the last eight: none, one or two of the pair of `alto`.
  const std::size_t davanti = alto == 0 ? 0 : 1 + static_cast<std::size_t>(alto >= 10);
  std::uint16_t coppia = 0;
  std::memcpy(&coppia, coppie.data() + 2 * static_cast<std::size_t>(alto), 2);
  const auto primi = static_cast<std::uint16_t>(coppia >> (8U * (2U - davanti)));
  std::memcpy(p, &primi, sizeof primi);
  const std::uint64_t cifre = otto >> (8U * tolti);
  std::memcpy(p + davanti, &cifre, sizeof cifre);
  p += davanti + 8 - tolti;
  *p = ' ';
  return p + 1;
}

} // namespace dettagli

// Writes `etichetta` and a space at `p`, as `colonneEtichetta` counts it, with the
// same work for any value: all ten digits at once, then the significant ones stored.
// Touches at most `spazioPerEtichetta` bytes; returns the end.
inline char* scriviEtichetta(char* p, tipoelem etichetta) {
  const auto assoluto = static_cast<std::uint32_t>(modulo(etichetta));
  const std::uint32_t alto = assoluto / 100000000U;
  const std::uint32_t basso = assoluto % 100000000U;
  if constexpr (std::endian::native == std::endian::little) {
    return dettagli::scriviDivisa(p, etichetta < 0, alto, ottoCifre(basso));
  } else {
    *p = '-';
    p += static_cast<int>(etichetta < 0);
    const std::size_t cifre = cifreDecimali(assoluto);
    std::array<char, 10> tutte{};
    for (const auto& [posto, coppia] :
         {std::pair{0, alto}, std::pair{2, basso / 1000000U}, std::pair{4, basso / 10000U % 100U},
          std::pair{6, basso / 100U % 100U}, std::pair{8, basso % 100U}}) {
      std::memcpy(tutte.data() + posto,
                  dettagli::coppie.data() + 2 * static_cast<std::size_t>(coppia), 2);
    }
    std::memcpy(p, tutte.data() + (10 - cifre), cifre);
    p += cifre;
    *p = ' ';
    return p + 1;
  }
}

#ifdef ALBERO_DECIMALI_SSE2
namespace dettagli {

// The quotients of the four 32-bit lanes of `a` by a divisor, as their products by
// `per` shifted right by `spostamento`; the multiplications take two lanes at a time.
inline __m128i quozienti(__m128i a, __m128i per, int spostamento) {
  const __m128i pari = _mm_srli_epi64(_mm_mul_epu32(a, per), spostamento);
  const __m128i dispari = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(a, 32), per), spostamento);
  return _mm_or_si128(pari, _mm_slli_epi64(dispari, 32));
}

// The products of the four 32-bit lanes of `a` by those of `b`, kept to 32 bits.
inline __m128i prodotti(__m128i a, __m128i b) {
  const __m128i pari = _mm_and_si128(_mm_mul_epu32(a, b), _mm_set_epi32(0, -1, 0, -1));
  const __m128i dispari = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
  return _mm_or_si128(pari, _mm_slli_epi64(dispari, 32));
}

// Four labels' magnitudes split at 10^8.
struct QuattroEtichette {
  std::array<std::uint32_t, 4> alti; // each magnitude / 10^8, below 22
  // The eight digits of each magnitude % 10^8 as `ottoCifre` gives them.
  std::array<std::uint64_t, 4> cifre;
};

// The four labels at `etichette`, split as `ottoCifre` splits one: in halves in lanes
// of 32 bits, then in quarters and eighths in lanes of 16, each by a multiplication
// that divides exactly in its range.
inline QuattroEtichette quattroEtichette(const tipoelem* etichette) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(etichette));
  const __m128i segni = _mm_srai_epi32(x, 31);
  const __m128i moduli = _mm_sub_epi32(_mm_xor_si128(x, segni), segni);
  const __m128i alti = quozienti(moduli, _mm_set1_epi32(1441151881), 57); // / 10^8
  const __m128i bassi = _mm_sub_epi32(moduli, prodotti(alti, _mm_set1_epi32(100000000)));
  const __m128i primi = quozienti(bassi, _mm_set1_epi32(109951163), 40); // / 10^4
  // Both below 10^4, so each lane's low 16 bits times 10^4 is the product.
  const __m128i ultimi = _mm_sub_epi32(bassi, _mm_madd_epi16(primi, _mm_set1_epi32(10000)));
  // In 16-bit lanes, each label's first four digits, then its last four.
  const __m128i quattro = _mm_or_si128(primi, _mm_slli_epi32(ultimi, 16));
  const __m128i cento = _mm_srli_epi16(_mm_mulhi_epu16(quattro, _mm_set1_epi16(5243)), 3);
  const __m128i restiDiCento = _mm_sub_epi16(quattro, _mm_mullo_epi16(cento, _mm_set1_epi16(100)));
  QuattroEtichette divise{};
  _mm_storeu_si128(reinterpret_cast<__m128i*>(divise.alti.data()), alti);
  // Each label's four pairs in order, two labels to a register.
  for (const std::size_t prime : {std::size_t{0}, std::size_t{2}}) {
    const __m128i due = prime == 0 ? _mm_unpacklo_epi16(cento, restiDiCento)
                                   : _mm_unpackhi_epi16(cento, restiDiCento);
    const __m128i dieci = _mm_mulhi_epu16(due, _mm_set1_epi16(6554));
    const __m128i restiDiDieci = _mm_sub_epi16(due, _mm_mullo_epi16(dieci, _mm_set1_epi16(10)));
    const __m128i caratteri =
        _mm_or_si128(_mm_or_si128(dieci, _mm_slli_epi16(restiDiDieci, 8)), _mm_set1_epi8('0'));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(divise.cifre.data() + prime), caratteri);
  }
  return divise;
}

} // namespace dettagli
#endif

// Writes the labels `etichette` at `p`, each as `scriviEtichetta` writes it; returns
// the end.
inline char* scriviEtichette(char* p, std::span<const tipoelem> etichette) {
  const tipoelem* da = etichette.data();
  const tipoelem* const a = da + etichette.size();
#ifdef ALBERO_DECIMALI_SSE2
  for (; a - da >= 4; da += 4) {
    const dettagli::QuattroEtichette divise = dettagli::quattroEtichette(da);
    for (std::size_t i = 0; i < 4; ++i) {
      p = dettagli::scriviDivisa(p, da[i] < 0, divise.alti[i], divise.cifre[i]);
    }
  }
#endif
  for (; da != a; ++da) {
    p = scriviEtichetta(p, *da);
  }
  return p;
}

} // namespace comune

#endif // ALBERO_COMUNE_DECIMALI_H

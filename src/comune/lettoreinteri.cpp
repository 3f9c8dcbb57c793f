//===- lettoreinteri.cpp - Integers from a stream, as `std::istream >> int` reads them -===//

#include "comune/lettoreinteri.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <ios>
#include <limits>
#include <new>

// Taken where the build's target has SSE2, as every x86-64 processor does: so it
// needs no check at run time. The portable path can be asked for, so that its tests
// run here too.
#if (defined(__SSE2__) || defined(_M_X64)) && !defined(ALBERO_LETTORE_PORTABILE)
#define ALBERO_LETTORE_SSE2
#include <emmintrin.h>
#endif

namespace comune {

namespace {

enum class EsitoDelToken { valore, nonIntero, fuoriIntervallo, aCavallo };

bool saltato(EsitoDelToken esito) {
  return esito == EsitoDelToken::nonIntero || esito == EsitoDelToken::fuoriIntervallo;
}

// Whether a magnitude with its sign is a value in range: the most negative value's
// is one past the largest.
bool nelLimite(std::uint64_t modulo, bool negativo) {
  return modulo <= std::uint64_t{std::numeric_limits<tipoelem>::max()} + (negativo ? 1 : 0);
}

// The value of a magnitude in range, with its sign.
tipoelem conSegno(std::uint64_t modulo, bool negativo) {
  const auto modulo64 = static_cast<std::int64_t>(modulo);
  return static_cast<tipoelem>(negativo ? -modulo64 : modulo64);
}

// The white space of the classic locale, looked up: one load where six compares
// would branch.
constexpr std::array<bool, 256> spazi = [] {
  std::array<bool, 256> tabella{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
    tabella[c] = true;
  }
  return tabella;
}();

bool spazio(int c) { return spazi[static_cast<unsigned char>(c)]; }

constexpr std::array<std::uint64_t, 9> potenzeDiDieci{1,      10,      100,      1000,     10000,
                                                      100000, 1000000, 10000000, 100000000};

constexpr std::uint64_t ogniByte(std::uint8_t b) { return 0x0101010101010101U * b; }

// The eight characters at `p` as one word, the first in the lowest byte.
std::uint64_t parola(const char* p) {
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
unsigned cifreIniziali(std::uint64_t w) {
  constexpr std::uint64_t alti = ogniByte(0xF0);
  const std::uint64_t diversi =
      ((w & alti) ^ ogniByte(0x30)) | (((w + ogniByte(0x06)) & alti) ^ ogniByte(0x30));
  return diversi == 0 ? 8 : static_cast<unsigned>(std::countr_zero(diversi)) / 8;
}

// The value of the first `n` characters of the word, all digits, 1 <= n <= 8: the
// digits are moved to the top, behind zeros, and combined in pairs, fours, eights.
std::uint64_t valoreDelleCifre(std::uint64_t w, unsigned n) {
  std::uint64_t v = (w - ogniByte('0')) << (8 * (8 - n));
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFU;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFU;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFU;
}

// One token that lies whole in the block, taken with plain pointer loops: no refill
// and no bounds check of its own per character. A token counts as whole when a
// character that ends it follows inside the block; one that reaches the block's end
// is left, from its first character, to the general path, which refills as it goes.
// `limite` is the block's end, where a byte that is neither a digit nor white space
// stands. A token skipped starts at `token`.
EsitoDelToken nelBlocco(const char*& letto, const char* const limite, tipoelem& valore,
                        const char*& token) {
  const char* p = letto;
  while (spazio(*p)) {
    ++p;
  }
  letto = p;
  const char* const inizio = p;
  token = inizio;
  if (p == limite) {
    return EsitoDelToken::aCavallo;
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
    return EsitoDelToken::aCavallo;
  }
  const bool numero = p != cifre;
  if (numero && nelLimite(modulo, negativo)) {
    letto = p;
    valore = conSegno(modulo, negativo);
    return EsitoDelToken::valore;
  }
  // Not a number, or out of range: the token is skipped up to the white space.
  const bool fuori = numero && spazio(*p);
  while (p != limite && !spazio(*p)) {
    ++p;
  }
  if (p == limite) {
    letto = inizio;
    return EsitoDelToken::aCavallo;
  }
  letto = p;
  return fuori ? EsitoDelToken::fuoriIntervallo : EsitoDelToken::nonIntero;
}

#ifdef ALBERO_LETTORE_SSE2

// The characters a piece of the block is looked at in one go: one bit of a word each.
constexpr std::size_t pezzo = 64;

__m128i sedici(char c) { return _mm_set1_epi8(c); }

// Bit i for byte i of a 16-byte test.
std::uint64_t bit(__m128i test) { return static_cast<unsigned>(_mm_movemask_epi8(test)); }

// The bytes in [primo, primo + quanti]: as unsigned distances from `primo`, which a
// saturating minimum with `quanti` leaves as they are.
__m128i tra(__m128i w, char primo, char quanti) {
  const __m128i distanze = _mm_sub_epi8(w, sedici(primo));
  return _mm_cmpeq_epi8(_mm_min_epu8(distanze, sedici(quanti)), distanze);
}

// Which of the 64 bytes at `p` are digits, white space, minus signs.
struct Classi {
  std::uint64_t cifre = 0;
  std::uint64_t spazi = 0;
  std::uint64_t meno = 0;
};

Classi classifica(const char* p) {
  Classi classi;
  for (unsigned dove = 0; dove < pezzo; dove += 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + dove));
    classi.cifre |= bit(tra(w, '0', 9)) << dove;
    classi.spazi |= bit(_mm_or_si128(tra(w, '\t', '\r' - '\t'), _mm_cmpeq_epi8(w, sedici(' '))))
                    << dove;
    classi.meno |= bit(_mm_cmpeq_epi8(w, sedici('-'))) << dove;
  }
  return classi;
}

// The value of the `n` digits, 1 to 16, that end at `fine`; the 16 bytes before it
// are read. The digits are combined in pairs, fours and eights by multiply-adds.
std::uint64_t valoreFinoA(const char* fine, unsigned n) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fine - 16));
  // Sixteen bytes of none, then sixteen of all: the sixteen from the n-th keep the
  // last n.
  static constexpr std::array<char, 32> ultimi = [] {
    std::array<char, 32> byte{};
    std::fill(byte.begin() + 16, byte.end(), static_cast<char>(0xFF));
    return byte;
  }();
  const __m128i delNumero = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ultimi.data() + n));
  const __m128i cifre = _mm_and_si128(_mm_sub_epi8(w, sedici('0')), delNumero);
  const __m128i zero = _mm_setzero_si128();
  const __m128i perDieci = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1);
  const __m128i coppie = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(cifre, zero), perDieci),
                                         _mm_madd_epi16(_mm_unpackhi_epi8(cifre, zero), perDieci));
  const __m128i quattro = _mm_madd_epi16(coppie, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i otto = _mm_madd_epi16(_mm_packs_epi32(quattro, quattro),
                                      _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  const auto alte = static_cast<std::uint32_t>(_mm_cvtsi128_si32(otto));
  const auto basse = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(otto, 4)));
  return std::uint64_t{alte} * 100'000'000U + basse;
}

// Takes into `valori` the values of the tokens that end in the 64 bytes at `letto`
// (which stands where a token may start), in order, and leaves `letto` after the
// last; returns how many. It stops before the first token that is not a minus sign
// or none, up to 16 digits in range and one white space after them, and so leaves
// every unusual token (a plus sign, a longer run of digits, a word, a value glued to
// the next) to the general rules.
std::size_t valoriDelPezzo(const char*& letto, tipoelem* valori) {
  const char* const p = letto;
  const Classi classi = classifica(p);
  const std::uint64_t nelToken = classi.cifre | classi.meno;
  const std::uint64_t altro = ~(nelToken | classi.spazi) | (classi.meno & ~(classi.cifre >> 1U)) |
                              (classi.meno & (nelToken << 1U));
  // The bits up to the first unusual byte, which is no space; all when there is none.
  const std::uint64_t finoAdAltro = altro ^ (altro - 1);
  std::uint64_t inizi = nelToken & ~(nelToken << 1U);
  // Each run of token bytes before an unusual one starts in `inizi` and ends at its
  // space, in `fini`, so the two pair up in order.
  std::uint64_t fini = classi.spazi & (nelToken << 1U) & finoAdAltro;
  std::size_t quanti = 0;
  for (; fini != 0; fini &= fini - 1, inizi &= inizi - 1) {
    const auto dopo = static_cast<unsigned>(std::countr_zero(fini));
    const auto primo = static_cast<unsigned>(std::countr_zero(inizi));
    const bool negativo = ((classi.meno >> primo) & 1U) != 0;
    const unsigned cifre = dopo - primo - (negativo ? 1 : 0);
    if (cifre > 16) {
      break; // more than one load holds
    }
    const std::uint64_t modulo = valoreFinoA(p + dopo, cifre);
    if (!nelLimite(modulo, negativo)) {
      break;
    }
    valori[quanti++] = conSegno(modulo, negativo);
    letto = p + dopo;
  }
  return quanti;
}

#endif

bool cifra(int c) { return c >= '0' && c <= '9'; }

} // namespace

std::size_t valoriDelTesto(const char* inizio, const char* fine, tipoelem* valori,
                           Saltate& saltate) {
  const char* letto = inizio;
  std::size_t quanti = 0;
  std::size_t contati = 0; // the values before the last word skipped
  while (letto < fine) {
    const char* finoA = fine;
#ifdef ALBERO_LETTORE_SSE2
    if (static_cast<std::size_t>(fine - letto) >= pezzo) {
      const std::size_t presi = valoriDelPezzo(letto, valori + quanti);
      quanti += presi;
      if (presi > 0) {
        continue;
      }
      finoA = letto + pezzo; // what the piece could not take, a token at a time
    }
#endif
    while (letto < finoA) {
      // Every token ends before `fine`: only white space left reaches it.
      const char* token = nullptr;
      const EsitoDelToken esito = nelBlocco(letto, fine, valori[quanti], token);
      if (esito == EsitoDelToken::aCavallo) {
        return quanti;
      }
      if (saltato(esito)) {
        saltate.aggiungi({valori + contati, quanti - contati}, inizio, token, letto,
                         esito == EsitoDelToken::fuoriIntervallo);
        contati = quanti;
      }
      quanti += esito == EsitoDelToken::valore ? 1 : 0;
    }
  }
  return quanti;
}

bool LettoreInteri::leggiOltre(tipoelem& valore) {
  for (;;) {
    if (riempiLotto()) {
      valore = lotto[presi++];
      return true;
    }
    // A token that may go on past the block, or a block used up: character by
    // character, refilling as needed.
    if (saltaSpazi() == nessunCarattere) {
      return false;
    }
    const char* const token = letto;
    const std::size_t prima = riempimenti;
    const Estratto estratto = estrai(valore);
    if (estratto == Estratto::valore) {
      return true;
    }
    saltaToken();
    // The values before were all handed on, and the list went on.
    saltate_->aggiungi({}, inizio(), riempimenti == prima ? token : inizio(), letto,
                       estratto == Estratto::fuoriIntervallo);
  }
}

// Takes values from what the block holds, without asking the stream; false when
// there are none before a token that may go on past the block.
bool LettoreInteri::riempiLotto() {
  presi = 0;
  pronti = 0;
  const char* finoA = disponibile;
#ifdef ALBERO_LETTORE_SSE2
  // Whole pieces while the batch has room for the most a piece holds, a digit and a
  // space a token.
  while (pronti + pezzo / 2 <= lotto.size() &&
         static_cast<std::size_t>(disponibile - letto) >= pezzo) {
    const std::size_t delPezzo = valoriDelPezzo(letto, lotto.data() + pronti);
    if (delPezzo == 0) {
      break; // an unusual token first: the general rules take it
    }
    pronti += delPezzo;
  }
  if (pronti > 0) {
    return true;
  }
  if (static_cast<std::size_t>(disponibile - letto) >= pezzo) {
    finoA = letto + pezzo; // what the piece could not take, a token at a time
  }
#endif
  std::size_t contati = 0; // the values before the last word skipped
  while (pronti < lotto.size() && letto < finoA) {
    const char* token = nullptr;
    const EsitoDelToken esito = nelBlocco(letto, disponibile, lotto[pronti], token);
    if (esito == EsitoDelToken::aCavallo) {
      break;
    }
    if (saltato(esito)) {
      saltate_->aggiungi({lotto.data() + contati, pronti - contati}, inizio(), token, letto,
                         esito == EsitoDelToken::fuoriIntervallo);
      contati = pronti;
    }
    pronti += esito == EsitoDelToken::valore ? 1 : 0;
  }
  return pronti > 0;
}

// The next character, not consumed, or `nessunCarattere` at the end of the input.
int LettoreInteri::guarda() {
  if (letto == disponibile && !riempi()) {
    return nessunCarattere;
  }
  return std::streambuf::traits_type::to_int_type(*letto);
}

std::size_t SorgenteDiTesto::prendi(char* dove, std::size_t quanti, bool attendi) {
  if (finito) {
    return 0;
  }
  try {
    // What the stream can give without waiting: for a file, the rest of it, which
    // the file buffer reads in one call when it is more than the buffer's own; from
    // a pipe or a terminal, what has arrived. When nothing is known to be there,
    // wait for one read, which at a terminal is one line.
    std::streamsize pronti = sorgente.in_avail();
    if (pronti <= 0) {
      if (!attendi) {
        return 0;
      }
      if (sorgente.sgetc() == std::streambuf::traits_type::eof()) {
        finito = true;
        return 0;
      }
      pronti = std::max<std::streamsize>(sorgente.in_avail(), 1);
    }
    const std::streamsize presi =
        sorgente.sgetn(dove, std::min(pronti, static_cast<std::streamsize>(quanti)));
    return static_cast<std::size_t>(presi);
  } catch (const std::bad_alloc&) {
    // Memory ran out, maybe while the buffer was making its report of a failed
    // read: that is the failure to tell, so it is not taken for a read error.
    throw;
  } catch (const LetturaFallita& e) {
    errore = e.codice() ? e.codice() : std::io_errc::stream;
  } catch (const std::system_error& e) {
    errore = e.code() ? e.code() : std::io_errc::stream;
  } catch (const std::exception&) {
    errore = std::io_errc::stream;
  }
  finito = true;
  return 0;
}

// Takes what the stream can give now, waiting for at most one read when it has
// nothing: a whole-block request would wait for a block's worth at a terminal.
bool LettoreInteri::riempi() {
  char* const dove = blocco.data() + davanti;
  const std::size_t dati = sorgente.prendi(dove, dimensione, true);
  if (dati == 0 && sorgente.finita()) {
    return false;
  }
  letto = dove;
  disponibile = dove + dati;
  dove[dati] = '\0'; // neither a digit nor white space
  ++riempimenti;
  return dati > 0;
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
// character after it; what else the token is, having taken the sign and the digits,
// when there are no digits or the value is out of range.
LettoreInteri::Estratto LettoreInteri::estrai(tipoelem& valore) {
  int c = guarda();
  const bool negativo = c == '-';
  if (negativo || c == '+') {
    avanza();
    c = guarda();
  }
  if (!cifra(c)) {
    return Estratto::nonIntero;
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
    return c == nessunCarattere || spazio(c) ? Estratto::fuoriIntervallo : Estratto::nonIntero;
  }
  valore = static_cast<tipoelem>(risultato);
  return Estratto::valore;
}

void LettoreInteri::saltaToken() {
  for (int c = guarda(); c != nessunCarattere && !spazio(c); c = guarda()) {
    avanza();
  }
}

} // namespace comune

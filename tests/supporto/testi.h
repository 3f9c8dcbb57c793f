//===- testi.h - Two texts compared, and where they part ------------------===//
//
// The text of a visit, or a run's whole output, may be megabytes long: a failed
// comparison names the first word (in a visit, a label) that differs, by its line
// and its index on the line, with the words around it in each text.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_TESTI_H
#define ALBERO_TESTS_TESTI_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace testi {

inline bool spazio(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool inizioDiParola(std::string_view testo, std::size_t i) {
  return !spazio(testo[i]) && (i == 0 || spazio(testo[i - 1]));
}

// The word of `testo` that starts at `inizio` (a white-space byte there alone), at
// most 40 bytes of it.
inline std::string parola(std::string_view testo, std::size_t inizio) {
  if (inizio == testo.size()) {
    return "the end";
  }
  const auto fine = spazio(testo[inizio])
                        ? testo.begin() + inizio + 1
                        : std::find_if(testo.begin() + inizio, testo.end(), spazio);
  const auto byte = static_cast<std::size_t>(fine - testo.begin()) - inizio;
  return testing::PrintToString(std::string(testo.substr(inizio, std::min<std::size_t>(byte, 40))));
}

// The three words before `inizio` and three from it on, within 60 bytes each way.
inline std::string intorno(std::string_view testo, std::size_t inizio) {
  std::size_t da = inizio;
  for (int parole = 0; da > 0 && da + 60 > inizio && parole < 3; --da) {
    parole += inizioDiParola(testo, da - 1) ? 1 : 0;
  }
  std::size_t a = inizio;
  for (int parole = 0; a < testo.size() && a < inizio + 60 && parole < 3; ++a) {
    parole += !spazio(testo[a]) && (a + 1 == testo.size() || spazio(testo[a + 1])) ? 1 : 0;
  }
  return testing::PrintToString(std::string(testo.substr(da, a - da)));
}

} // namespace testi

// Whether two texts are the same; when they are not, the failure says where they
// part: in which word, counted from 0 on its line, of which line, counted from 1.
inline testing::AssertionResult stessoTesto(std::string_view ottenuto, std::string_view atteso) {
  if (ottenuto == atteso) {
    return testing::AssertionSuccess();
  }
  const auto comuni = static_cast<std::size_t>(
      std::mismatch(ottenuto.begin(), ottenuto.end(), atteso.begin(), atteso.end()).first -
      ottenuto.begin());
  // Where a word goes on in either text, the texts part in it from its start; else
  // in the white space between words.
  const auto prosegue = [&](std::string_view testo) {
    return comuni < testo.size() && !testi::spazio(testo[comuni]);
  };
  std::size_t inizio = comuni;
  while (inizio > 0 && !testi::spazio(ottenuto[inizio - 1]) &&
         (prosegue(ottenuto) || prosegue(atteso))) {
    --inizio;
  }
  std::size_t riga = 1;
  std::size_t parola = 0;
  for (std::size_t i = 0; i < inizio; ++i) {
    riga += ottenuto[i] == '\n' ? 1 : 0;
    parola = ottenuto[i] == '\n' ? 0 : parola + (testi::inizioDiParola(ottenuto, i) ? 1 : 0);
  }
  return testing::AssertionFailure()
         << "the texts part at word " << parola << " of line " << riga << " (byte " << inizio
         << "; " << ottenuto.size() << " bytes, expected " << atteso.size() << "): got "
         << testi::parola(ottenuto, inizio) << ", expected " << testi::parola(atteso, inizio)
         << "\n  got:      " << testi::intorno(ottenuto, inizio)
         << "\n  expected: " << testi::intorno(atteso, inizio);
}

#endif // ALBERO_TESTS_TESTI_H

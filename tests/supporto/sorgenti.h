//===- sorgenti.h - Byte sources and the reference reader for the tests ---===//
//
// `estraiComeIstream` is the reference the program's reader must match: `>>` into
// an int, with an unreadable token skipped up to the next white space; `saltateDi`
// the reference for the words it skips.
// `SorgenteAPezzi` hands its bytes out a few at a time, as a pipe or a terminal
// does, so that values straddle the reader's refills; `Righe` gives whole typed
// lines, one a read, as a terminal does; `testoDiPezzi` glues tokens at random.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_SORGENTI_H
#define ALBERO_TESTS_SORGENTI_H

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace sorgenti {

// The next value that `in` extracts, skipping unreadable tokens; false at the end.
inline bool estraiComeIstream(std::istream& in, int& valore) {
  for (;;) {
    if (in >> valore) {
      return true;
    }
    if (in.eof()) {
      return false;
    }
    in.clear();
    while (in.peek() != std::char_traits<char>::eof() && !std::isspace(in.peek())) {
      in.get();
    }
  }
}

// A word with a token that `>>` into an int does not extract, as the readers must
// keep it: the word, the bytes of the values before that token, and whether the
// token is a number out of range.
struct Saltata {
  std::string parola;
  std::size_t prefisso = 0;
  bool fuoriIntervallo = false;

  bool operator==(const Saltata&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Saltata& s) {
    return os << '"' << s.parola << "\" from " << s.prefisso
              << (s.fuoriIntervallo ? " out of range" : "");
  }
};

// The words of `testo` that a list read by `>>` into an int skips part of, before
// its end mark -1, each a word at a time, as the words are split by white space.
inline std::vector<Saltata> saltateDi(const std::string& testo) {
  std::vector<Saltata> saltate;
  std::istringstream parole(testo);
  for (std::string parola; parole >> parola;) {
    for (std::size_t i = 0; i < parola.size();) {
      const std::size_t token = i;
      const bool negativo = parola[i] == '-';
      i += negativo || parola[i] == '+' ? 1 : 0;
      const std::size_t cifre = i;
      while (i < parola.size() && std::isdigit(static_cast<unsigned char>(parola[i])) != 0) {
        ++i;
      }
      long long modulo = 0;
      const auto [fine, errore] = std::from_chars(parola.data() + cifre, parola.data() + i, modulo);
      const bool nelLimite =
          i > cifre && errore == std::errc() && modulo <= 2147483647LL + (negativo ? 1 : 0);
      if (!nelLimite) {
        saltate.push_back({parola, token, i > cifre && i == parola.size()});
        break;
      }
      if (negativo && modulo == 1) {
        return saltate; // the end mark
      }
    }
  }
  return saltate;
}

class SorgenteAPezzi : public std::streambuf {
public:
  SorgenteAPezzi(std::string testo, std::size_t pezzo)
      : testo(std::move(testo)), pezzo(std::max<std::size_t>(pezzo, 1)) {}

protected:
  int_type underflow() override {
    if (dato == testo.size()) {
      return traits_type::eof();
    }
    const std::size_t quanti = std::min(pezzo, testo.size() - dato);
    setg(testo.data() + dato, testo.data() + dato, testo.data() + dato + quanti);
    dato += quanti;
    return traits_type::to_int_type(*gptr());
  }

private:
  std::string testo;
  std::size_t pezzo;
  std::size_t dato = 0;
};

// Each read gives the next of `righe`, whole; after them it reports the end, or
// fails with `guasto` when there is one. Counts the lines read and the reads past
// the last line.
// Invariant: no line is empty, as a terminal's read never is.
class Righe : public std::streambuf {
public:
  explicit Righe(std::vector<std::string> righe, std::function<void()> guasto = {})
      : righe(std::move(righe)), guasto(std::move(guasto)) {}
  std::size_t lette() const { return prossima; }
  int oltre() const { return dopoLaFine; }

protected:
  int_type underflow() override {
    if (prossima == righe.size()) {
      ++dopoLaFine;
      if (guasto) {
        guasto();
      }
      return traits_type::eof();
    }
    std::string& riga = righe[prossima++];
    assert(!riga.empty() && "a terminal's read gives at least a byte");
    setg(riga.data(), riga.data(), riga.data() + riga.size());
    return traits_type::to_int_type(riga.front());
  }

private:
  std::vector<std::string> righe;
  std::function<void()> guasto;
  std::size_t prossima = 0;
  int dopoLaFine = 0;
};

// Pieces of `pezzi` glued in the order `caso` draws them, until the text is at
// least `lunghezza` bytes long.
inline std::string testoDiPezzi(std::span<const char* const> pezzi, std::size_t lunghezza,
                                std::mt19937& caso) {
  std::string testo;
  while (testo.size() < lunghezza) {
    testo += pezzi[caso() % pezzi.size()];
  }
  return testo;
}

} // namespace sorgenti

#endif // ALBERO_TESTS_SORGENTI_H

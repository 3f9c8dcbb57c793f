//===- sorgenti.h - Byte sources and the reference reader for the tests ---===//
//
// `estraiComeIstream` is the reference the program's reader must match: `>>` into
// an int, with an unreadable token skipped up to the next white space.
// `SorgenteAPezzi` hands its bytes out a few at a time, as a pipe or a terminal
// does, so that values straddle the reader's refills.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_SORGENTI_H
#define ALBERO_TESTS_SORGENTI_H

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <utility>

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

} // namespace sorgenti

#endif // ALBERO_TESTS_SORGENTI_H

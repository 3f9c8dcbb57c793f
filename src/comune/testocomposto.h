//===- testocomposto.h - Texts put together from literals and counts -------===//
//
// A text that states a bound takes it from the bound's constant: it is written as a
// sequence of literals and counts sent to a Testo with <<. At compile time
// `componi` runs that sequence twice, once to measure it and once to fill an array
// of just its size, so such a text costs neither memory nor work at run time; at
// run time a Testo is a line composed in place, with no allocation.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTOCOMPOSTO_H
#define ALBERO_TESTOCOMPOSTO_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

namespace comune::testocomposto {

// The decimal digits of a count.
class Cifre {
public:
  constexpr explicit Cifre(std::size_t numero) {
    do {
      caratteri[--inizio] = static_cast<char>('0' + numero % 10);
      numero /= 10;
    } while (numero > 0);
  }
  constexpr std::string_view testo() const {
    return {caratteri.data() + inizio, caratteri.size() - inizio};
  }

private:
  std::array<char, std::numeric_limits<std::size_t>::digits10 + 1> caratteri{};
  std::size_t inizio = caratteri.size();
};

// Counts the characters that a Testo would be sent.
class Misura {
public:
  constexpr Misura& operator<<(std::string_view parte) {
    caratteri += parte.size();
    return *this;
  }
  constexpr Misura& operator<<(std::size_t numero) { return *this << Cifre(numero).testo(); }
  // A character would be taken for its code.
  Misura& operator<<(char) = delete;

  constexpr std::size_t lunghezza() const { return caratteri; }

private:
  std::size_t caratteri = 0;
};

// The parts sent to it, in order, in at most `capacita` characters: a part that
// does not fit is cut. Invariant: lunghezza <= capacita.
template <std::size_t capacita> class Testo {
public:
  constexpr Testo& operator<<(std::string_view parte) {
    const std::size_t quanti = std::min(parte.size(), capacita - lunghezza);
    std::copy_n(parte.begin(), quanti, caratteri.begin() + static_cast<std::ptrdiff_t>(lunghezza));
    lunghezza += quanti;
    return *this;
  }
  constexpr Testo& operator<<(std::size_t numero) { return *this << Cifre(numero).testo(); }
  // A character would be taken for its code.
  Testo& operator<<(char) = delete;

  // Ends the line, in place of its last character when it is full.
  constexpr void finisciRiga() {
    static_assert(capacita > 0);
    lunghezza = std::min(lunghezza, capacita - 1);
    caratteri[lunghezza++] = '\n';
  }

  constexpr std::string_view testo() const { return {caratteri.data(), lunghezza}; }

private:
  std::array<char, capacita> caratteri{};
  std::size_t lunghezza = 0;
};

// What `Scrivi{}(testo)` sends to `testo`, in a Testo of just its length.
// `Scrivi` is a lambda without captures, generic in the Testo it writes to.
template <typename Scrivi> consteval auto componi(Scrivi /*scrivi*/) {
  constexpr std::size_t lunghezza = [] {
    Misura misura;
    Scrivi{}(misura);
    return misura.lunghezza();
  }();
  Testo<lunghezza> testo;
  Scrivi{}(testo);
  return testo;
}

} // namespace comune::testocomposto

#endif // ALBERO_TESTOCOMPOSTO_H

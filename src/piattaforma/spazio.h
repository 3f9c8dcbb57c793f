//===- spazio.h - Large arrays straight from the host, given back as they are used -===//
//
// `Spazio<T>` is a fixed number of zeroed elements in one block of the host's
// memory (through the platform seam, so on huge pages where the host has them, as
// the tree's cells are): the temporaries of a linear-time pass over millions of
// values. Memory that a pass has consumed, in order, can be given back before the
// pass ends, so that the next array grows while this one shrinks. Only for
// trivially copyable element types; not copyable, movable.
//
// Invariant: the elements before `rilasciati` have been given back and are never
// touched again; Debug builds check every index against it and the size.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SPAZIO_H
#define ALBERO_SPAZIO_H

#include "piattaforma/piattaforma.h"

#include <cassert>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace piattaforma {
template <class T> class Spazio {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
  Spazio() = default;
  // `quanti` elements, zeroed; std::bad_alloc when the host has no room.
  explicit Spazio(std::size_t quanti) : byte(arrotondati(quanti)), quanti(quanti) {
    if (byte != 0) {
      elementi = static_cast<T*>(piattaforma::riservaBlocco(byte));
      if (elementi == nullptr) {
        throw std::bad_alloc();
      }
    }
  }
  Spazio(Spazio&& altro) noexcept { scambia(altro); }
  Spazio& operator=(Spazio&& altro) noexcept {
    Spazio(std::move(altro)).scambia(*this);
    return *this;
  }
  Spazio(const Spazio&) = delete;
  Spazio& operator=(const Spazio&) = delete;
  ~Spazio() {
    if (elementi != nullptr) {
      piattaforma::liberaBlocco(elementi, byte);
    }
  }

  T* data() { return elementi; }
  const T* data() const { return elementi; }
  std::size_t size() const { return quanti; }
  T& operator[](std::size_t i) {
    assert(i >= rilasciati && i < quanti && "an element outside the array, or given back");
    return elementi[i];
  }
  const T& operator[](std::size_t i) const {
    assert(i >= rilasciati && i < quanti && "an element outside the array, or given back");
    return elementi[i];
  }

  // Gives back to the host the memory of the elements before `fino`, which are not
  // touched again; `fino` never goes back. Cheap to call often: it acts once a few
  // MiB have been consumed since the last time.
  void rilasciaFinoA(std::size_t fino) {
    assert(fino >= rilasciati && fino <= quanti && "the elements given back only grow");
    if ((fino - rilasciati) * sizeof(T) >= passo) {
      piattaforma::rilasciaPagine(elementi + rilasciati, (fino - rilasciati) * sizeof(T));
      rilasciati = fino;
    }
  }

private:
  static constexpr std::size_t granulo = piattaforma::granuloBlocchi;
  static constexpr std::size_t passo = std::size_t{4} << 20U;

  // The bytes of `quanti` elements, in whole granules; std::bad_alloc for more than
  // the address space holds.
  static std::size_t arrotondati(std::size_t quanti) {
    if (quanti > (std::numeric_limits<std::size_t>::max() - granulo) / sizeof(T)) {
      throw std::bad_alloc();
    }
    return (quanti * sizeof(T) + granulo - 1) / granulo * granulo;
  }

  void scambia(Spazio& altro) noexcept {
    std::swap(elementi, altro.elementi);
    std::swap(byte, altro.byte);
    std::swap(quanti, altro.quanti);
    std::swap(rilasciati, altro.rilasciati);
  }

  T* elementi = nullptr;
  std::size_t byte = 0;
  std::size_t quanti = 0;
  std::size_t rilasciati = 0;
};

} // namespace piattaforma

#endif // ALBERO_SPAZIO_H

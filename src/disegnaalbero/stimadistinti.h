//===- stimadistinti.h - How many distinct values a stream holds, estimated -===//
//
// `StimaDistinti` estimates the number of distinct values given to it, in 4 KiB
// whatever their number (on the free store, so that the estimate is small wherever
// it is kept), with a relative error of about 2% (a HyperLogLog of 4096
// registers). Giving a value costs a hash and a compare; giving one again changes
// nothing, so the estimate is of the set, in any order and with any repeats. For
// deciding whether work on the distinct values alone would pay: a wrong estimate
// may cost time, never a result.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_STIMADISTINTI_H
#define ALBERO_STIMADISTINTI_H

#include "tipoelem.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace disegnaalbero {
class StimaDistinti {
public:
  void aggiungi(tipoelem valore) {
    const std::uint64_t h = mescola(static_cast<std::uint32_t>(valore));
    std::uint8_t& registro = registri[h >> (64U - bitIndice)];
    // The rank of the first set bit below the index; the low bit set bounds it.
    const auto rango = static_cast<std::uint8_t>(std::countl_zero((h << bitIndice) | 1U) + 1);
    registro = registro < rango ? rango : registro;
  }

  double distinti() const {
    double somma = 0;
    unsigned vuoti = 0;
    for (const std::uint8_t registro : registri) {
      somma += std::ldexp(1.0, -registro);
      vuoti += registro == 0 ? 1U : 0U;
    }
    constexpr double m = quanti;
    const double grezza = 0.7213 / (1 + 1.079 / m) * m * m / somma;
    // Few values leave registers empty; counting those is the better estimate then.
    if (grezza <= 2.5 * m && vuoti > 0) {
      return m * std::log(m / vuoti);
    }
    return grezza;
  }

private:
  static constexpr unsigned bitIndice = 12;
  static constexpr unsigned quanti = 1U << bitIndice;

  // A full-avalanche mix, so that neighbouring values land anywhere.
  static std::uint64_t mescola(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15U;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9U;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBU;
    return x ^ (x >> 31U);
  }

  std::vector<std::uint8_t> registri = std::vector<std::uint8_t>(quanti);
};

} // namespace disegnaalbero

#endif // ALBERO_STIMADISTINTI_H

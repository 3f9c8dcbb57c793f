//===- fuzz_costruzione.cpp - The linear-time tree against one-by-one insertion -===//
//
// The first byte chooses how the rest decodes into values: two bytes each, as 16-bit
// signed values, so that repeats and runs are common; or four bytes each, as whole
// 32-bit values. The tree built in linear time must be a sound search tree equal,
// cell by cell, to the tree that inserting the values one at a time builds.
//
//===----------------------------------------------------------------------===//

#include "disegnaalbero/costruzionedirama.h"
#include "supporto/alberi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n == 0) {
    return 0;
  }
  const bool interi = dati[0] % 2 == 1;
  const std::size_t larghezza = interi ? 4 : 2;
  std::vector<tipoelem> valori;
  for (std::size_t i = 1; i + larghezza <= n; i += larghezza) {
    if (interi) {
      std::int32_t valore = 0;
      std::memcpy(&valore, dati + i, sizeof valore);
      valori.push_back(valore);
    } else {
      valori.push_back(static_cast<std::int16_t>(dati[i] << 8U | dati[i + 1]));
    }
  }
  Dirama atteso = alberi::unoAllaVolta(valori);
  Dirama costruito;
  disegnaalbero::costruisciComeUnoAUno(valori, costruito);
  if (!alberi::differenze(costruito, atteso).empty()) {
    __builtin_trap();
  }
  alberi::rilascia(atteso);
  alberi::rilascia(costruito);
  return 0;
}

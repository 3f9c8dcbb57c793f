//===- fuzz_disegno.cpp - The top-down drawing and the roads of any tree -===//
//
// The first two bytes choose the levels (1 to 16) and the width (11 to 266); the
// rest are 16-bit signed values, so that repeats and deep roads are common. A
// tree's drawing must keep to the width unless it says that even one level does
// not fit; out-of-place columns and indices are the sanitizers' to catch.
//
//===----------------------------------------------------------------------===//

#include "alberi.h"
#include "disegnodirama.h"
#include "stradedirama.h"
#include "verticaledirama.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The columns of a line of UTF-8: its bytes but those that continue a character.
std::size_t colonne(const std::string& riga) {
  std::size_t quante = 0;
  for (const char c : riga) {
    quante += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  }
  return quante;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n < 2) {
    return 0;
  }
  const std::size_t livelli = 1 + dati[0] % 16;
  const std::size_t larghezza = larghezzaMinima + dati[1];
  std::vector<tipoelem> valori;
  for (std::size_t i = 2; i + 2 <= n; i += 2) {
    valori.push_back(static_cast<std::int16_t>(dati[i] << 8U | dati[i + 1]));
  }
  Dirama T = alberi::unoAllaVolta(valori);
  const Misure misure = misura(T, valori.size(), livelli);
  std::ostringstream uscita;
  scriviStrade(T, valori, valori.size(), uscita);
  for (const Tratto tratto : {Tratto::riquadri, Tratto::ascii}) {
    std::ostringstream disegno;
    disegnaVerticale(T, misure, livelli, larghezza, tratto, disegno);
    // The empty tree's message is no drawing, and may be wider than the narrowest.
    const bool troppoLargo =
        T.binalberoVuoto() || disegno.str().find("anche un livello solo") != std::string::npos;
    std::istringstream righe(disegno.str());
    for (std::string riga; std::getline(righe, riga) && !riga.ends_with("non disegnato");) {
      if (!troppoLargo && colonne(riga) > larghezza) {
        __builtin_trap();
      }
    }
  }
  alberi::rilascia(T);
  return 0;
}

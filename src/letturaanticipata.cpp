//===- letturaanticipata.cpp - A list of values read a batch ahead of the tree -===//

#include "letturaanticipata.h"

#include <span>

// Reads the next batch, up to the list's end, and walks its paths when that pays;
// false when the list has no value left.
bool LetturaAnticipata::riempi() {
  letti = 0;
  dato = 0;
  for (tipoelem valore = 0; !finita && letti < lotto.size();) {
    if (prossimoDellaLista(ingresso, valore)) {
      lotto[letti++] = valore;
    } else {
      finita = true;
    }
  }
  if (letti > 0 && regola.anticipaProssimo()) {
    const std::span<const tipoelem> valori(lotto.data(), letti);
    regola.misura(preparaPercorsi(valori, T, RegolaAnticipo::profonditaMassima), letti);
  }
  return letti > 0;
}

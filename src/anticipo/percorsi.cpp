//===- percorsi.cpp - Several values' paths walked together, without a branch -===//

#include "anticipo/percorsi.h"

#include "comune/precarica.h"

#include <algorithm>
#include <array>

namespace anticipo {

std::size_t preparaPercorsi(std::span<const tipoelem> valori, const Dirama& T,
                            std::size_t profonditaMassima) {
  if (T.binalberoVuoto()) {
    return 0;
  }
  // The paths still going, kept packed at the front: each value with the next cell
  // on its path, whose fetch is already under way. A round then costs, per path,
  // one label compare on the cell fetched in the round before and one child load
  // from the same line, and ends at the last live path.
  std::array<tipoelem, massimoPercorsi> cercati{};
  std::array<Nodo, massimoPercorsi> prossime{};
  std::size_t inCorso = std::min(valori.size(), massimoPercorsi);
  std::copy_n(valori.begin(), inCorso, cercati.begin());
  prossime.fill(T.binRadice());

  std::size_t livelli = 0;
  for (std::size_t livello = 0; livello < profonditaMassima && inCorso > 0; ++livello) {
    livelli += inCorso;
    std::size_t restano = 0;
    for (std::size_t i = 0; i < inCorso; ++i) {
      const tipoelem a = cercati[i];
      // The path is kept without a branch either.
      const Nodo figlio = passoVerso(a, prossime[i], T);
      comune::precarica(figlio); // a hint: null asks for nothing harmful
      cercati[restano] = a;
      prossime[restano] = figlio;
      restano += figlio != nullptr ? 1 : 0;
    }
    inCorso = restano;
  }
  return livelli;
}

} // namespace anticipo

//===- stradedirama.cpp - The road each value took into a tree -----------===//

#include "disegnaalbero/stradedirama.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace disegnaalbero {

namespace {

// For each value, whether it is the first arrival of its label among `valori`.
std::vector<bool> primiArrivi(std::span<const tipoelem> valori) {
  std::vector<std::size_t> ordine(valori.size());
  std::iota(ordine.begin(), ordine.end(), std::size_t{0});
  // Stability keeps equal values in reading order, so each run of equals starts with its earliest
  // index: 50, 30, 50 sorts to indices 1, 0, 2, and only index 2 is marked a repeat.
  std::stable_sort(ordine.begin(), ordine.end(),
                   [&](std::size_t a, std::size_t b) { return valori[a] < valori[b]; });
  std::vector<bool> primo(valori.size());
  for (std::size_t i = 0; i < ordine.size(); ++i) {
    primo[ordine[i]] = i == 0 || valori[ordine[i]] != valori[ordine[i - 1]];
  }
  return primo;
}

} // namespace

void scriviStrada(const Dirama& T, tipoelem valore, bool nuovo, std::ostream& uscita) {
  uscita << valore << ": ";
  std::uint64_t passi = 0;
  tipoelem ultimo = 0;
  bool aSinistra = false;
  // Ends only at the cell of `valore`, so `T` must hold it; `passi` counts the cells above it.
  for (Nodo u = T.binRadice(); T.leggiNodo(u) != valore; ++passi) {
    ultimo = T.leggiNodo(u);
    aSinistra = valore < ultimo;
    if (passi < passiScritti) {
      uscita << ultimo << (aSinistra ? " sx, " : " dx, ");
    }
    u = aSinistra ? T.figlioSinistro(u) : T.figlioDestro(u);
  }
  // Steps past the limit are still walked and counted: with 16 written, 17 gives the singular
  // wording and 18 gives "altri 2".
  if (passi == passiScritti + 1) {
    uscita << "un altro confronto, ";
  } else if (passi > passiScritti) {
    uscita << "altri " << passi - passiScritti << " confronti, ";
  }
  if (!nuovo) {
    uscita << "gia' presente";
  } else if (passi == 0) {
    uscita << "nuova radice";
  } else {
    // The loop updates `ultimo` and `aSinistra` even for unwritten steps, so here they name the
    // true parent and side.
    uscita << "nuova foglia a " << (aSinistra ? "sinistra" : "destra") << " di " << ultimo;
  }
}

void scriviStrade(const Dirama& T, std::span<const tipoelem> primi, std::uint64_t letti,
                  std::ostream& uscita) {
  // Looking at `primi` alone is enough, since no value was read before them.
  const std::vector<bool> nuovi = primiArrivi(primi);
  for (std::size_t i = 0; i < primi.size(); ++i) {
    scriviStrada(T, primi[i], nuovi[i], uscita);
    uscita << '\n';
  }
  // The test also keeps the unsigned subtraction from wrapping.
  if (letti > primi.size()) {
    uscita << "valori letti dopo questi: " << letti - primi.size() << '\n';
  }
}

} // namespace disegnaalbero

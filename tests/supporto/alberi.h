//===- alberi.h - Trees built one value at a time, compared link by link --===//
#ifndef ALBERO_TESTS_ALBERI_H
#define ALBERO_TESTS_ALBERI_H

#include "serviziodirama.h"

#include <utility>
#include <vector>

namespace alberi {

// The tree that inserting `valori` one at a time from the root builds.
inline Dirama unoAllaVolta(const std::vector<tipoelem>& valori) {
  Dirama T;
  for (tipoelem v : valori) {
    inserimentOrdinato(v, T.binRadice(), T);
  }
  return T;
}

// Whether `a` and `b` hold the same labels linked in the same way, read through the
// public operations of both together: each cell's label, its children on each side,
// and their links back to it.
inline bool stessiLegami(const Dirama& a, const Dirama& b) {
  if (a.binalberoVuoto() || b.binalberoVuoto()) {
    return a.binalberoVuoto() == b.binalberoVuoto();
  }
  std::vector<std::pair<Nodo, Nodo>> daVedere{{a.binRadice(), b.binRadice()}};
  while (!daVedere.empty()) {
    const auto [u, v] = daVedere.back();
    daVedere.pop_back();
    if (a.leggiNodo(u) != b.leggiNodo(v) || a.sinistroVuoto(u) != b.sinistroVuoto(v) ||
        a.destroVuoto(u) != b.destroVuoto(v)) {
      return false;
    }
    for (const auto& [x, y] : {std::pair{a.figlioSinistro(u), b.figlioSinistro(v)},
                               std::pair{a.figlioDestro(u), b.figlioDestro(v)}}) {
      if (x != nullptr) {
        if (a.binPadre(x) != u || b.binPadre(y) != v) {
          return false;
        }
        daVedere.emplace_back(x, y);
      }
    }
  }
  return true;
}

inline void rilascia(Dirama& T) { T.cancSottoBinalbero(T.binRadice()); }

} // namespace alberi

#endif // ALBERO_TESTS_ALBERI_H

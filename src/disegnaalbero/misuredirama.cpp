//===- misuredirama.cpp - What a tree's shape measures --------------------===//

#include "disegnaalbero/misuredirama.h"

#include <algorithm>
#include <utility>

namespace disegnaalbero {

// The subtree of a cell just below the last drawn level runs in pre-order up to
// the next cell no deeper than it.
void Misuratore::taglio(std::uint64_t k, std::uint64_t livello) {
  chiudiTaglio(k);
  if (livello - 1 == livelli) {
    inizioTaglio = k;
    taglioAperto = true;
  }
}

Misure Misuratore::fine(std::uint64_t letti) {
  Riepilogo& r = misure.riepilogo;
  while (r.bilanciato && !aperte.empty()) {
    chiudi();
  }
  // A complete tree is balanced, so the places were followed to the last cell.
  r.completo = r.bilanciato && postoMassimo == r.celle;
  r.perfetto = r.completo && r.altezza < 64 && r.celle == (std::uint64_t{1} << r.altezza) - 1;
  chiudiTaglio(r.celle);
  r.fogliaMenoProfonda = r.foglie == 0 ? 0 : fogliaMinima;
  r.letti = letti;
  return std::move(misure);
}

// The cells above the given one are kept open, with their place in a complete
// tree's numbering and the heights of their finished subtrees; a cell closes when
// the next one is no deeper. Followed only while the tree may still be balanced:
// once it is not, it is not complete either, and there is nothing left to learn.
void Misuratore::seguiForma(std::uint64_t livello, std::uint8_t figli) {
  Riepilogo& r = misure.riepilogo;
  if (livello > livelloMassimoDiForma) {
    r.bilanciato = false;
    aperte.clear();
    return;
  }
  while (r.bilanciato && !aperte.empty() && aperte.back().livello >= livello) {
    chiudi();
  }
  if (!r.bilanciato) {
    aperte.clear();
    return;
  }
  std::uint64_t posto = 1;
  if (!aperte.empty()) {
    CellaInCorso& padre = aperte.back();
    const bool destro = padre.sinistroDato || (padre.figli & conSinistro) == 0;
    padre.sinistroDato = true;
    posto = 2 * padre.posto + (destro ? 1 : 0);
  }
  postoMassimo = std::max(postoMassimo, posto);
  aperte.push_back({livello, posto, livello, {0, 0}, figli, false});
}

void Misuratore::chiudi() {
  const CellaInCorso cella = aperte.back();
  aperte.pop_back();
  const auto [sinistra, destra] = cella.altezze;
  if (std::max(sinistra, destra) - std::min(sinistra, destra) > 1) {
    misure.riepilogo.bilanciato = false;
  }
  if (!aperte.empty()) {
    CellaInCorso& padre = aperte.back();
    padre.altezze[cella.posto % 2] = cella.piuProfondo - cella.livello + 1;
    padre.piuProfondo = std::max(padre.piuProfondo, cella.piuProfondo);
  }
}

// Groups of levels double, pairs merged, when the tree grows past the lines.
void Misuratore::allargaGruppi(std::uint64_t livello) {
  CellePerLivello& conti = misure.riepilogo.perLivello;
  while (((livello - 1) >> conti.bitAmpiezza) >= CellePerLivello::righe) {
    for (std::size_t g = 0; g < CellePerLivello::righe / 2; ++g) {
      conti.celle[g] = conti.celle[2 * g] + conti.celle[2 * g + 1];
    }
    std::fill(conti.celle.begin() + CellePerLivello::righe / 2, conti.celle.end(), 0);
    ++conti.bitAmpiezza;
  }
}

void Misuratore::chiudiTaglio(std::uint64_t k) {
  if (taglioAperto) {
    misure.tagliate.push_back(k - inizioTaglio);
    taglioAperto = false;
  }
}

} // namespace disegnaalbero

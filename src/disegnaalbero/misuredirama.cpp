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

void CellePerLivello::allarga(std::uint64_t livello) {
  while (((livello - 1) >> bitAmpiezza) >= righe) {
    for (std::size_t g = 0; g < righe / 2; ++g) {
      celle[g] = celle[2 * g] + celle[2 * g + 1];
    }
    std::fill(celle.begin() + righe / 2, celle.end(), 0);
    ++bitAmpiezza;
  }
}

void CellePerLivello::unisci(CellePerLivello altre) {
  // Group g of a width holds the levels of group g / 2 of the width twice as large.
  CellePerLivello& stretti = altre.bitAmpiezza < bitAmpiezza ? altre : *this;
  const unsigned bit = std::max(bitAmpiezza, altre.bitAmpiezza);
  while (stretti.bitAmpiezza < bit) {
    stretti.allarga((stretti.ampiezza() * righe) + 1);
  }
  for (std::size_t g = 0; g < righe; ++g) {
    celle[g] += altre.celle[g];
  }
}

void Conteggio::unisci(const Conteggio& altro) {
  if (altro.r.celle == 0) {
    return;
  }
  if (r.celle == 0) {
    *this = altro;
    return;
  }
  r.celle += altro.r.celle;
  r.sommaLivelli += altro.r.sommaLivelli;
  r.altezza = std::max(r.altezza, altro.r.altezza);
  r.minimo = std::min(r.minimo, altro.r.minimo);
  r.massimo = std::max(r.massimo, altro.r.massimo);
  fogliaMinima = std::min(fogliaMinima, altro.fogliaMinima);
  r.foglie += altro.r.foglie;
  r.stretto = r.stretto && altro.r.stretto;
  r.perLivello.unisci(altro.r.perLivello);
}

Riepilogo Conteggio::riepilogo(std::uint64_t letti) const {
  Riepilogo contato = r;
  contato.fogliaMenoProfonda = r.foglie == 0 ? 0 : fogliaMinima;
  contato.letti = letti;
  return contato;
}

bool puoEssereBilanciato(std::uint64_t celle, std::uint64_t altezza) {
  // The fewest cells of a balanced tree of each height from 1 up, and of the one
  // below; no more than `celle` is ever summed, so nothing overflows.
  std::uint64_t sotto = 0;
  std::uint64_t minime = altezza == 0 ? 0 : 1;
  for (std::uint64_t h = 1; h < altezza && minime <= celle; ++h) {
    sotto = std::exchange(minime, minime + sotto + 1);
  }
  return minime <= celle;
}

Misure Misuratore::fine(std::uint64_t letti) {
  while (bilanciato && !aperte.empty()) {
    chiudi();
  }
  Misure misure;
  Riepilogo& r = misure.riepilogo = conteggio.riepilogo(letti);
  r.bilanciato = bilanciato;
  // A complete tree is balanced, so the places were followed to the last cell.
  r.completo = r.bilanciato && postoMassimo == r.celle;
  r.perfetto = r.completo && r.altezza < 64 && r.celle == (std::uint64_t{1} << r.altezza) - 1;
  chiudiTaglio(celle);
  misure.tagliate = std::move(tagliate);
  return misure;
}

// The cells above the given one are kept open, with their place in a complete
// tree's numbering and the heights of their finished subtrees; a cell closes when
// the next one is no deeper. Followed only while the tree may still be balanced:
// once it is not, it is not complete either, and there is nothing left to learn.
void Misuratore::seguiForma(std::uint64_t livello, std::uint8_t figli) {
  if (livello > livelloMassimoDiForma) {
    bilanciato = false;
    aperte.clear();
    return;
  }
  while (bilanciato && !aperte.empty() && aperte.back().livello >= livello) {
    chiudi();
  }
  if (!bilanciato) {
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
    bilanciato = false;
  }
  if (!aperte.empty()) {
    CellaInCorso& padre = aperte.back();
    padre.altezze[cella.posto % 2] = cella.piuProfondo - cella.livello + 1;
    padre.piuProfondo = std::max(padre.piuProfondo, cella.piuProfondo);
  }
}

void Misuratore::chiudiTaglio(std::uint64_t k) {
  if (taglioAperto) {
    tagliate.push_back(k - inizioTaglio);
    taglioAperto = false;
  }
}

} // namespace disegnaalbero

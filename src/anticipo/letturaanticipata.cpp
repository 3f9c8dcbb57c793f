//===- letturaanticipata.cpp - A list of values read ahead of the tree -----===//

#include "anticipo/letturaanticipata.h"

#include "anticipo/percorsi.h"
#include "comune/precarica.h"

#include <span>

namespace anticipo {

bool LetturaAnticipata::riempi() {
  primo = 0;
  for (tipoelem valore = 0; !finita && tenuti < inCammino;) {
    if (comune::prossimoDellaLista(ingresso, valore)) {
      valori[tenuti++] = valore;
    } else {
      finita = true;
    }
  }
  return tenuti > 0;
}

void LetturaAnticipata::sostituisci(std::size_t posto) {
  tipoelem valore = 0;
  if (!finita && comune::prossimoDellaLista(ingresso, valore)) {
    valori[posto] = valore;
    celle[posto] = scorciatoie.inizio(valore, T);
  } else {
    finita = true;
    --tenuti;
  }
}

// Measures the paths of the values held, when they are a full ring: a short list
// never needs the walks.
void LetturaAnticipata::prova() {
  senzaProva = 0;
  if (tenuti < inCammino || T.binalberoVuoto()) {
    return;
  }
  const std::size_t livelli = preparaPercorsi(valori, T, profonditaProva);
  cammina = livelli >= profonditaUtile * inCammino;
  if (cammina) {
    costruisciScorciatoie();
  }
}

void LetturaAnticipata::costruisciScorciatoie() {
  scorciatoie.costruisci(T);
  prossimaCostruzione = consegnati * crescitaPerCostruzione;
  for (std::size_t i = 0; i < inCammino; ++i) {
    celle[i] = scorciatoie.inizio(valori[i], T);
  }
}

void LetturaAnticipata::passo() {
  for (std::size_t i = 0; i < inCammino; ++i) {
    const Nodo u = celle[i];
    const Nodo figlio = passoVerso(valori[i], u, T);
    // A walk at its end stays where it is, also without a branch.
    const Nodo prossima = senzaSalto(figlio == nullptr, u, figlio);
    comune::precarica(prossima);
    celle[i] = prossima;
  }
}

} // namespace anticipo

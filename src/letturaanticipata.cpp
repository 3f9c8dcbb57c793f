//===- letturaanticipata.cpp - A list of values read ahead of the tree -----===//

#include "letturaanticipata.h"

#include "serviziodirama.h"

#include <span>

bool LetturaAnticipata::riempi() {
  primo = 0;
  for (tipoelem valore = 0; !finita && tenuti < inCammino;) {
    if (prossimoDellaLista(ingresso, valore)) {
      valori[tenuti] = valore;
      celle[tenuti++] = T.binRadice();
    } else {
      finita = true;
    }
  }
  return tenuti > 0;
}

void LetturaAnticipata::sostituisci(std::size_t posto) {
  tipoelem valore = 0;
  if (!finita && prossimoDellaLista(ingresso, valore)) {
    valori[posto] = valore;
    celle[posto] = T.binRadice();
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
  celle.fill(T.binRadice());
}

void LetturaAnticipata::passo() {
  for (std::size_t i = 0; i < inCammino; ++i) {
    const Nodo u = celle[i];
    const tipoelem a = valori[i];
    const tipoelem etichetta = T.leggiNodo(u);
    // The side is chosen, and a walk at its end kept where it is, without a branch
    // on the data: in a large tree each is a coin toss, and a wrong guess would
    // throw away the work of the other walks in flight.
    const std::array<Nodo, 3> scelte{T.figlioDestro(u), u, T.figlioSinistro(u)};
    const Nodo figlio =
        scelte[1 + static_cast<int>(a < etichetta) - static_cast<int>(a > etichetta)];
    const std::array<Nodo, 2> restaSeNullo{figlio, u};
    const Nodo prossima = restaSeNullo[static_cast<std::size_t>(figlio == nullptr)];
    precarica(prossima);
    celle[i] = prossima;
  }
}

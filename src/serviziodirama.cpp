//===- serviziodirama.cpp - Ordered insertion and the two visits ----------===//

#include "serviziodirama.h"

#include "servizi/turni.h"

void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T) {
  if (T.binalberoVuoto()) {
    T.insRadice();
    T.scriviNodo(a, T.binRadice());
    return;
  }
  // The descent of the recursive definition, one level per turn. The steps to each
  // side run in a loop of their own, with one test besides their compare, so that a
  // chain, all on one side, costs one compare and one branch a level.
  tipoelem etichetta = T.leggiNodo(u);
  for (;;) {
    if (a < etichetta) {
      do {
        if (T.sinistroVuoto(u)) {
          T.insFiglioSinistro(u);
          T.scriviNodo(a, T.figlioSinistro(u));
          return;
        }
        u = T.figlioSinistro(u);
        etichetta = T.leggiNodo(u);
      } while (a < etichetta);
    } else if (a > etichetta) {
      do {
        if (T.destroVuoto(u)) {
          T.insFiglioDestro(u);
          T.scriviNodo(a, T.figlioDestro(u));
          return;
        }
        u = T.figlioDestro(u);
        etichetta = T.leggiNodo(u);
      } while (a > etichetta);
    } else {
      return; // already present
    }
  }
}

void previsita(Nodo u, Dirama T) {
  if (!T.binalberoVuoto()) {
    servizi::scriviInPreordine(u, T);
  }
}

void postvisita(Nodo u, Dirama T) {
  if (!T.binalberoVuoto()) {
    servizi::scriviInPostordine(u, T);
  }
}

//===- serviziodirama.cpp - Ordered insertion and the two visits of a tree -===//

#include "serviziodirama.h"

#include "visite/turni.h"

#include <iostream>

void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T) {
  if (T.binalberoVuoto()) {
    T.insRadice();
    T.scriviNodo(a, T.binRadice());
    return;
  }
  // The descent of the recursive definition, one level a turn of the loop: the call
  // on a child is the next turn, with the child as `u`.
  for (;;) {
    const tipoelem etichetta = T.leggiNodo(u);
    if (a < etichetta) {
      if (T.sinistroVuoto(u)) {
        T.insFiglioSinistro(u);
        T.scriviNodo(a, T.figlioSinistro(u));
        return;
      }
      u = T.figlioSinistro(u);
    } else if (a > etichetta) {
      if (T.destroVuoto(u)) {
        T.insFiglioDestro(u);
        T.scriviNodo(a, T.figlioDestro(u));
        return;
      }
      u = T.figlioDestro(u);
    } else {
      return; // already in the tree
    }
  }
}

void previsita(Nodo u, Dirama T) {
  if (T.binalberoVuoto()) {
    return;
  }
  visite::Turni<visite::Ordine::preordine> turni(T, std::cout);
  percorriInPreordine(u, T, [&](Nodo v, std::size_t livello) {
    turni.etichetta(T.leggiNodo(v));
    if (livello < visite::livelloDellaCima) {
      return true;
    }
    // Below the top, the engine walks the subtrees many at a time.
    turni.sottoalbero(T.figlioSinistro(v));
    turni.sottoalbero(T.figlioDestro(v));
    return false;
  });
  turni.finisci();
}

void postvisita(Nodo u, Dirama T) {
  if (T.binalberoVuoto()) {
    return;
  }
  visite::Turni<visite::Ordine::postordine> turni(T, std::cout);
  percorriInPostordine(
      u, T, [](Nodo /*v*/, std::size_t livello) { return livello < visite::livelloDellaCima; },
      [&](Nodo v, std::size_t livello) {
        if (livello == visite::livelloDellaCima) {
          // Below the top, the engine walks the subtrees many at a time.
          turni.sottoalbero(T.figlioSinistro(v));
          turni.sottoalbero(T.figlioDestro(v));
        }
        turni.etichetta(T.leggiNodo(v));
      });
  turni.finisci();
}

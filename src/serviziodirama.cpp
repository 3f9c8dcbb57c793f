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
  // The descent of the recursive definition, one level a step: while `a` is smaller
  // than the label it meets it goes left, while it is larger it goes right, and at
  // an empty slot on its side it becomes that child. The steps to one side are a
  // loop of their own, so that a road that keeps to a side, as a chain's does, tests
  // a label and a slot a level and no more.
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

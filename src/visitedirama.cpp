//===- visitedirama.cpp - The visits of a tree that albero does not write --===//

#include "visitedirama.h"

#include <vector>

namespace {

Nodo piuASinistra(const Dirama& T, Nodo u) {
  while (!T.sinistroVuoto(u)) {
    u = T.figlioSinistro(u);
  }
  return u;
}

// The cell after `u` in order: the leftmost of its right subtree, or the nearest
// ancestor that has `u` in its left subtree; null after the last.
Nodo successivo(const Dirama& T, Nodo u) {
  if (!T.destroVuoto(u)) {
    return piuASinistra(T, T.figlioDestro(u));
  }
  Nodo padre = T.binPadre(u);
  while (padre != nullptr && T.figlioDestro(padre) == u) {
    u = padre;
    padre = T.binPadre(u);
  }
  return padre;
}

} // namespace

void visitaSimmetrica(const Dirama& T, std::ostream& uscita) {
  if (T.binalberoVuoto()) {
    return;
  }
  for (Nodo u = piuASinistra(T, T.binRadice()); u != nullptr; u = successivo(T, u)) {
    uscita << T.leggiNodo(u) << ' ';
  }
}

void visitaPerLivelli(const Dirama& T, std::ostream& uscita) {
  if (T.binalberoVuoto()) {
    return;
  }
  std::vector<Nodo> livello{T.binRadice()};
  std::vector<Nodo> sotto;
  while (!livello.empty()) {
    sotto.clear();
    for (Nodo u : livello) {
      uscita << T.leggiNodo(u) << ' ';
      if (!T.sinistroVuoto(u)) {
        sotto.push_back(T.figlioSinistro(u));
      }
      if (!T.destroVuoto(u)) {
        sotto.push_back(T.figlioDestro(u));
      }
    }
    livello.swap(sotto);
  }
}

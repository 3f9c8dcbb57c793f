//===- dirama.cpp - Allocation and release of the tree's cells ------------===//

#include "dirama.h"

Cella::~Cella() {
  // Trees may be chains as deep as the input is long, so the cells below are
  // released leaf by leaf, climbing back through the parent links instead of
  // recursing once per level. Each leaf is childless when deleted, so its own
  // destructor has nothing to do.
  Cella* u = this;
  for (;;) {
    while (u->sinistro != nullptr || u->destro != nullptr) {
      u = u->sinistro != nullptr ? u->sinistro : u->destro;
    }
    if (u == this) {
      return;
    }
    Cella* padre = u->genitore;
    (padre->sinistro == u ? padre->sinistro : padre->destro) = nullptr;
    delete u;
    u = padre;
  }
}

void Cella::setSinistro(Cella* sx) {
  if (sx == nullptr) {
    delete sinistro;
  }
  sinistro = sx;
}

void Cella::setDestro(Cella* dx) {
  if (dx == nullptr) {
    delete destro;
  }
  destro = dx;
}

void Dirama::insRadice() {
  if (binalberoVuoto()) {
    albero = new Cella;
  }
}

void Dirama::insFiglioSinistro(Nodo u) {
  if (binalberoVuoto() || !sinistroVuoto(u)) {
    return;
  }
  Nodo nuova = new Cella;
  u->setSinistro(nuova);
  nuova->setGenitore(u);
}

void Dirama::insFiglioDestro(Nodo u) {
  if (binalberoVuoto() || !destroVuoto(u)) {
    return;
  }
  Nodo nuova = new Cella;
  u->setDestro(nuova);
  nuova->setGenitore(u);
}

void Dirama::cancSottoBinalbero(Nodo u) {
  if (binalberoVuoto()) {
    return;
  }
  if (u == albero) {
    delete albero;
    creaBinalbero();
    return;
  }
  Nodo padre = u->getGenitore();
  if (padre->getSinistro() == u) {
    padre->setSinistro(nullptr);
  } else {
    padre->setDestro(nullptr);
  }
}

//===- dirama.cpp - The tree's insertions and releases ---------------------===//

#include "dirama.h"

#include "celle/deposito.h"

#include <cstddef>

namespace {

// A cell released twice, through two copies of a handle that share it, would
// corrupt the store's list of released cells; Debug builds stop at the second.
void controllaViva([[maybe_unused]] const Cella* u) {
  assert(!celle::rilasciata(u) && "a cell of the tree is released twice");
}

} // namespace

void* Cella::operator new(std::size_t /*byte*/) {
  // A cell is a slot of the store, and its right child lies where a released slot's
  // mark does: a live cell's is a cell's address or null, never odd.
  static_assert(sizeof(Cella) == celle::byteDiCella && alignof(Cella) <= celle::byteDiCella);
  static_assert(offsetof(Cella, destro) == celle::posizioneDelSegno);
  return celle::prendi();
}

void Cella::operator delete(void* cella) noexcept { celle::rendi(cella); }

Cella::~Cella() {
  controllaViva(this);
  // Trees may be chains as deep as the input is long: the cells below are released
  // leaf by leaf, climbing back through the parent links. Each leaf is childless
  // when deleted, so its own destructor has nothing more to do.
  Cella* u = this;
  for (;;) {
    while (u->sinistro != nullptr || u->destro != nullptr) {
      u = u->sinistro != nullptr ? u->sinistro : u->destro;
    }
    if (u == this) {
      return;
    }
    Cella* padre = u->genitore;
    assert((padre->sinistro == u || padre->destro == u) && "a cell's parent links back to it");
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
  controllaViva(u);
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

//===- dirama.h - A binary tree of integer labels, reached through positions -===//
//
// `Dirama` is a general binary tree whose labels are `tipoelem` values: a handle
// onto cells linked as parent, left child and right child, every access through
// its operations on positions (`Nodo`). It imposes no order on its labels; keeping
// it a search tree is the business of the services (serviziodirama.h).
//
// Costs: every operation is O(1), but `cancSottoBinalbero`, O(size of the subtree)
// with no stack at any depth. A cell takes 32 bytes, from the tree's own store of
// large blocks (celle/deposito.h); the cells still in a tree when the program ends
// go back to the host with the store.
//
// An operation whose condition does not hold (an empty tree, an occupied slot, no
// such child, the root's parent) returns null or changes nothing. A position must be
// a cell of the tree: Debug builds assert what can be checked cheaply. An insertion
// that cannot allocate its cell lets std::bad_alloc through and changes nothing.
// Trees and their cells are used from one thread at a time.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DIRAMA_H
#define ALBERO_DIRAMA_H

#include "tipoelem.h"

#include <cassert>
#include <cstddef>

using boolean = bool;
static_assert(sizeof(boolean) == 1, "the tree's truth type is one byte");

// One cell of a tree: a label and its three links. Only `Dirama` uses it.
//
// Invariant (kept by `Dirama`): a cell's children have it as their `genitore`; a
// root's `genitore` is null. Releasing a cell relies on it.
class Cella final {
public:
  // Cells live in the tree's store.
  static void* operator new(std::size_t byte);
  static void operator delete(void* cella) noexcept;

  Cella() = default;
  // Releases the cells below this one too, leaf by leaf, with no recursion.
  ~Cella();
  Cella(const Cella&) = delete;
  Cella& operator=(const Cella&) = delete;

  void setEtichetta(tipoelem elem) { etichetta = elem; }
  tipoelem getEtichetta() const { return etichetta; }
  // Null releases the left child and its subtree; a cell becomes the left child,
  // and one that was there is not released.
  void setSinistro(Cella* sx);
  Cella* getSinistro() const { return sinistro; }
  // As setSinistro, on the right.
  void setDestro(Cella* dx);
  Cella* getDestro() const { return destro; }
  void setGenitore(Cella* father) { genitore = father; }
  Cella* getGenitore() const { return genitore; }

private:
  friend class FilaDiCelle; // makes cells of a run with all their links at once

  tipoelem etichetta = 0;
  Cella* sinistro = nullptr;
  Cella* destro = nullptr;
  Cella* genitore = nullptr;
};

// A position in a tree; null stands for no position.
using Nodo = Cella*;

// A binary tree held as a handle onto its root cell, null when the tree is empty.
// Copies share the cells, and the end of a handle releases none of them.
class Dirama {
public:
  Dirama() { creaBinalbero(); }
  ~Dirama() = default;
  Dirama(const Dirama&) = default;
  Dirama& operator=(const Dirama&) = default;

  // The handle becomes an empty tree; the cells it reached are not released.
  void creaBinalbero() { albero = nullptr; }
  boolean binalberoVuoto() const { return albero == nullptr; }
  Nodo binRadice() const { return albero; }
  // Null on an empty tree and at the root; else u's parent.
  Nodo binPadre(Nodo u) const {
    assert((binalberoVuoto() || u != nullptr) && "a position of the tree");
    return binalberoVuoto() || u == albero ? nullptr : u->getGenitore();
  }
  // Null on an empty tree or with no such child.
  Nodo figlioSinistro(Nodo u) const {
    assert((binalberoVuoto() || u != nullptr) && "a position of the tree");
    return binalberoVuoto() ? nullptr : u->getSinistro();
  }
  Nodo figlioDestro(Nodo u) const {
    assert((binalberoVuoto() || u != nullptr) && "a position of the tree");
    return binalberoVuoto() ? nullptr : u->getDestro();
  }
  // These read `u` whatever the tree: it must be a cell.
  boolean sinistroVuoto(Nodo u) const {
    assert(u != nullptr && "a cell");
    return u->getSinistro() == nullptr;
  }
  boolean destroVuoto(Nodo u) const {
    assert(u != nullptr && "a cell");
    return u->getDestro() == nullptr;
  }
  tipoelem leggiNodo(Nodo u) const {
    assert(u != nullptr && "a cell");
    return u->getEtichetta();
  }
  void scriviNodo(tipoelem elem, Nodo u) {
    assert(u != nullptr && "a cell");
    u->setEtichetta(elem);
  }
  // A new cell labelled 0: as the root of an empty tree, as u's missing child; an
  // occupied place is never replaced.
  void insRadice();
  void insFiglioSinistro(Nodo u);
  void insFiglioDestro(Nodo u);
  // Releases `u` and every cell below it; at the root the tree becomes empty.
  void cancSottoBinalbero(Nodo u);

private:
  friend class FilaDiCelle; // hands a run of cells over as a tree
  Nodo albero;
};

#endif // ALBERO_DIRAMA_H

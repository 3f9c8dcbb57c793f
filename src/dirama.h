//===- dirama.h - Binary tree of integer labels, reached through positions -===//
//
// `Dirama` is a general binary tree whose labels are `tipoelem` values. It imposes
// no order on its labels: the tree is a container of cells linked as parent, left
// child and right child, and every access goes through its operations on positions
// (`Nodo`). Keeping it a search tree is the business of its callers.
//
// A `Dirama` is a handle: copying it copies the root pointer only, so copies reach
// the same cells, and the end of a handle releases nothing. Cells are created one at
// a time by the insertion operations and released, with everything below them, by
// `cancSottoBinalbero`. Navigation, tests and label access are O(1); releasing a
// subtree costs O(size of the subtree) and no stack. A cell takes 32 bytes: cells
// are carved from large blocks; released cells are reused by later insertions, and
// the blocks, with any cells still in them, go back to the host when the program
// ends.
//
// The cell store is one per program and takes no lock: all trees, and copies of
// them, are used from one thread at a time. A program with threads must not share
// trees, or insert and release cells, without a lock of its own around them. A
// `FilaDiCelle` is the one way to make cells from several threads at once.
//
// Operations whose condition does not hold (empty tree, occupied slot, no such
// child, the root's parent) return null or change nothing; positions are not
// validated. An insertion that cannot allocate its cell lets std::bad_alloc through
// and leaves the tree unchanged.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DIRAMA_H
#define ALBERO_DIRAMA_H

#include "tipoelem.h"

#include <cstddef>
#include <new>

using boolean = bool;
static_assert(sizeof(boolean) == 1, "the tree's truth type is one byte");

// One cell of a tree: a label and its three links. Only `Dirama` uses it.
//
// Invariant (kept by `Dirama`): a cell's children have it as their `genitore`; a
// root's `genitore` is null. The release of a cell relies on it.
class Cella final {
  friend class FilaDiCelle;

public:
  // Cells come from the tree's own store of large blocks (see dirama.cpp).
  static void* operator new(std::size_t byte);
  static void operator delete(void* cella) noexcept;

  Cella() = default;
  // Releases the cells below this one too, without recursion.
  ~Cella();
  Cella(const Cella&) = delete;
  Cella& operator=(const Cella&) = delete;

  void setEtichetta(tipoelem elem) { etichetta = elem; }
  tipoelem getEtichetta() const { return etichetta; }
  // Null releases the current left child and its subtree; a cell links it in
  // place of the current one, which is not released.
  void setSinistro(Cella* sx);
  Cella* getSinistro() const { return sinistro; }
  // As setSinistro, on the right.
  void setDestro(Cella* dx);
  Cella* getDestro() const { return destro; }
  void setGenitore(Cella* father) { genitore = father; }
  Cella* getGenitore() const { return genitore; }

private:
  tipoelem etichetta = 0;
  Cella* sinistro = nullptr;
  Cella* destro = nullptr;
  Cella* genitore = nullptr;
};

// A position in a tree; null stands for no position.
using Nodo = Cella*;

// A binary tree held as a handle onto its root cell (null when empty).
//
// Precondition of every operation taking a position `u`: on a non-empty tree, `u` is
// a cell of this tree. `sinistroVuoto`, `destroVuoto`, `leggiNodo` and `scriviNodo`
// read `u` even on an empty tree.
class Dirama {
public:
  Dirama() { creaBinalbero(); }
  // A handle owns nothing: its cells outlive it and its copies.
  ~Dirama() = default;
  Dirama(const Dirama&) = default;
  Dirama& operator=(const Dirama&) = default;

  // Makes this handle an empty tree; the cells it reached are not released.
  void creaBinalbero() { albero = nullptr; }
  boolean binalberoVuoto() const { return albero == nullptr; }
  Nodo binRadice() const { return albero; }
  Nodo binPadre(Nodo u) const {
    return binalberoVuoto() || u == albero ? nullptr : u->getGenitore();
  }
  Nodo figlioSinistro(Nodo u) const { return binalberoVuoto() ? nullptr : u->getSinistro(); }
  Nodo figlioDestro(Nodo u) const { return binalberoVuoto() ? nullptr : u->getDestro(); }
  boolean sinistroVuoto(Nodo u) const { return u->getSinistro() == nullptr; }
  boolean destroVuoto(Nodo u) const { return u->getDestro() == nullptr; }
  tipoelem leggiNodo(Nodo u) const { return u->getEtichetta(); }
  void scriviNodo(tipoelem elem, Nodo u) { u->setEtichetta(elem); }
  // Insertions add a cell labelled 0 and never replace one that is there.
  void insRadice();
  void insFiglioSinistro(Nodo u);
  void insFiglioDestro(Nodo u);
  // Releases `u` and every cell below it; at the root the tree becomes empty.
  void cancSottoBinalbero(Nodo u);

private:
  friend class FilaDiCelle;
  Nodo albero;
};

// A run of cells handed out at once, for a caller that makes many cells together,
// from several threads if it likes: room for `quanti` cells in one piece of memory
// from the host, apart from the store's blocks and untouched until used.
//
// Contract: until the caller makes its cells there, the run's memory (32 bytes a
// cell) is the caller's, to use as it likes. `crea` makes the k-th cell, at most once,
// from one thread at a time for that cell, with its label and its links to cells of
// the run: the links must agree, as those of a tree do (the children of a cell name
// it as their parent, and one cell, the root, names none), and nothing of a cell is
// read through a tree before every cell is made. `radice` then makes an empty tree
// the tree at the root: from there on its cells are cells of the store like any
// other, released like any other, and the run's memory goes back to the host with
// the last of them (or with the program, when the store already holds many runs).
// The room of cells never made goes back to the host with `restituisci`, and a run
// that never became a tree with the run itself. Debug builds check, at `radice`,
// that the links agree.
class FilaDiCelle {
public:
  static constexpr std::size_t byteDiCella = sizeof(Cella);

  // std::bad_alloc when the host has no room.
  explicit FilaDiCelle(std::size_t quanti);
  FilaDiCelle(const FilaDiCelle&) = delete;
  FilaDiCelle& operator=(const FilaDiCelle&) = delete;
  // Gives the memory back only when no tree was made there: made cells outlive
  // the run.
  ~FilaDiCelle();

  std::byte* memoria() const { return inizio; }
  // Where the k-th cell is, or will be, made.
  Nodo cella(std::size_t k) const { return reinterpret_cast<Nodo>(inizio + k * byteDiCella); }
  // Makes the k-th cell; a null link for no cell.
  void crea(std::size_t k, tipoelem etichetta, Nodo genitore, Nodo sinistro, Nodo destro) {
    auto* c = ::new (inizio + k * byteDiCella) Cella;
    c->etichetta = etichetta;
    c->genitore = genitore;
    c->sinistro = sinistro;
    c->destro = destro;
  }
  // Makes the empty tree `T` the tree at the k-th cell, the root of the `fatte`
  // cells made, which are the first ones of the run.
  void radice(Dirama& T, std::size_t k, std::size_t fatte);
  // Gives back to the host the room from the `fatte`-th cell on, where no cell is
  // or will be made.
  void restituisci(std::size_t fatte);

private:
  std::byte* inizio = nullptr;
  std::size_t quanti = 0;
  std::size_t byte = 0;
  bool consegnata = false; // its cells are a tree's
};

#endif // ALBERO_DIRAMA_H

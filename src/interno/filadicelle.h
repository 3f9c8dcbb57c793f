//===- filadicelle.h - A run of a tree's cells, made at once and handed over -===//
//
// `FilaDiCelle` is room for many cells in one piece of the host's memory, apart
// from the store's blocks and untouched until used, for a caller that makes them
// together, from several threads if it likes, and then hands them over as a tree:
// the companion's construction in linear time. It knows a cell's fields, as the
// tree type does, and is the one thing besides it that makes cells.
//
// Contract: until the caller makes its cells there, the run's memory (32 bytes a
// cell) is the caller's, to use as it likes. `crea` makes the k-th cell, at most
// once, from one thread at a time for that cell, with its label and its links to
// cells of the run. `radice` then makes an empty tree the tree at one of them: the
// links must agree, as a tree's do (Debug builds check it there), and nothing of a
// cell is read through a tree before. From there on the cells are the store's like
// any other, and the run's memory goes back to the host with the last of them (or
// with the program, when the store holds many runs already). The room of cells
// never made goes back with `restituisci`, and a run never handed over with the run.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_INTERNO_FILADICELLE_H
#define ALBERO_INTERNO_FILADICELLE_H

#include "celle/deposito.h"
#include "dirama.h"

#include <cstddef>
#include <new>

class FilaDiCelle {
public:
  static constexpr std::size_t byteDiCella = celle::byteDiCella;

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

#endif // ALBERO_INTERNO_FILADICELLE_H

//===- turni.cpp - The visits' walks, taken in turns ------------------------===//

#include "servizi/turni.h"

#include "servizi/decimali.h"
#include "servizi/precarica.h"
#include "servizi/risalita.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <iostream>
#include <memory>

namespace servizi {
namespace {

// The visits: the top of the tree is walked in the visit's order, and the subtrees
// whose roots stand on level `livelloDeiSottoalberi` are walked up to `camminatori`
// at a time, one cell of each in turn. In a tree larger than the caches every new
// cell of a lone walk is a miss that waits for the one before; taking turns, each
// walk asks for its next cell and lets the others go on while it arrives, so that
// many misses are in flight at once. Each walk writes into a buffer of its own,
// and the buffers go out in the visit's order: the first walk's as it fills, the
// others' when their turn comes, a walk with a full buffer waiting for it. The
// buffers and the walks' state are taken from the free store before the visit
// writes its first label, so that a visit without memory writes nothing, and
// nothing large sits on the stack or in static storage.
constexpr std::size_t livelloDeiSottoalberi = 18;
constexpr std::size_t camminatori = 32;
// Walks that are done wait with their text for their turn to write, up to this many,
// so that a long walk at the front does not hold the others back.
constexpr std::size_t inAttesa = 48;
constexpr std::size_t bytePerCamminata = std::size_t{64} << 10U;
// A walk's text, waiting for its turn to go to std::cout.
class Testo {
public:
  void inizia(char* spazio) { inizio = libero = spazio; }
  bool haPosto() const {
    return static_cast<std::size_t>(inizio + bytePerCamminata - libero) >= spazioPerEtichetta;
  }
  void scrivi(tipoelem etichetta) { libero = scriviEtichetta(libero, etichetta); }
  void svuota() {
    std::cout.write(inizio, libero - inizio);
    libero = inizio;
  }

private:
  char* inizio = nullptr;
  char* libero = nullptr;
};

// A cell of a post-order walk's path, with what the walk needs of it later, so that
// the cell is not read again once the walk has left it.
struct Antenato {
  Nodo cella;
  Nodo destro; // its right child, still to walk while `daSinistra`
  tipoelem etichetta;
  bool daSinistra; // the walk is in its left subtree
};

// The last `capienza` entries pushed: a deeper tree than that drops the oldest, and
// the walk finds what they held through the parent links instead.
template <class T> class Pila {
public:
  static constexpr std::size_t capienza = 64;
  bool vuota() const { return alto == basso; }
  bool haPerso() const { return basso > 0; }
  void svuota() { alto = basso = 0; }
  void metti(const T& x) {
    voci[alto++ % capienza] = x;
    basso += alto - basso > capienza ? 1 : 0;
  }
  T& cima() {
    assert(!vuota() && "the top of an empty stack");
    return voci[(alto - 1) % capienza];
  }
  T togli() {
    assert(!vuota() && "taken from an empty stack");
    return voci[--alto % capienza];
  }

private:
  std::array<T, capienza> voci{};
  std::size_t alto = 0;
  std::size_t basso = 0;
};

// A walk of the subtree at `radice`, one new cell at a time. The cells it will come
// back to are kept on its stacks, so that it reads no cell twice: with many walks
// taking turns, a cell walked a while ago is no longer in cache.
struct Camminata {
  Testo testo;
  Nodo radice = nullptr;
  Nodo v = nullptr;
  bool scende = false; // in post-order: `v` is still to descend from, not yet written
  bool fatta = true;
  Pila<Nodo> destri;    // pre-order: the right subtrees still to walk
  Pila<Antenato> sopra; // post-order: the path from the root
};

// Writes `v` and moves to the next cell in pre-order.
void passoInPreordine(Camminata& c, const Dirama& T) {
  Nodo v = c.v;
  c.testo.scrivi(T.leggiNodo(v));
  if (!T.sinistroVuoto(v)) {
    if (!T.destroVuoto(v)) {
      c.destri.metti(T.figlioDestro(v));
    }
    c.v = T.figlioSinistro(v);
  } else if (!T.destroVuoto(v)) {
    c.v = T.figlioDestro(v);
  } else if (!c.destri.vuota()) {
    c.v = c.destri.togli();
  } else if (!c.destri.haPerso()) {
    c.fatta = true;
    return;
  } else {
    // A right subtree that the stack lost: the nearest one above, by the parents.
    std::size_t salite = 0;
    c.v = prossimoSottoalbero(T, c.radice, v, salite);
    if (c.v == nullptr) {
      c.fatta = true;
      return;
    }
  }
  precarica(c.v);
}

// One cell of the descent to the first cell not yet written (which is then written),
// or, once `v` is written, the next: its parent's right subtree, or its parent.
void passoInPostordine(Camminata& c, const Dirama& T) {
  const Nodo v = c.v;
  if (c.scende) {
    const tipoelem etichetta = T.leggiNodo(v);
    if (!T.sinistroVuoto(v)) {
      c.sopra.metti({v, T.figlioDestro(v), etichetta, true});
      c.v = T.figlioSinistro(v);
    } else if (!T.destroVuoto(v)) {
      c.sopra.metti({v, nullptr, etichetta, false});
      c.v = T.figlioDestro(v);
    } else {
      c.testo.scrivi(etichetta);
      c.scende = false;
      return;
    }
    precarica(c.v);
    return;
  }
  if (v == c.radice) {
    c.fatta = true;
    return;
  }
  if (!c.sopra.vuota()) {
    Antenato& padre = c.sopra.cima();
    if (padre.daSinistra && padre.destro != nullptr) {
      padre.daSinistra = false;
      c.v = padre.destro;
      c.scende = true;
      precarica(c.v);
      return;
    }
    c.testo.scrivi(padre.etichetta);
    c.v = padre.cella;
    c.sopra.togli();
    return;
  }
  // A parent that the stack lost: by the parent link.
  if (const Nodo destro = fratelloDestro(T, v)) {
    c.v = destro;
    c.scende = true;
    precarica(c.v);
    return;
  }
  c.v = T.binPadre(v);
  c.testo.scrivi(T.leggiNodo(c.v));
}

// What the top walk hands to the walks: a label to write, or a subtree to walk.
struct PezzoDellaCima {
  Nodo cella;
  bool sottoalbero;
};

// The top of the subtree at `radice` in pre-order, down to the subtrees' level, one
// piece at a time: the cells above it one by one, each cell on it standing for its
// whole subtree. It climbs by the parent links, so it holds nothing but its place.
class CimaInPreordine {
public:
  CimaInPreordine(Nodo radice, const Dirama& T) : radice(radice), T(T), v(radice) {}

  bool finita() const { return fatta; }
  PezzoDellaCima pezzo() const { return {v, livello == livelloDeiSottoalberi}; }
  void avanza() {
    if (livello < livelloDeiSottoalberi && !T.sinistroVuoto(v)) {
      v = T.figlioSinistro(v);
      ++livello;
      return;
    }
    if (livello < livelloDeiSottoalberi && !T.destroVuoto(v)) {
      v = T.figlioDestro(v);
      ++livello;
      return;
    }
    std::size_t salite = 0;
    const Nodo destro = prossimoSottoalbero(T, radice, v, salite);
    livello -= salite;
    fatta = destro == nullptr;
    v = destro;
  }

private:
  Nodo radice;
  const Dirama& T;
  Nodo v;
  std::size_t livello = 1;
  bool fatta = false;
};

// The same in post-order.
class CimaInPostordine {
public:
  CimaInPostordine(Nodo radice, const Dirama& T) : radice(radice), T(T) { scendi(radice); }

  bool finita() const { return fatta; }
  PezzoDellaCima pezzo() const { return {v, livello == livelloDeiSottoalberi}; }
  void avanza() {
    if (v == radice) {
      fatta = true;
      return;
    }
    if (const Nodo destro = fratelloDestro(T, v)) {
      scendi(destro);
    } else {
      v = T.binPadre(v);
      --livello;
    }
  }

private:
  // From `u`, on the level of `v`, down to the first cell in post-order.
  void scendi(Nodo u) {
    v = u;
    while (livello < livelloDeiSottoalberi && !(T.sinistroVuoto(v) && T.destroVuoto(v))) {
      v = T.sinistroVuoto(v) ? T.figlioDestro(v) : T.figlioSinistro(v);
      ++livello;
    }
  }

  Nodo radice;
  const Dirama& T;
  Nodo v = nullptr;
  std::size_t livello = 1;
  bool fatta = false;
};

// Writes the pieces of `cima` in order, walking the subtrees in turns with `passo`.
// A walk's text starts with the labels of the top that come before its subtree; the
// texts go out in order, from the one at `primo` on.
template <class Cima, class Passo> class Turni {
public:
  // Takes the walks' memory: std::bad_alloc, before anything is written, when
  // there is none. The texts' pages are touched only as the walks fill them.
  Turni(Cima cima, const Dirama& T, bool scende, Passo passo)
      : testi(std::make_unique_for_overwrite<Testi>()), camminate(std::make_unique<Camminate>()),
        cima(cima), T(T), scende(scende), passo(passo) {}

  void visita() {
    while (inCorso > 0 || !cima.finita()) {
      for (; quanteAttive < camminatori && inCorso < inAttesa && !cima.finita(); ++inCorso) {
        avvia((primo + inCorso) % inAttesa);
      }
      giro();
      consegna();
    }
  }

private:
  // The walk at `posto` takes the labels up to the next subtree, as many as its
  // buffer holds, and that subtree.
  void avvia(std::size_t posto) {
    Camminata& c = (*camminate)[posto];
    c.testo.inizia((*testi)[posto].data());
    for (; !cima.finita() && !cima.pezzo().sottoalbero && c.testo.haPosto(); cima.avanza()) {
      c.testo.scrivi(T.leggiNodo(cima.pezzo().cella));
    }
    // Out of labels or out of room for them: then the next walk goes on with them.
    c.fatta = cima.finita() || !cima.pezzo().sottoalbero;
    if (!c.fatta) {
      c.radice = c.v = cima.pezzo().cella;
      cima.avanza();
      c.scende = scende;
      c.destri.svuota();
      c.sopra.svuota();
      precarica(c.v);
      attive[quanteAttive++] = posto;
    }
  }

  // One step of every walk that has room for its text; the first may always write.
  void giro() {
    for (std::size_t i = 0; i < quanteAttive;) {
      Camminata& c = (*camminate)[attive[i]];
      if (!c.testo.haPosto()) {
        if (attive[i] != primo) {
          ++i;
          continue; // full: it waits for its turn to write
        }
        c.testo.svuota();
      }
      passo(c, T);
      if (c.fatta) {
        attive[i] = attive[--quanteAttive];
      } else {
        ++i;
      }
    }
  }

  // The texts of the walks done at the front go out.
  void consegna() {
    for (; inCorso > 0 && (*camminate)[primo].fatta; --inCorso) {
      (*camminate)[primo].testo.svuota();
      primo = (primo + 1) % inAttesa;
    }
  }

  using Testi = std::array<std::array<char, bytePerCamminata>, inAttesa>;
  using Camminate = std::array<Camminata, inAttesa>;
  std::unique_ptr<Testi> testi;         // a buffer for each walk
  std::unique_ptr<Camminate> camminate; // the walks, each writing into its buffer
  Cima cima;
  const Dirama& T;
  bool scende;
  Passo passo;
  std::array<std::size_t, camminatori> attive{}; // the walks not yet done, in no order
  std::size_t quanteAttive = 0;
  std::size_t primo = 0;
  std::size_t inCorso = 0; // the walks from `primo` on whose text is still to go out
};

} // namespace

void scriviInPreordine(Nodo u, const Dirama& T) {
  const auto passo = [](Camminata& c, const Dirama& D) { passoInPreordine(c, D); };
  Turni(CimaInPreordine(u, T), T, false, passo).visita();
}

void scriviInPostordine(Nodo u, const Dirama& T) {
  const auto passo = [](Camminata& c, const Dirama& D) { passoInPostordine(c, D); };
  Turni(CimaInPostordine(u, T), T, true, passo).visita();
}

} // namespace servizi

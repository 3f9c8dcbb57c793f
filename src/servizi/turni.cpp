//===- turni.cpp - The visits' walks, taken in turns ------------------------===//

#include "servizi/turni.h"

#include "servizi/decimali.h"
#include "servizi/precarica.h"
#include "servizi/risalita.h"
#include "servizi/scritturaetichette.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

namespace servizi {
namespace {

// The visits: the top of the tree is walked in the visit's order, and the subtrees
// whose roots stand on level `livelloDeiSottoalberi` are walked up to `camminatori`
// at a time, one cell of each in turn. In a tree larger than the caches every new
// cell of a lone walk is a miss that waits for the one before; taking turns, each
// walk asks for its next cell and lets the others go on while it arrives, so that
// many misses are in flight at once. A walk keeps the labels it meets, not yet
// written out, in pieces from a store of the visit's own, and the labels go out in
// the visit's order: the first walk's as its pieces fill, the others' once every
// walk before them is done. Walks that would be left to run alone, as the first
// one in a large subtree or the last ones, hand part of their work to free turns
// (see `Divisione`), so that the turns stay full to the end. Writing a label's
// digits waits for nothing, and is done for a piece at a time as it goes out, so
// the walks' turns are short. A walk that finds the store empty waits for pieces to
// come back, but the first walk never waits: it sends its own pieces out and takes
// them again. The store and the walks' state are taken from the free store before
// the visit writes its first label, so that a visit without memory writes nothing,
// and nothing large sits on the stack or in static storage; pages of the store are
// touched only as pieces are first used.
constexpr std::size_t livelloDeiSottoalberi = 18;
constexpr std::size_t camminatori = 64;
// Turns kept for what the first part's walk hands on: the visit waits on it.
constexpr std::size_t perIlPrimo = 16;
constexpr std::size_t etichettePerPezzo = 128;
constexpr std::uint32_t nessunPezzo = std::numeric_limits<std::uint32_t>::max();

// The pieces of labels: each chain of them is one walk's, in order, linked by
// `seguente`; the others are free, linked the same way from `libero`.
class Deposito {
public:
  explicit Deposito(std::size_t pezzi)
      // NOLINTNEXTLINE(*-avoid-c-arrays): of a size known at run time
      : etichette(std::make_unique_for_overwrite<tipoelem[]>(pezzi * etichettePerPezzo)),
        // NOLINTNEXTLINE(*-avoid-c-arrays)
        seguenti(std::make_unique_for_overwrite<std::uint32_t[]>(pezzi)), liberi(pezzi) {
    assert(pezzi >= 2 && "a piece for the first part's walk, and one for the others");
    for (std::size_t p = 0; p < pezzi; ++p) {
      seguenti[p] = p + 1 < pezzi ? static_cast<std::uint32_t>(p + 1) : nessunPezzo;
    }
  }
  // Whether the store has a piece for a walk other than the first part's, for which
  // one is always kept: it may have none when it becomes the first.
  bool vuoto() const { return liberi <= 1; }
  bool esaurito() const { return liberi == 0; }
  // A free piece, the store not exhausted.
  std::uint32_t prendi() {
    const std::uint32_t preso = libero;
    libero = seguenti[preso];
    seguenti[preso] = nessunPezzo;
    --liberi;
    return preso;
  }
  void rendi(std::uint32_t pezzo) {
    seguenti[pezzo] = libero;
    libero = pezzo;
    ++liberi;
  }
  tipoelem* inizio(std::uint32_t pezzo) { return etichette.get() + pezzo * etichettePerPezzo; }
  std::uint32_t& seguente(std::uint32_t pezzo) { return seguenti[pezzo]; }

private:
  std::unique_ptr<tipoelem[]> etichette;     // NOLINT(*-avoid-c-arrays): untouched until used
  std::unique_ptr<std::uint32_t[]> seguenti; // NOLINT(*-avoid-c-arrays)
  std::uint32_t libero = 0;
  std::size_t liberi;
};

// The labels of one walk not yet written out: a chain of pieces, the last filling.
class Testo {
public:
  void inizia() { primo = ultimo = nessunPezzo, libero = fine = nullptr; }
  // Whether a label can be kept, taking a piece from the store when needed: the
  // piece kept for the first part only when `delPrimo`.
  bool haPosto(Deposito& deposito, bool delPrimo = false) {
    if (libero != fine) {
      return true;
    }
    if (delPrimo ? deposito.esaurito() : deposito.vuoto()) {
      return false;
    }
    const std::uint32_t nuovo = deposito.prendi();
    (ultimo == nessunPezzo ? primo : deposito.seguente(ultimo)) = nuovo;
    ultimo = nuovo;
    libero = deposito.inizio(nuovo);
    fine = libero + etichettePerPezzo;
    return true;
  }
  // Whether the piece being filled has no room left: the next label needs haPosto.
  bool pienoIlPezzo() const { return libero == fine; }
  // After haPosto.
  void scrivi(tipoelem etichetta) { *libero++ = etichetta; }
  // Writes the labels kept out through `uscita` and gives their pieces back.
  void svuota(Deposito& deposito, ScritturaEtichette& uscita) {
    for (std::uint32_t p = primo; p != nessunPezzo;) {
      const tipoelem* const da = deposito.inizio(p);
      uscita.scrivi(std::span<const tipoelem>(da, p == ultimo ? libero : da + etichettePerPezzo));
      const std::uint32_t seguente = deposito.seguente(p);
      deposito.rendi(p);
      p = seguente;
    }
    inizia();
  }

private:
  std::uint32_t primo = nessunPezzo;
  std::uint32_t ultimo = nessunPezzo;
  tipoelem* libero = nullptr;
  tipoelem* fine = nullptr;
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
// the walk finds what they held through the parent links instead. The oldest can
// also be taken off on purpose, by a walk that hands them to another.
template <class T> class Pila {
public:
  static constexpr std::size_t capienza = 64;
  // Twice the entries kept, so that the slot above the top is never one of them.
  static constexpr std::size_t posti = 2 * capienza;
  bool vuota() const { return alto == basso; }
  bool haPerso() const { return perso; }
  std::size_t quante() const { return alto - basso; }
  void svuota() {
    alto = basso = 0;
    perso = false;
  }
  void metti(const T& x) {
    voci[alto++ % posti] = x;
    if (alto - basso > capienza) {
      ++basso;
      perso = true;
    }
  }
  T& cima() {
    assert(!vuota() && "the top of an empty stack");
    return voci[(alto - 1) % posti];
  }
  T togli() {
    assert(!vuota() && "taken from an empty stack");
    return voci[--alto % posti];
  }
  // Pushes `x` when `si`, with no branch on it.
  void mettiSe(const T& x, bool si) {
    voci[alto % posti] = x;
    alto += static_cast<std::size_t>(si);
    if (alto - basso > capienza) {
      ++basso;
      perso = true;
    }
  }
  // Pops the top when `si`, the stack not empty then, and returns it; else `altro`.
  T togliSe(bool si, const T& altro) {
    const T cima = voci[(alto - 1) % posti];
    alto -= static_cast<std::size_t>(si);
    return si ? cima : altro;
  }
  // The i-th entry from the oldest.
  const T& dalFondo(std::size_t i) const { return voci[(basso + i) % posti]; }
  // Takes off the `quanti` oldest.
  void togliDalFondo(std::size_t quanti) { basso += quanti; }

private:
  // The counts first, beside the walk's other fields that every step reads.
  std::size_t alto = 0;
  std::size_t basso = 0;
  bool perso = false; // entries dropped for room
  std::array<T, posti> voci{};
};

// A walk of the subtree at `radice`, one new cell at a time. The cells it will come
// back to are kept on its stacks, so that it reads no cell twice: with many walks
// taking turns, a cell walked a while ago is no longer in cache. Each walk starts a
// cache line, its fields and the counts of its first stack filling it.
struct alignas(64) Camminata {
  Testo* testo = nullptr; // of its part of the visit's text
  std::uint32_t parte = 0;
  Nodo radice = nullptr;
  Nodo v = nullptr;
  bool scende = false; // in post-order: `v` is still to descend from, not yet written
  bool fatta = true;
  Pila<Nodo> destri;    // pre-order: the right subtrees still to walk
  Pila<Antenato> sopra; // post-order: the path from the root
};

// Writes `v` and moves to the next cell in pre-order: its left child, or its right
// one, or the right subtree on top of the stack. Whether a cell has children is a
// coin toss in a random tree, so the next cell is chosen by selects and the stack
// moves by counts, with no branch on them; only the end of the walk branches.
void passoInPreordine(Camminata& c, const Dirama& T) {
  const Nodo v = c.v;
  c.testo->scrivi(T.leggiNodo(v));
  const Nodo sinistro = T.figlioSinistro(v);
  const Nodo destro = T.figlioDestro(v);
  const bool foglia = sinistro == nullptr && destro == nullptr;
  if (foglia && c.destri.vuota()) {
    std::size_t salite = 0;
    // A right subtree that the stack lost: the nearest one above, by the parents.
    c.v = c.destri.haPerso() ? prossimoSottoalbero(T, c.radice, v, salite) : nullptr;
    c.fatta = c.v == nullptr;
    if (!c.fatta) {
      precarica(c.v);
    }
    return;
  }
  c.destri.mettiSe(destro, sinistro != nullptr && destro != nullptr);
  const Nodo figlio = sinistro != nullptr ? sinistro : destro;
  c.v = c.destri.togliSe(foglia, figlio);
  precarica(c.v);
}

// From the written cell `c.v`, up to the next right subtree to descend, writing the
// labels of the ancestors left behind while the walk's piece has room for them.
void risali(Camminata& c, const Dirama& T) {
  while (c.v != c.radice) {
    if (c.sopra.vuota()) {
      // A parent that the stack lost: by the parent link, one cell a step.
      if (const Nodo destro = fratelloDestro(T, c.v)) {
        c.v = destro;
        c.scende = true;
        precarica(c.v);
      } else if (c.testo->pienoIlPezzo()) {
        return;
      } else {
        c.v = T.binPadre(c.v);
        c.testo->scrivi(T.leggiNodo(c.v));
      }
      return;
    }
    Antenato& padre = c.sopra.cima();
    if (padre.daSinistra && padre.destro != nullptr) {
      padre.daSinistra = false;
      c.v = padre.destro;
      c.scende = true;
      precarica(c.v);
      return;
    }
    if (c.testo->pienoIlPezzo()) {
      return;
    }
    c.testo->scrivi(padre.etichetta);
    c.v = padre.cella;
    c.sopra.togli();
  }
  c.fatta = true;
}

// One cell of the descent to the first cell not yet written, which is then written,
// and the climb from a written cell, which reads nothing new: the labels of the
// ancestors done are on the stack, and are written while the piece has room, up to
// the next right subtree, where the next step descends.
void passoInPostordine(Camminata& c, const Dirama& T) {
  if (c.scende) {
    const Nodo v = c.v;
    const tipoelem etichetta = T.leggiNodo(v);
    const Nodo sinistro = T.figlioSinistro(v);
    const Nodo destro = T.figlioDestro(v);
    if (sinistro != nullptr || destro != nullptr) {
      // Which child comes first is a coin toss in a random tree: chosen by selects.
      const bool daSinistra = sinistro != nullptr;
      c.sopra.metti({v, daSinistra ? destro : nullptr, etichetta, daSinistra});
      c.v = daSinistra ? sinistro : destro;
      precarica(c.v);
      return;
    }
    c.testo->scrivi(etichetta);
    c.scende = false;
  }
  risali(c, T);
}

// What the top walk hands to the walks: a label to write, or a subtree to walk.
struct PezzoDellaCima {
  Nodo cella;
  bool sottoalbero;
};

// The top of the subtree at `radice` in pre-order, down to the subtrees' level, one
// piece at a time: the cells above it one by one, each cell on it standing for its
// whole subtree. Its reads wait on memory with nothing else in flight, so it keeps
// the right subtrees still to come on a stack as deep as the top, each fetched as
// its parent is passed: it reads no cell on the subtrees' level, which their walks
// read, and finds each right child in cache.
class CimaInPreordine {
public:
  CimaInPreordine(Nodo radice, const Dirama& T) : T(T), v(radice) {}

  bool finita() const { return fatta; }
  PezzoDellaCima pezzo() const { return {v, livello == livelloDeiSottoalberi}; }
  void avanza() {
    if (livello < livelloDeiSottoalberi) {
      const Nodo sinistro = T.figlioSinistro(v);
      const Nodo destro = T.figlioDestro(v);
      if (destro != nullptr) {
        precarica(destro);
        assert(quanti < rimasti.size() && "one right child a level above the subtrees");
        rimasti[quanti++] = {destro, livello + 1};
      }
      if (sinistro != nullptr) {
        v = sinistro;
        ++livello;
        return;
      }
    }
    fatta = quanti == 0;
    if (!fatta) {
      std::tie(v, livello) = rimasti[--quanti];
    }
  }

private:
  const Dirama& T;
  Nodo v;
  std::size_t livello = 1;
  bool fatta = false;
  std::array<std::pair<Nodo, std::size_t>, livelloDeiSottoalberi> rimasti{};
  std::size_t quanti = 0;
};

// The same in post-order: the path from the root is on the stack, each cell with
// its right child while the top is still in its left subtree.
class CimaInPostordine {
public:
  CimaInPostordine(Nodo radice, const Dirama& T) : T(T) { scendi(radice); }

  bool finita() const { return fatta; }
  PezzoDellaCima pezzo() const { return {v, livello() == livelloDeiSottoalberi}; }
  void avanza() {
    fatta = quanti == 0;
    if (fatta) {
      return;
    }
    Sopra& padre = sopra[quanti - 1];
    if (padre.destro != nullptr) {
      const Nodo destro = std::exchange(padre.destro, nullptr);
      scendi(destro);
      return;
    }
    v = padre.cella;
    --quanti;
  }

private:
  struct Sopra {
    Nodo cella;
    Nodo destro; // still to walk
  };

  // The level of `v`, below its ancestors on the stack.
  std::size_t livello() const { return quanti + 1; }

  // From `u`, one level below the top of the stack, down to the first cell in
  // post-order.
  void scendi(Nodo u) {
    v = u;
    while (livello() < livelloDeiSottoalberi) {
      const Nodo sinistro = T.figlioSinistro(v);
      const Nodo destro = T.figlioDestro(v);
      if (sinistro == nullptr && destro == nullptr) {
        return;
      }
      if (sinistro != nullptr && destro != nullptr) {
        precarica(destro);
      }
      assert(quanti < sopra.size() && "one ancestor a level above the subtrees");
      sopra[quanti++] = {v, sinistro != nullptr ? destro : nullptr};
      v = sinistro != nullptr ? sinistro : destro;
    }
  }

  const Dirama& T;
  Nodo v = nullptr;
  bool fatta = false;
  std::array<Sopra, livelloDeiSottoalberi> sopra{};
  std::size_t quanti = 0;
};

// A part of the visit's text: the labels of a walk, or of the top of the tree
// before its subtree, and the part after it in the visit's order.
struct Parte {
  Testo testo;
  std::uint32_t seguente;
  bool fatta; // all its labels are in
};
constexpr std::uint32_t nessunaParte = std::numeric_limits<std::uint32_t>::max();

// What a walk hands to another: in pre-order, the oldest right subtree on its stack,
// which it would walk last; in post-order, from the ancestor nearest its root that
// still has a right subtree to walk, that subtree, then the labels of that ancestor
// and of the ancestors above it up to the walk's root, which it would write last. The
// walk then ends at that ancestor's left child. False when the walk has nothing to
// hand, or has dropped entries of its stack, so that its climb back would not know
// what it handed.
struct Divisione {
  Nodo sottoalbero;
  Nodo nuovaRadice;
  std::size_t tolte; // entries taken off the bottom of the stack
};

bool divisibileInPreordine(const Camminata& c, const Dirama& T, Divisione& d) {
  if (c.destri.vuota() || c.destri.haPerso()) {
    return false;
  }
  d.sottoalbero = c.destri.dalFondo(0);
  d.nuovaRadice = T.figlioSinistro(T.binPadre(d.sottoalbero));
  d.tolte = 1;
  return true;
}

bool divisibileInPostordine(const Camminata& c, const Dirama& /*T*/, Divisione& d) {
  if (c.sopra.haPerso()) {
    return false;
  }
  for (std::size_t i = 0; i < c.sopra.quante(); ++i) {
    const Antenato& a = c.sopra.dalFondo(i);
    if (a.daSinistra && a.destro != nullptr) {
      d.sottoalbero = a.destro;
      d.nuovaRadice = i + 1 < c.sopra.quante() ? c.sopra.dalFondo(i + 1).cella : c.v;
      d.tolte = i + 1;
      return true;
    }
  }
  return false;
}

// Writes the pieces of `cima` in order, walking the subtrees in turns with `passo`.
// A walk's labels start with those of the top that come before its subtree; the
// parts go out in the visit's order, from `testa` on. A walk with free turns left
// is split with `divisibile`: the walk given what it hands goes in the order right
// after it, so the visit's order holds and no walk runs alone for long.
template <class Cima, class Passo, class Divisibile> class Turni {
public:
  // Takes the visit's memory: std::bad_alloc, before anything is written, when
  // there is none.
  Turni(Cima cima, const Dirama& T, bool scende, Passo passo, Divisibile divisibile,
        std::size_t pezzi)
      : deposito(std::make_unique<Deposito>(pezzi)), parti(std::make_unique<Parti>()),
        camminate(std::make_unique<Camminate>()),
        uscita(std::make_unique<ScritturaEtichette>(std::cout)), cima(std::move(cima)), T(T),
        scende(scende), passo(passo), divisibile(divisibile) {
    for (std::size_t p = 0; p < quanteParti; ++p) {
      (*parti)[p].seguente = p + 1 < quanteParti ? static_cast<std::uint32_t>(p + 1) : nessunaParte;
    }
    camminataDi.fill(nessunaCamminata);
  }

  void visita() {
    while (testa != nessunaParte || !cima.finita()) {
      while (quanteAttive < camminatori - perIlPrimo && !cima.finita() &&
             partiLibere != nessunaParte && (testa == nessunaParte || !deposito->vuoto())) {
        avvia();
      }
      dividi();
      giro();
      consegna();
    }
    uscita->svuota();
  }

private:
  static constexpr std::size_t quanteParti = 8192;
  using Parti = std::array<Parte, quanteParti>;
  using Camminate = std::array<Camminata, camminatori>;

  // A part from the free ones, after `dopo` in the order (at the end when none).
  std::uint32_t nuovaParte(std::uint32_t dopo) {
    const std::uint32_t nuova = partiLibere;
    Parte& p = (*parti)[nuova];
    partiLibere = p.seguente;
    p.testo.inizia();
    p.fatta = false;
    if (dopo == nessunaParte) {
      p.seguente = nessunaParte;
      (coda == nessunaParte ? testa : (*parti)[coda].seguente) = nuova;
      coda = nuova;
    } else {
      p.seguente = (*parti)[dopo].seguente;
      (*parti)[dopo].seguente = nuova;
      coda = coda == dopo ? nuova : coda;
    }
    return nuova;
  }

  // A walk of the subtree at `radice`, its labels in `parte`.
  void cammina(std::uint32_t parte, Nodo radice, bool scendendo) {
    const std::size_t indice = libere[quanteAttive++];
    Camminata& c = (*camminate)[indice];
    camminataDi[parte] = static_cast<std::uint8_t>(indice);
    c.parte = parte;
    c.testo = &(*parti)[parte].testo;
    c.radice = c.v = radice;
    c.fatta = false;
    c.scende = scendendo;
    c.destri.svuota();
    c.sopra.svuota();
    precarica(c.v);
  }

  // A part at the end takes the labels up to the next subtree, as many as the store
  // has room for, and that subtree.
  void avvia() {
    const std::uint32_t parte = nuovaParte(nessunaParte);
    Testo& testo = (*parti)[parte].testo;
    for (; !cima.finita() && !cima.pezzo().sottoalbero && testo.haPosto(*deposito); cima.avanza()) {
      testo.scrivi(T.leggiNodo(cima.pezzo().cella));
    }
    // Out of labels or out of room for them: then the next part goes on with them.
    (*parti)[parte].fatta = cima.finita() || !cima.pezzo().sottoalbero;
    if (!(*parti)[parte].fatta) {
      cammina(parte, cima.pezzo().cella, scende);
      cima.avanza();
    }
  }

  // Gives the free turns to walks that others split off: the first part's walk
  // first, as the visit waits on it, then the others.
  void dividi() {
    if (testa != nessunaParte && camminataDi[testa] != nessunaCamminata) {
      Camminata& prima = (*camminate)[camminataDi[testa]];
      while (quanteAttive < camminatori && dividiUna(prima)) {
      }
    }
    for (std::size_t i = 0; i < quanteAttive && quanteAttive < camminatori - perIlPrimo; ++i) {
      Camminata& c = (*camminate)[libere[i]];
      while (quanteAttive < camminatori - perIlPrimo && dividiUna(c)) {
      }
    }
  }

  // Splits `c`, when it can be and there is room; whether it did.
  bool dividiUna(Camminata& c) {
    Divisione d{};
    // Two parts free, for what the walk would write last in post-order.
    if (partiLibere == nessunaParte || (*parti)[partiLibere].seguente == nessunaParte ||
        !divisibile(c, T, d)) {
      return false;
    }
    if (!scende) {
      c.destri.togliDalFondo(d.tolte);
      c.radice = d.nuovaRadice;
      cammina(nuovaParte(c.parte), d.sottoalbero, false);
      return true;
    }
    if (deposito->vuoto()) {
      return false;
    }
    const std::uint32_t sottoalbero = nuovaParte(c.parte);
    const std::uint32_t sopra = nuovaParte(sottoalbero);
    Testo& etichette = (*parti)[sopra].testo;
    for (std::size_t k = d.tolte; k-- > 0;) {
      etichette.haPosto(*deposito); // one piece holds a stack's labels
      etichette.scrivi(c.sopra.dalFondo(k).etichetta);
    }
    (*parti)[sopra].fatta = true;
    c.sopra.togliDalFondo(d.tolte);
    c.radice = d.nuovaRadice;
    cammina(sottoalbero, d.sottoalbero, true);
    return true;
  }

  // One step of every walk that has room for a label: the first part's always has,
  // as it sends its labels out to make it.
  void giro() {
    for (std::size_t i = 0; i < quanteAttive;) {
      Camminata& c = (*camminate)[libere[i]];
      const bool primo = c.parte == testa;
      if (!c.testo->haPosto(*deposito, primo)) {
        if (!primo) {
          ++i;
          continue; // waits for pieces to come back
        }
        c.testo->svuota(*deposito, *uscita);
        c.testo->haPosto(*deposito, primo);
      }
      passo(c, T);
      if (c.fatta) {
        (*parti)[c.parte].fatta = true;
        camminataDi[c.parte] = nessunaCamminata;
        std::swap(libere[i], libere[--quanteAttive]);
      } else {
        ++i;
      }
    }
  }

  // The parts done at the front go out, and are free again.
  void consegna() {
    while (testa != nessunaParte && (*parti)[testa].fatta) {
      Parte& p = (*parti)[testa];
      p.testo.svuota(*deposito, *uscita);
      const std::uint32_t seguente = p.seguente;
      p.seguente = partiLibere;
      partiLibere = testa;
      coda = coda == testa ? nessunaParte : coda;
      testa = seguente;
    }
  }

  std::unique_ptr<Deposito> deposito;
  std::unique_ptr<Parti> parti; // each walk's part of the text, and the free parts
  std::unique_ptr<Camminate> camminate;
  std::unique_ptr<ScritturaEtichette> uscita;
  Cima cima;
  const Dirama& T;
  bool scende;
  Passo passo;
  Divisibile divisibile;
  // The walks in progress: the first `quanteAttive` of them, in no order; the rest free.
  std::array<std::size_t, camminatori> libere = [] {
    std::array<std::size_t, camminatori> tutte{};
    for (std::size_t i = 0; i < camminatori; ++i) {
      tutte[i] = i;
    }
    return tutte;
  }();
  std::size_t quanteAttive = 0;
  // The walk that writes each part, if any.
  static constexpr std::uint8_t nessunaCamminata = 0xFF;
  static_assert(camminatori < nessunaCamminata);
  std::unique_ptr<std::array<std::uint8_t, quanteParti>> camminateDelle =
      std::make_unique<std::array<std::uint8_t, quanteParti>>();
  std::array<std::uint8_t, quanteParti>& camminataDi = *camminateDelle;
  std::uint32_t testa = nessunaParte; // the first part not yet written out
  std::uint32_t coda = nessunaParte;  // the last part
  std::uint32_t partiLibere = 0;
};

} // namespace

void scriviInPreordine(Nodo u, const Dirama& T, std::size_t pezzi) {
  const auto passo = [](Camminata& c, const Dirama& D) { passoInPreordine(c, D); };
  Turni(CimaInPreordine(u, T), T, false, passo, divisibileInPreordine, pezzi).visita();
}

void scriviInPostordine(Nodo u, const Dirama& T, std::size_t pezzi) {
  const auto passo = [](Camminata& c, const Dirama& D) { passoInPostordine(c, D); };
  Turni(CimaInPostordine(u, T), T, true, passo, divisibileInPostordine, pezzi).visita();
}

} // namespace servizi

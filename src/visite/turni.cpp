//===- turni.cpp - The visits of a large tree, its subtrees walked in turns -===//

#include "visite/turni.h"

#include "comune/precarica.h"
#include "comune/scritturaetichette.h"
#include "visite/risalita.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>

namespace visite {
namespace {

using comune::precarica;

// The top of the tree comes from the plain walk, and the subtrees below it are
// walked up to `camminatori` at a time, one cell of each in turn. In a tree larger
// than the caches every new cell of a lone walk is a miss that waits for the one
// before; taking turns, each walk asks for its next cell and lets the others go on
// while it arrives, so that many misses are in flight at once. A walk keeps the
// labels it meets, not yet written out, in pieces from a store of the visit's own,
// and the labels go out in the visit's order: the first walk's as its pieces fill,
// the others' once every walk before them is done. Walks that would be left to run
// alone, as the first one in a large subtree or the last ones, hand part of their
// work to free turns (see `Divisione`), so that the turns stay full to the end.
// Writing a label's digits waits for nothing, and is done for a piece at a time as
// it goes out, so the walks' turns are short. A walk that finds the store empty
// waits for pieces to come back, but the first walk never waits: it sends its own
// pieces out and takes them again. The store and the walks' state are taken from
// the free store before the visit writes its first label, so that a visit without
// memory writes nothing, and nothing large sits on the stack or in static storage;
// pages of the store are touched only as pieces are first used.
constexpr std::size_t camminatori = 64;
// Turns kept for what the first part's walk hands on: the visit waits on it.
constexpr std::size_t perIlPrimo = 16;
constexpr std::size_t etichettePerPezzo = 128;
constexpr std::uint32_t nessunPezzo = std::numeric_limits<std::uint32_t>::max();

// The pieces of labels: each chain of them is one walk's, in order, linked by
// `seguente`; the others are free, linked the same way from `libero`.
class PezziInAttesa {
public:
  explicit PezziInAttesa(std::size_t pezzi)
      // NOLINTNEXTLINE(*-avoid-c-arrays): of a size known at run time
      : etichette(std::make_unique_for_overwrite<tipoelem[]>(pezzi * etichettePerPezzo)),
        // NOLINTNEXTLINE(*-avoid-c-arrays)
        seguenti(std::make_unique_for_overwrite<std::uint32_t[]>(pezzi)), liberi(pezzi) {
    assert(pezzi >= 2 && "a piece for the first part's walk, and one for the others");
    for (std::size_t p = 0; p < pezzi; ++p) {
      seguenti[p] = p + 1 < pezzi ? static_cast<std::uint32_t>(p + 1) : nessunPezzo;
    }
  }
  // Whether the pieces left are only the one always kept for the first part's walk,
  // which may have none when it becomes the first: none for the others.
  bool soloIlRiservato() const { return liberi <= 1; }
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
class EtichetteInAttesa {
public:
  void inizia() { primo = ultimo = nessunPezzo, libero = fine = nullptr; }
  // Whether a label can be kept, taking a piece from the store when needed: the
  // piece kept for the first part only when `delPrimo`.
  bool haPosto(PezziInAttesa& deposito, bool delPrimo = false) {
    if (libero != fine) {
      return true;
    }
    if (delPrimo ? deposito.esaurito() : deposito.soloIlRiservato()) {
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
  void svuota(PezziInAttesa& deposito, comune::ScritturaEtichette& uscita) {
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
  // Set by `inizia`, which a part's first use calls: left unset, the parts' memory
  // is untouched until then.
  std::uint32_t primo;
  std::uint32_t ultimo;
  tipoelem* libero;
  tipoelem* fine;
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
    voci[posti - 1] = T{}; // what togliSe reads, and drops, on an empty stack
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
  // The bytes its counts take, before its entries.
  static constexpr std::size_t byteDeiConteggi() { return offsetof(Pila, voci); }

private:
  // The counts first, beside the walk's other fields that every step reads.
  // Set by `svuota`, which a walk's start calls; the entries are written before they
  // are read: a stack's memory is touched only as deep as it is used.
  std::size_t alto;
  std::size_t basso;
  bool perso; // entries dropped for room
  std::array<T, posti> voci;
};

// A walk of the subtree at `radice`, one new cell at a time. The cells it will come
// back to are kept on its stacks, so that it reads no cell twice: with many walks
// taking turns, a cell walked a while ago is no longer in cache. Each walk starts a
// cache line, its fields and the counts of its first stack filling it.
// Its fields are set when it starts.
struct alignas(64) Camminata {
  EtichetteInAttesa* testo; // of its part of the visit's text
  std::uint32_t parte;
  Nodo radice;
  Nodo v;
  bool scende; // in post-order: `v` is still to descend from, not yet written
  bool fatta;
  Pila<Nodo> destri;    // pre-order: the right subtrees still to walk
  Pila<Antenato> sopra; // post-order: the path from the root
};
static_assert(offsetof(Camminata, destri) + Pila<Nodo>::byteDeiConteggi() <= 64,
              "a walk's fields and its first stack's counts share its first cache line");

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

// A part of the visit's text: the labels of a walk, or of the top of the tree
// before its subtree, and the part after it in the visit's order.
struct Parte {
  EtichetteInAttesa testo;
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

// The order's own steps and splits.
template <Ordine ordine> struct Regole;
template <> struct Regole<Ordine::preordine> {
  static void passo(Camminata& c, const Dirama& T) { passoInPreordine(c, T); }
  static bool divisibile(const Camminata& c, const Dirama& T, Divisione& d) {
    return divisibileInPreordine(c, T, d);
  }
};
template <> struct Regole<Ordine::postordine> {
  static void passo(Camminata& c, const Dirama& T) { passoInPostordine(c, T); }
  static bool divisibile(const Camminata& c, const Dirama& T, Divisione& d) {
    return divisibileInPostordine(c, T, d);
  }
};

} // namespace

// The labels and subtrees of the top, in the visit's order: a part takes the labels
// up to the next subtree, and that subtree's walk writes on after them. Walks start
// while there are turns for them; a subtree that finds none waits for the turns
// that free one. A walk with free turns left is split with `divisibile`: the walk
// given what it hands goes in the order right after it, so the visit's order holds
// and no walk runs alone for long. The parts done at the front go out in order.
template <Ordine ordine> class Turni<ordine>::Motore {
public:
  Motore(const Dirama& T, std::ostream& flusso, std::size_t pezzi)
      : deposito(std::make_unique<PezziInAttesa>(pezzi)),
        parti(std::make_unique_for_overwrite<Parti>()),
        camminate(std::make_unique_for_overwrite<Camminate>()),
        camminataDi(std::make_unique<std::array<std::uint8_t, quanteParti>>()),
        uscita(std::make_unique<comune::ScritturaEtichette>(flusso)), T(T) {
    camminataDi->fill(nessunaCamminata);
  }

  void etichetta(tipoelem etichetta) {
    for (;;) {
      if (cima == nessunaParte) {
        if (partiLibere() == 0) {
          turno();
          continue;
        }
        cima = nuovaParte(nessunaParte);
      }
      EtichetteInAttesa& testo = (*parti)[cima].testo;
      const bool prima = cima == testa;
      if (testo.haPosto(*deposito, prima)) {
        testo.scrivi(etichetta);
        return;
      }
      if (prima) {
        testo.svuota(*deposito, *uscita); // the first part's labels go out to make room
      } else {
        turno(); // pieces come back as the walks before it are done
      }
    }
  }

  void sottoalbero(Nodo radice) {
    while (quanteAttive >= camminatori - perIlPrimo || partiLibere() == 0 ||
           (testa != nessunaParte && deposito->soloIlRiservato())) {
      if (cima != nessunaParte && cima == testa) {
        (*parti)[cima].testo.svuota(*deposito, *uscita); // its pieces, for the walk
      }
      turno();
    }
    // The top's labels before it, if any, and then the subtree's, in one part.
    const std::uint32_t parte = cima != nessunaParte ? cima : nuovaParte(nessunaParte);
    cima = nessunaParte;
    cammina(parte, radice, postordine);
  }

  void finisci() {
    if (cima != nessunaParte) {
      (*parti)[cima].fatta = true;
      cima = nessunaParte;
    }
    while (testa != nessunaParte) {
      turno();
    }
    uscita->svuota();
  }

private:
  static constexpr bool postordine = ordine == Ordine::postordine;
  static constexpr std::size_t quanteParti = 8192;
  using Parti = std::array<Parte, quanteParti>;
  using Camminate = std::array<Camminata, camminatori>;
  static constexpr std::uint8_t nessunaCamminata = 0xFF;
  static_assert(camminatori < nessunaCamminata);

  // The parts free: given back, or never used yet, whose memory is then untouched.
  std::size_t partiLibere() const { return rese + (quanteParti - maiUsate); }

  // A part from the free ones, after `dopo` in the order (at the end when none).
  std::uint32_t nuovaParte(std::uint32_t dopo) {
    std::uint32_t nuova = primaResa;
    if (rese > 0) {
      primaResa = (*parti)[nuova].seguente;
      --rese;
    } else {
      nuova = static_cast<std::uint32_t>(maiUsate++);
    }
    Parte& p = (*parti)[nuova];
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
    const std::size_t indice = elenco[quanteAttive++];
    Camminata& c = (*camminate)[indice];
    (*camminataDi)[parte] = static_cast<std::uint8_t>(indice);
    c.parte = parte;
    c.testo = &(*parti)[parte].testo;
    c.radice = c.v = radice;
    c.fatta = false;
    c.scende = scendendo;
    c.destri.svuota();
    c.sopra.svuota();
    precarica(c.v);
  }

  // The walks split where they can, a step of each, the parts done sent out.
  void turno() {
    dividi();
    giro();
    consegna();
  }

  // Gives the free turns to walks that others split off: the first part's walk
  // first, as the visit waits on it, then the others.
  void dividi() {
    if (testa != nessunaParte && (*camminataDi)[testa] != nessunaCamminata) {
      Camminata& prima = (*camminate)[(*camminataDi)[testa]];
      while (quanteAttive < camminatori && dividiUna(prima)) {
      }
    }
    for (std::size_t i = 0; i < quanteAttive && quanteAttive < camminatori - perIlPrimo; ++i) {
      Camminata& c = (*camminate)[elenco[i]];
      while (quanteAttive < camminatori - perIlPrimo && dividiUna(c)) {
      }
    }
  }

  // Splits `c`, when it can be and there is room; whether it did.
  bool dividiUna(Camminata& c) {
    Divisione d{};
    // Two parts free, for what the walk would write last in post-order.
    if (partiLibere() < 2 || !Regole<ordine>::divisibile(c, T, d)) {
      return false;
    }
    if constexpr (!postordine) {
      c.destri.togliDalFondo(d.tolte);
      c.radice = d.nuovaRadice;
      cammina(nuovaParte(c.parte), d.sottoalbero, false);
      return true;
    } else {
      if (deposito->soloIlRiservato()) {
        return false;
      }
      const std::uint32_t sottoalbero = nuovaParte(c.parte);
      const std::uint32_t sopra = nuovaParte(sottoalbero);
      EtichetteInAttesa& etichette = (*parti)[sopra].testo;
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
  }

  // One step of every walk that has room for a label: the first part's always has,
  // as it sends its labels out to make it.
  void giro() {
    for (std::size_t i = 0; i < quanteAttive;) {
      Camminata& c = (*camminate)[elenco[i]];
      const bool primo = c.parte == testa;
      if (!c.testo->haPosto(*deposito, primo)) {
        if (!primo) {
          ++i;
          continue; // waits for pieces to come back
        }
        c.testo->svuota(*deposito, *uscita);
        c.testo->haPosto(*deposito, primo);
      }
      Regole<ordine>::passo(c, T);
      if (c.fatta) {
        (*parti)[c.parte].fatta = true;
        (*camminataDi)[c.parte] = nessunaCamminata;
        std::swap(elenco[i], elenco[--quanteAttive]);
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
      p.seguente = primaResa;
      primaResa = testa;
      ++rese;
      coda = coda == testa ? nessunaParte : coda;
      testa = seguente;
    }
  }

  std::unique_ptr<PezziInAttesa> deposito;
  std::unique_ptr<Parti> parti; // each walk's part of the text, and the free parts
  std::unique_ptr<Camminate> camminate;
  // The walk that writes each part, if any.
  std::unique_ptr<std::array<std::uint8_t, quanteParti>> camminataDi;
  std::unique_ptr<comune::ScritturaEtichette> uscita;
  const Dirama& T;
  // The walks' indices: the first `quanteAttive` of them in progress, in no order;
  // the rest free.
  std::array<std::size_t, camminatori> elenco = [] {
    std::array<std::size_t, camminatori> tutte{};
    for (std::size_t i = 0; i < camminatori; ++i) {
      tutte[i] = i;
    }
    return tutte;
  }();
  std::size_t quanteAttive = 0;
  std::uint32_t testa = nessunaParte; // the first part not yet written out
  std::uint32_t coda = nessunaParte;  // the last part
  std::uint32_t cima = nessunaParte;  // the last part, while the top's labels go in it
  // The parts given back, linked by `seguente` from `primaResa`; those from
  // `maiUsate` on were never used.
  std::uint32_t primaResa = nessunaParte;
  std::size_t rese = 0;
  std::size_t maiUsate = 0;
};

template <Ordine ordine>
Turni<ordine>::Turni(const Dirama& T, std::ostream& uscita, std::size_t pezzi)
    : motore(std::make_unique<Motore>(T, uscita, pezzi)) {}

template <Ordine ordine> Turni<ordine>::~Turni() = default;

template <Ordine ordine> void Turni<ordine>::etichetta(tipoelem etichetta) {
  motore->etichetta(etichetta);
}

template <Ordine ordine> void Turni<ordine>::sottoalbero(Nodo radice) {
  if (radice != nullptr) {
    motore->sottoalbero(radice);
  }
}

template <Ordine ordine> void Turni<ordine>::finisci() { motore->finisci(); }

template class Turni<Ordine::preordine>;
template class Turni<Ordine::postordine>;

} // namespace visite

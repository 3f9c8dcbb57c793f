//===- serviziodirama.cpp - Ordered insertion and the two visits ----------===//

#include "serviziodirama.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <utility>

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
// The longest label, "-2147483648", and its separator: all that writing one touches.
constexpr std::size_t spazioPerEtichetta = 12;

// The pairs of decimal digits, "00" to "99".
constexpr std::array<char, 200> coppie = [] {
  std::array<char, 200> tabella{};
  for (std::size_t i = 0; i < 100; ++i) {
    tabella[2 * i] = static_cast<char>('0' + i / 10);
    tabella[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return tabella;
}();
constexpr std::array<std::uint32_t, 10> potenze{1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};

// Writes `etichetta` and a space at `p` with the same work for any value: all ten
// digits a pair at a time, then the significant ones moved into place. A branch per
// digit would be a coin toss on labels of mixed widths. Touches at most 12 bytes.
char* scriviEtichetta(char* p, tipoelem etichetta) {
  const bool negativa = etichetta < 0;
  *p = '-';
  p += static_cast<int>(negativa);
  const auto segnata = static_cast<std::uint32_t>(etichetta);
  const std::uint32_t modulo = negativa ? 0U - segnata : segnata;
  // The digits of `modulo`, from the count of its bits: 1233/4096 is about log10(2).
  const auto stima = static_cast<std::size_t>(std::bit_width(modulo | 1U)) * 1233U >> 12U;
  const std::size_t cifre = stima + static_cast<std::size_t>((modulo | 1U) >= potenze[stima]);
  // Ten digits, then room for the copy of the significant ones to read past them.
  std::array<char, 20> tutte{};
  const std::uint32_t alto = modulo / 100000000U;
  const std::uint32_t basso = modulo % 100000000U;
  for (const auto& [posto, coppia] :
       {std::pair{0, alto}, std::pair{2, basso / 1000000U}, std::pair{4, basso / 10000U % 100U},
        std::pair{6, basso / 100U % 100U}, std::pair{8, basso % 100U}}) {
    std::memcpy(tutte.data() + posto, coppie.data() + 2 * static_cast<std::size_t>(coppia), 2);
  }
  std::memcpy(p, tutte.data() + (10 - cifre), 10);
  p += cifre;
  *p = ' ';
  return p + 1;
}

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
  T& cima() { return voci[(alto - 1) % capienza]; }
  T togli() { return voci[--alto % capienza]; }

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
    for (;;) {
      if (v == c.radice) {
        c.fatta = true;
        return;
      }
      const Nodo padre = T.binPadre(v);
      if (T.figlioSinistro(padre) == v && !T.destroVuoto(padre)) {
        c.v = T.figlioDestro(padre);
        break;
      }
      v = padre;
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
  const Nodo padre = T.binPadre(v);
  if (T.figlioSinistro(padre) == v && !T.destroVuoto(padre)) {
    c.v = T.figlioDestro(padre);
    c.scende = true;
    precarica(c.v);
    return;
  }
  c.testo.scrivi(T.leggiNodo(padre));
  c.v = padre;
}

// What the top walk hands to the walks: a label to write, or a subtree to walk.
struct Pezzo {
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
  Pezzo pezzo() const { return {v, livello == livelloDeiSottoalberi}; }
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
    for (; v != radice; v = T.binPadre(v), --livello) {
      const Nodo padre = T.binPadre(v);
      if (T.figlioSinistro(padre) == v && !T.destroVuoto(padre)) {
        v = T.figlioDestro(padre);
        return;
      }
    }
    fatta = true;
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
  Pezzo pezzo() const { return {v, livello == livelloDeiSottoalberi}; }
  void avanza() {
    if (v == radice) {
      fatta = true;
      return;
    }
    const Nodo padre = T.binPadre(v);
    if (T.figlioSinistro(padre) == v && !T.destroVuoto(padre)) {
      scendi(T.figlioDestro(padre));
    } else {
      v = padre;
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
      : testi(std::make_unique_for_overwrite<char[]>(inAttesa * bytePerCamminata)),
        camminate(std::make_unique<Camminata[]>(inAttesa)), cima(cima), T(T), scende(scende),
        passo(passo) {}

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
    Camminata& c = camminate[posto];
    c.testo.inizia(testi.get() + posto * bytePerCamminata);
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
      Camminata& c = camminate[attive[i]];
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
    for (; inCorso > 0 && camminate[primo].fatta; --inCorso) {
      camminate[primo].testo.svuota();
      primo = (primo + 1) % inAttesa;
    }
  }

  std::unique_ptr<char[]> testi;          // `inAttesa` buffers of `bytePerCamminata`
  std::unique_ptr<Camminata[]> camminate; // `inAttesa` walks, a buffer each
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

void previsita(Nodo u, Dirama T) {
  if (T.binalberoVuoto()) {
    return;
  }
  const auto passo = [](Camminata& c, const Dirama& D) { passoInPreordine(c, D); };
  Turni(CimaInPreordine(u, T), T, false, passo).visita();
}

void postvisita(Nodo u, Dirama T) {
  if (T.binalberoVuoto()) {
    return;
  }
  const auto passo = [](Camminata& c, const Dirama& D) { passoInPostordine(c, D); };
  Turni(CimaInPostordine(u, T), T, true, passo).visita();
}

void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T) {
  if (T.binalberoVuoto()) {
    T.insRadice();
    T.scriviNodo(a, T.binRadice());
    return;
  }
  // The descent of the recursive definition, one level per turn. The steps to each
  // side run in a loop of their own, with one test besides their compare, so that a
  // chain, all on one side, costs one compare and one branch a level.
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
      return; // already present
    }
  }
}

std::size_t preparaPercorsi(std::span<const tipoelem> valori, const Dirama& T,
                            std::size_t profonditaMassima) {
  if (T.binalberoVuoto()) {
    return 0;
  }
  // The paths still going, kept packed at the front: each value with the next cell
  // on its path, whose fetch is already under way. A round then costs, per path,
  // one label compare on the cell fetched in the round before and one child load
  // from the same line, and ends at the last live path.
  std::array<tipoelem, massimoPercorsi> cercati{};
  std::array<Nodo, massimoPercorsi> prossime{};
  std::size_t inCorso = std::min(valori.size(), massimoPercorsi);
  std::copy_n(valori.begin(), inCorso, cercati.begin());
  prossime.fill(T.binRadice());

  std::size_t livelli = 0;
  for (std::size_t livello = 0; livello < profonditaMassima && inCorso > 0; ++livello) {
    livelli += inCorso;
    std::size_t restano = 0;
    for (std::size_t i = 0; i < inCorso; ++i) {
      const tipoelem a = cercati[i];
      // The path is kept without a branch either.
      const Nodo figlio = passoVerso(a, prossime[i], T);
      precarica(figlio); // a hint: null asks for nothing harmful
      cercati[restano] = a;
      prossime[restano] = figlio;
      restano += figlio != nullptr ? 1 : 0;
    }
    inCorso = restano;
  }
  return livelli;
}

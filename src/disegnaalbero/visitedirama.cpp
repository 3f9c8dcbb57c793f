//===- visitedirama.cpp - The visits of a tree that albero does not write --===//

#include "disegnaalbero/visitedirama.h"

#include "comune/precarica.h"
#include "comune/scritturaetichette.h"

#include <cassert>
#include <cstddef>
#include <memory>

namespace disegnaalbero {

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
  comune::ScritturaEtichette etichette(uscita);
  for (Nodo u = piuASinistra(T, T.binRadice()); u != nullptr; u = successivo(T, u)) {
    etichette.scrivi(T.leggiNodo(u));
  }
  etichette.svuota();
}

namespace {

// The cells of a level asked for ahead of their turn, so that many are on their way
// at once.
constexpr std::ptrdiff_t davanti = 32;

// Writes the level [da, a) front to back, and puts its children from `fine`
// inwards, so that read back they come out left to right; where they begin.
Nodo* livelloInAvanti(const Dirama& T, Nodo* da, Nodo* a, Nodo* fine,
                      comune::ScritturaEtichette& etichette) {
  Nodo* prossimo = fine;
  for (Nodo* u = da; u != a; ++u) {
    if (a - u > davanti) {
      comune::precarica(u[davanti]);
    }
    etichette.scrivi(T.leggiNodo(*u));
    for (const Nodo figlio : {T.figlioSinistro(*u), T.figlioDestro(*u)}) {
      if (figlio != nullptr) {
        assert(prossimo != a && "two levels hold more than the cells");
        *--prossimo = figlio;
      }
    }
  }
  return prossimo;
}

// The same for a level put from the back, read back to front: its children go from
// `inizio` on, left to right; where they end.
Nodo* livelloAllIndietro(const Dirama& T, Nodo* da, Nodo* a, Nodo* inizio,
                         comune::ScritturaEtichette& etichette) {
  Nodo* prossimo = inizio;
  for (Nodo* u = a; u-- != da;) {
    if (u - da >= davanti) {
      comune::precarica(u[-davanti]);
    }
    etichette.scrivi(T.leggiNodo(*u));
    for (const Nodo figlio : {T.figlioSinistro(*u), T.figlioDestro(*u)}) {
      if (figlio != nullptr) {
        assert(prossimo != da && "two levels hold more than the cells");
        *prossimo++ = figlio;
      }
    }
  }
  return prossimo;
}

} // namespace

// Two neighbouring levels hold distinct cells, so they fit in one array of the
// tree's size together: one level is read from one end of it while the next is
// written from the other end inwards, and the next level, read back from that end,
// comes out left to right again. The cells of a level are known before they are
// read, so each is asked for some cells ahead.
void visitaPerLivelli(const Dirama& T, std::size_t celle, std::ostream& uscita) {
  if (T.binalberoVuoto()) {
    return;
  }
  assert(celle > 0 && "a tree with a root has a cell");
  // Of a size known at run time, and untouched until used.
  const auto attesa = std::make_unique_for_overwrite<Nodo[]>(celle); // NOLINT(*-avoid-c-arrays)
  comune::ScritturaEtichette etichette(uscita);
  Nodo* const inizio = attesa.get();
  Nodo* const fine = inizio + celle;
  // The level being read is [da, a), from the front when `avanti`, else from the back.
  Nodo* da = inizio;
  Nodo* a = inizio;
  *a++ = T.binRadice();
  for (bool avanti = true; da != a; avanti = !avanti) {
    if (avanti) {
      da = livelloInAvanti(T, da, a, fine, etichette);
      a = fine;
    } else {
      a = livelloAllIndietro(T, da, a, inizio, etichette);
      da = inizio;
    }
  }
  etichette.svuota();
}

} // namespace disegnaalbero

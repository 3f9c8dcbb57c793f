//===- serviziodirama.cpp - Ordered insertion and the two visits ----------===//

#include "serviziodirama.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iostream>

namespace {

// Formats labels into a large buffer and hands it to std::cout whole, so the
// stream's per-call cost is paid once per buffer rather than once per label. The
// buffer is static, so that a visit puts nothing large on the stack and allocates
// nothing; one visit writes at a time, as trees are used from one thread.
class ScrittoreEtichette {
public:
  ScrittoreEtichette() = default;
  ScrittoreEtichette(const ScrittoreEtichette&) = delete;
  ScrittoreEtichette& operator=(const ScrittoreEtichette&) = delete;
  ~ScrittoreEtichette() { svuota(); }

  void scrivi(tipoelem etichetta) {
    char* const fine = testo.data() + testo.size();
    if (fine - libero < spazioPerEtichetta) {
      svuota();
    }
    libero = std::to_chars(libero, fine, etichetta).ptr;
    *libero++ = ' ';
  }

private:
  void svuota() {
    std::cout.write(testo.data(), libero - testo.data());
    libero = testo.data();
  }

  // The longest label, "-2147483648", and its separator.
  static constexpr std::ptrdiff_t spazioPerEtichetta = 12;
  static inline std::array<char, std::size_t{1} << 16> testo;
  char* libero = testo.data();
};

// The first cell of `u`'s subtree in post-order: the end of the descent that
// prefers the left child.
Nodo primaInPostordine(Nodo u, const Dirama& T) {
  for (;;) {
    if (!T.sinistroVuoto(u)) {
      precarica(T.figlioDestro(u)); // wanted soon, as in percorriInPreordine
      u = T.figlioSinistro(u);
    } else if (!T.destroVuoto(u)) {
      u = T.figlioDestro(u);
    } else {
      return u;
    }
  }
}

// True when `v` is its parent's left child and that parent has a right subtree,
// which a visit climbing back from `v` enters next.
bool haFratelloDestro(Nodo v, Nodo padre, const Dirama& T) {
  return T.figlioSinistro(padre) == v && !T.destroVuoto(padre);
}

} // namespace

// Both visits walk the parent links instead of recursing, so their stack stays
// constant at any depth; they write the labels in the order of the recursive
// definitions: node, left subtree, right subtree; or left, right, node.

void previsita(Nodo u, Dirama T) {
  ScrittoreEtichette uscita;
  percorriInPreordine(u, T, [&](Nodo v, std::size_t /*livello*/) {
    uscita.scrivi(T.leggiNodo(v));
    return true;
  });
}

void postvisita(Nodo u, Dirama T) {
  if (T.binalberoVuoto()) {
    return;
  }
  ScrittoreEtichette uscita;
  for (Nodo v = primaInPostordine(u, T);;) {
    uscita.scrivi(T.leggiNodo(v));
    if (v == u) {
      return;
    }
    Nodo padre = T.binPadre(v);
    v = haFratelloDestro(v, padre, T) ? primaInPostordine(T.figlioDestro(padre), T) : padre;
  }
}

void inserimentOrdinato(tipoelem a, Nodo u, Dirama& T) {
  if (T.binalberoVuoto()) {
    T.insRadice();
    T.scriviNodo(a, T.binRadice());
    return;
  }
  // The descent of the recursive definition, one level per turn.
  for (;;) {
    const tipoelem etichetta = T.leggiNodo(u);
    if (a < etichetta) {
      if (T.sinistroVuoto(u)) {
        T.insFiglioSinistro(u);
        T.scriviNodo(a, T.figlioSinistro(u));
        return;
      }
      u = T.figlioSinistro(u);
    } else if (a > etichetta) {
      if (T.destroVuoto(u)) {
        T.insFiglioDestro(u);
        T.scriviNodo(a, T.figlioDestro(u));
        return;
      }
      u = T.figlioDestro(u);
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
      const Nodo u = prossime[i];
      const tipoelem a = cercati[i];
      const tipoelem etichetta = T.leggiNodo(u);
      const Nodo figlio = a < etichetta   ? T.figlioSinistro(u)
                          : a > etichetta ? T.figlioDestro(u)
                                          : nullptr;
      if (figlio != nullptr) {
        precarica(figlio);
        cercati[restano] = a;
        prossime[restano] = figlio;
        ++restano;
      }
    }
    inCorso = restano;
  }
  return livelli;
}

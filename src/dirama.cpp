//===- dirama.cpp - Allocation and release of the tree's cells ------------===//

#include "dirama.h"

#include "piattaforma.h"

#include <algorithm>
#include <cstddef>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(indirizzo, byte) ((void)(indirizzo), (void)(byte))
#define ASAN_UNPOISON_MEMORY_REGION(indirizzo, byte) ((void)(indirizzo), (void)(byte))
#endif

namespace {

// Where cells live: large blocks from the host, carved in order, so that a cell
// costs its own 32 bytes and cells made one after another lie together. Released
// cells wait on a list for reuse, most recent first. Blocks grow geometrically, so
// a small tree stays small; their untouched tails cost no resident memory. The
// blocks go back to the host when the program ends.
//
// Under AddressSanitizer, memory that holds no live cell is poisoned, so a use
// after release is caught as it would be with one allocation per cell.
class DepositoCelle {
public:
  constexpr DepositoCelle() = default;
  DepositoCelle(const DepositoCelle&) = delete;
  DepositoCelle& operator=(const DepositoCelle&) = delete;
  ~DepositoCelle() {
    while (ultimo != nullptr) {
      Blocco* precedente = ultimo->precedente;
      piattaforma::liberaBlocco(ultimo, ultimo->byte);
      ultimo = precedente;
    }
  }

  void* prendi() {
    if (libere != nullptr) {
      Libera* cella = libere;
      ASAN_UNPOISON_MEMORY_REGION(cella, sizeof(Cella));
      libere = cella->prossima;
      return cella;
    }
    if (prossima == fine) {
      nuovoBlocco();
    }
    void* cella = prossima;
    prossima += sizeof(Cella);
    ASAN_UNPOISON_MEMORY_REGION(cella, sizeof(Cella));
    return cella;
  }

  void rendi(void* cella) noexcept {
    libere = new (cella) Libera{libere};
    ASAN_POISON_MEMORY_REGION(cella, sizeof(Cella));
  }

private:
  struct Libera {
    Libera* prossima;
  };
  // The head of every block, in the place of its first cell.
  struct Blocco {
    Blocco* precedente;
    std::size_t byte;
  };
  static_assert(sizeof(Blocco) <= sizeof(Cella) && alignof(Blocco) <= alignof(Cella));

  static constexpr std::size_t primoBlocco = std::size_t{64} << 10U;
  static constexpr std::size_t bloccoMassimo = std::size_t{64} << 20U;

  void nuovoBlocco() {
    const std::size_t byte =
        ultimo == nullptr ? primoBlocco : std::min(2 * ultimo->byte, bloccoMassimo);
    void* memoria = piattaforma::riservaBlocco(byte);
    if (memoria == nullptr) {
      throw std::bad_alloc();
    }
    ultimo = new (memoria) Blocco{ultimo, byte};
    auto* inizio = static_cast<std::byte*>(memoria);
    prossima = inizio + sizeof(Cella);
    fine = inizio + byte - byte % sizeof(Cella);
    ASAN_POISON_MEMORY_REGION(prossima, static_cast<std::size_t>(fine - prossima));
  }

  Libera* libere = nullptr;
  Blocco* ultimo = nullptr;
  std::byte* prossima = nullptr;
  std::byte* fine = nullptr;
};

constinit DepositoCelle deposito;

} // namespace

void* Cella::operator new(std::size_t /*byte*/) { return deposito.prendi(); }

void Cella::operator delete(void* cella) noexcept { deposito.rendi(cella); }

Cella::~Cella() {
  // Trees may be chains as deep as the input is long, so the cells below are
  // released leaf by leaf, climbing back through the parent links instead of
  // recursing once per level. Each leaf is childless when deleted, so its own
  // destructor has nothing to do.
  Cella* u = this;
  for (;;) {
    while (u->sinistro != nullptr || u->destro != nullptr) {
      u = u->sinistro != nullptr ? u->sinistro : u->destro;
    }
    if (u == this) {
      return;
    }
    Cella* padre = u->genitore;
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

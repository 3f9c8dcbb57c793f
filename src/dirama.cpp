//===- dirama.cpp - Allocation and release of the tree's cells ------------===//

#include "dirama.h"

#include "piattaforma/piattaforma.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(indirizzo, byte) ((void)(indirizzo), (void)(byte))
#define ASAN_UNPOISON_MEMORY_REGION(indirizzo, byte) ((void)(indirizzo), (void)(byte))
#endif
// Decided by the build, which sees the header appear or go, not by __has_include,
// which an object compiled before valgrind was installed would not notice.
#ifdef ALBERO_MEMCHECK
#include <valgrind/memcheck.h>
#else
#define VALGRIND_MAKE_MEM_NOACCESS(indirizzo, byte) ((void)(indirizzo), (void)(byte))
#define VALGRIND_MAKE_MEM_DEFINED(indirizzo, byte) ((void)(indirizzo), (void)(byte))
#endif

namespace {

// Memory that holds no live cell is marked for AddressSanitizer and for valgrind's
// memcheck, so that either reports a use after release as it would with one
// allocation per cell. Without the tool, the marks cost nothing or a few
// instructions.
void segnaLibera(void* memoria, std::size_t byte) {
  ASAN_POISON_MEMORY_REGION(memoria, byte);
  VALGRIND_MAKE_MEM_NOACCESS(memoria, byte);
}

void segnaInUso(void* memoria, std::size_t byte) {
  ASAN_UNPOISON_MEMORY_REGION(memoria, byte);
  VALGRIND_MAKE_MEM_DEFINED(memoria, byte);
}

// Where cells live: large blocks from the host, carved in order, so that a cell
// costs its own 32 bytes and cells made one after another lie together. Released
// cells wait on a list for reuse, most recent first. Blocks grow geometrically, so
// a small tree stays small; their untouched tails cost no resident memory. When the
// host has no room for the next block, smaller ones are tried down to the first
// size, so that a limit on the address space is not reached early. The blocks go
// back to the host with the process: the store has no destructor, so that no
// static object destroyed at exit can find its cells unmapped.
class DepositoCelle {
public:
  constexpr DepositoCelle() = default;
  DepositoCelle(const DepositoCelle&) = delete;
  DepositoCelle& operator=(const DepositoCelle&) = delete;
  void* prendi() {
    if (libere != nullptr) {
      Libera* cella = libere;
      segnaInUso(cella, sizeof(Cella));
      libere = cella->prossima;
      return cella;
    }
    if (prossima == fine) {
      nuovoBlocco();
    }
    void* cella = prossima;
    prossima += sizeof(Cella);
    segnaInUso(cella, sizeof(Cella));
    return cella;
  }

  void rendi(void* cella) noexcept {
    if (fileInUso > 0 && rendiAllaFila(cella)) {
      return;
    }
    libere = new (cella) Libera{0, libere, segnoLibera};
    segnaLibera(cella, sizeof(Cella));
  }

  // Takes the run of cells [inizio, inizio + byte), `celle` of them live, whose
  // cells then go back to it, not to the list, and which goes back to the host with
  // the last of them: a program that makes and releases such trees again and again
  // takes no more memory each time. False, with nothing taken, when every slot is
  // in use: the run's cells then join the list as they are released.
  bool prendiFila(std::byte* inizio, std::size_t byte, std::size_t celle) noexcept {
    for (Fila& fila : file) {
      if (fila.celle == 0) {
        fila = {inizio, byte, celle};
        ++fileInUso;
        return true;
      }
    }
    return false;
  }

  // Whether `cella` waits on the list of released cells. Reads the cell's bytes:
  // under AddressSanitizer or memcheck, a released cell is reported right here.
  static bool rilasciata(const void* cella) {
    std::uintptr_t segno = 0;
    std::memcpy(&segno, static_cast<const std::byte*>(cella) + offsetof(Libera, segno),
                sizeof segno);
    return segno == segnoLibera;
  }

private:
  // A released cell. Its fields lie where a cell keeps its label, its left child
  // and its right child, all of which a new cell's constructor writes, so nothing of
  // the list survives into a live cell. A live cell's right child is null or the
  // address of a cell, never odd, so the odd mark tells a released cell for sure.
  struct Libera {
    tipoelem etichetta;
    Libera* prossima;
    std::uintptr_t segno;
  };
  static_assert(sizeof(Libera) <= sizeof(Cella) && alignof(Libera) <= alignof(Cella));
  static constexpr std::uintptr_t segnoLibera = 1;

  // The head of every block, in the place of its first cell.
  struct Blocco {
    Blocco* precedente;
    std::size_t byte;
  };
  static_assert(sizeof(Blocco) <= sizeof(Cella) && alignof(Blocco) <= alignof(Cella));

  static constexpr std::size_t primoBlocco = piattaforma::granuloBlocchi;
  static constexpr std::size_t bloccoMassimo = std::size_t{64} << 20U;

  void nuovoBlocco() {
    std::size_t byte = ultimo == nullptr ? primoBlocco : std::min(2 * ultimo->byte, bloccoMassimo);
    void* memoria = piattaforma::riservaBlocco(byte);
    while (memoria == nullptr && byte > primoBlocco) {
      byte /= 2;
      memoria = piattaforma::riservaBlocco(byte);
    }
    if (memoria == nullptr) {
      throw std::bad_alloc();
    }
    ultimo = new (memoria) Blocco{ultimo, byte};
    auto* inizio = static_cast<std::byte*>(memoria);
    prossima = inizio + sizeof(Cella);
    fine = inizio + byte - byte % sizeof(Cella);
    segnaLibera(prossima, static_cast<std::size_t>(fine - prossima));
  }

  // A run of cells taken with prendiFila; free while `celle` is 0.
  struct Fila {
    std::byte* inizio = nullptr;
    std::size_t byte = 0;
    std::size_t celle = 0; // of it, the live ones
  };

  // Whether `cella` lies in a run taken, which then takes it back; the released
  // cell is marked as one, so that Debug builds still tell a second release.
  bool rendiAllaFila(void* cella) noexcept {
    const auto dove = reinterpret_cast<std::uintptr_t>(cella);
    for (Fila& fila : file) {
      if (fila.celle > 0 && dove - reinterpret_cast<std::uintptr_t>(fila.inizio) < fila.byte) {
        new (cella) Libera{0, nullptr, segnoLibera};
        segnaLibera(cella, sizeof(Cella));
        if (--fila.celle == 0) {
          segnaInUso(fila.inizio, fila.byte); // the host may map the range again
          piattaforma::liberaBlocco(fila.inizio, fila.byte);
          --fileInUso;
        }
        return true;
      }
    }
    return false;
  }

  Libera* libere = nullptr;
  std::array<Fila, 16> file{};
  std::size_t fileInUso = 0;
  Blocco* ultimo = nullptr;
  std::byte* prossima = nullptr;
  std::byte* fine = nullptr;
};

constinit DepositoCelle deposito;

// A cell released twice, through two copies of a handle that share it, would
// corrupt the list of released cells; Debug builds stop at the second release.
void controllaViva([[maybe_unused]] const Cella* u) {
  assert(!DepositoCelle::rilasciata(u) && "a cell of the tree is released twice");
}

} // namespace

void* Cella::operator new(std::size_t /*byte*/) { return deposito.prendi(); }

void Cella::operator delete(void* cella) noexcept { deposito.rendi(cella); }

Cella::~Cella() {
  controllaViva(this);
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
    assert((padre->sinistro == u || padre->destro == u) && "a cell's parent links back to it");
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

FilaDiCelle::FilaDiCelle(std::size_t quanti) : quanti(quanti) {
  const std::size_t granulo = piattaforma::granuloBlocchi;
  if (quanti > (SIZE_MAX - granulo) / byteDiCella) {
    throw std::bad_alloc();
  }
  byte = (quanti * byteDiCella + granulo - 1) / granulo * granulo;
  if (byte > 0) {
    inizio = static_cast<std::byte*>(piattaforma::riservaBlocco(byte));
    if (inizio == nullptr) {
      throw std::bad_alloc();
    }
  }
}

FilaDiCelle::~FilaDiCelle() {
  if (!consegnata && inizio != nullptr) {
    piattaforma::liberaBlocco(inizio, byte);
  }
}

void FilaDiCelle::radice(Dirama& T, std::size_t k, std::size_t fatte) {
  assert(T.binalberoVuoto() && k < fatte && fatte <= quanti);
#ifndef NDEBUG
  for (std::size_t i = 0; i < fatte; ++i) {
    const Cella* u = cella(i);
    assert((i == k) == (u->genitore == nullptr) && "the root alone has no parent");
    assert((u->sinistro == nullptr || u->sinistro->genitore == u) &&
           (u->destro == nullptr || u->destro->genitore == u) &&
           "the children of a cell of the run name it as their parent");
  }
#endif
  T.albero = cella(k);
  consegnata = true;
  static_cast<void>(deposito.prendiFila(inizio, byte, fatte));
}

void FilaDiCelle::restituisci(std::size_t fatte) {
  assert(fatte <= quanti);
  piattaforma::rilasciaPagine(inizio + fatte * byteDiCella, (quanti - fatte) * byteDiCella);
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
  controllaViva(u);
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

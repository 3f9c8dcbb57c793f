//===- deposito.cpp - The store the tree's cells live in -------------------===//

#include "celle/deposito.h"

#include "piattaforma/piattaforma.h"

#include <algorithm>
#include <array>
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

namespace celle {
namespace {

void segnaLibera(void* memoria, std::size_t byte) {
  ASAN_POISON_MEMORY_REGION(memoria, byte);
  VALGRIND_MAKE_MEM_NOACCESS(memoria, byte);
}

void segnaInUso(void* memoria, std::size_t byte) {
  ASAN_UNPOISON_MEMORY_REGION(memoria, byte);
  VALGRIND_MAKE_MEM_DEFINED(memoria, byte);
}

// A released slot: the next on the list, and the odd mark where a live cell keeps a
// word that is never odd.
struct Libera {
  std::uintptr_t nulla;
  Libera* prossima;
  std::uintptr_t segno;
};
static_assert(sizeof(Libera) <= byteDiCella && offsetof(Libera, segno) == posizioneDelSegno);
constexpr std::uintptr_t segnoLibera = 1;

// The head of every block, in the place of its first slot.
struct Blocco {
  Blocco* precedente;
  std::size_t byte;
};
static_assert(sizeof(Blocco) <= byteDiCella);

// A run of slots taken with prendiFila; free while `vive` is 0.
struct Fila {
  std::byte* inizio = nullptr;
  std::size_t byte = 0;
  std::size_t vive = 0;
};

// When the host has no room for the next block, smaller ones are tried down to the
// first size, so that a limit on the address space is not reached early. The store
// has no destructor, so that no static object destroyed at exit can find its cells
// unmapped.
class Deposito {
public:
  constexpr Deposito() = default;
  Deposito(const Deposito&) = delete;
  Deposito& operator=(const Deposito&) = delete;

  void* prendi() {
    if (libere != nullptr) {
      Libera* cella = libere;
      segnaInUso(cella, byteDiCella);
      libere = cella->prossima;
      return cella;
    }
    if (prossima == fine) {
      nuovoBlocco();
    }
    void* cella = prossima;
    prossima += byteDiCella;
    segnaInUso(cella, byteDiCella);
    return cella;
  }

  void rendi(void* cella) noexcept {
    if (fileInUso > 0 && rendiAllaFila(cella)) {
      return;
    }
    libere = new (cella) Libera{0, libere, segnoLibera};
    segnaLibera(cella, byteDiCella);
  }

  bool prendiFila(std::byte* inizio, std::size_t byte, std::size_t vive) noexcept {
    for (Fila& fila : file) {
      if (fila.vive == 0) {
        fila = {inizio, byte, vive};
        ++fileInUso;
        return true;
      }
    }
    return false;
  }

private:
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
    prossima = inizio + byteDiCella;
    fine = inizio + byte - byte % byteDiCella;
    segnaLibera(prossima, static_cast<std::size_t>(fine - prossima));
  }

  // Whether `cella` lies in a run taken, which then takes it back; the released
  // slot is marked as one, so that Debug builds still tell a second release.
  bool rendiAllaFila(void* cella) noexcept {
    const auto dove = reinterpret_cast<std::uintptr_t>(cella);
    for (Fila& fila : file) {
      if (fila.vive > 0 && dove - reinterpret_cast<std::uintptr_t>(fila.inizio) < fila.byte) {
        new (cella) Libera{0, nullptr, segnoLibera};
        segnaLibera(cella, byteDiCella);
        if (--fila.vive == 0) {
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

constinit Deposito deposito;

} // namespace

void* prendi() { return deposito.prendi(); }

void rendi(void* cella) noexcept { deposito.rendi(cella); }

bool rilasciata(const void* cella) {
  std::uintptr_t segno = 0;
  std::memcpy(&segno, static_cast<const std::byte*>(cella) + posizioneDelSegno, sizeof segno);
  return segno == segnoLibera;
}

bool prendiFila(std::byte* inizio, std::size_t byte, std::size_t vive) noexcept {
  return deposito.prendiFila(inizio, byte, vive);
}

} // namespace celle

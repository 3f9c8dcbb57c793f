//===- guasti.cpp - Allocation failures on demand, preloaded into the program -===//
//
// The end-to-end tests preload this library (LD_PRELOAD) into the real program to
// make its allocations fail. It counts every call of operator new and every mmap
// that reaches the C library by name, as the tree's cell blocks do; the C library's
// own mappings do not. Set in the environment:
//   ALBERO_GUASTO_DA=k       the k-th allocation and all later ones fail, as when
//                            memory has run out for good;
//   ALBERO_MAPPA_MASSIMA=n   every mapping larger than n bytes fails;
//   ALBERO_MALLOC_NEGATO=1   every call of malloc fails, from the first, the C++
//                            runtime's own at start-up included: then not even a
//                            std::bad_alloc can be thrown (not in a sanitizer build,
//                            whose runtime must own malloc);
//   ALBERO_ECCEZIONI_NEGATE=1  no exception can be allocated, as when memory is so
//                            short that the runtime's reserve is gone too: a throw
//                            ends the program through std::terminate, as the C++
//                            runtime then does;
//   ALBERO_CONTEGGIO=file    the number of allocations is written to `file` at exit;
//   ALBERO_LETTURA_GUASTA=n  standard input fails (EIO) once n bytes have been read;
//   ALBERO_SCRITTURA_GUASTA=e  every write to standard output fails with errno e
//                            (28 ENOSPC, 9 EBADF, 32 EPIPE), and no signal is raised.
//
//===----------------------------------------------------------------------===//

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

unsigned long numero(const char* variabile) {
  const char* valore = std::getenv(variabile);
  return valore == nullptr ? 0 : std::strtoul(valore, nullptr, 10);
}

unsigned long allocazioni = 0;

// The faults are the program's own: the commands it starts, its pause, run without.
[[gnu::constructor]] void soloNelProgramma() { unsetenv("LD_PRELOAD"); }

// Counts one allocation and tells whether it must fail.
bool fallisce() {
  static const unsigned long da = numero("ALBERO_GUASTO_DA");
  ++allocazioni;
  return da != 0 && allocazioni >= da;
}

struct Resoconto {
  Resoconto() = default;
  Resoconto(const Resoconto&) = delete;
  Resoconto& operator=(const Resoconto&) = delete;
  ~Resoconto() {
    if (const char* file = std::getenv("ALBERO_CONTEGGIO")) {
      if (std::FILE* f = std::fopen(file, "w")) {
        std::fprintf(f, "%lu\n", allocazioni);
        std::fclose(f);
      }
    }
  }
} resoconto;

using Nuovo = void* (*)(std::size_t);

// An allocation that fails when its turn has come, or else the next operator new's.
void* nuovo(std::size_t byte, Nuovo vero) {
  if (fallisce()) {
    throw std::bad_alloc();
  }
  return vero(byte);
}

} // namespace

// The C++ library's nothrow forms of operator new call these two, and its operator
// delete frees with std::free; the program uses no aligned form. The memory comes
// from the next operator new of the same form, the sanitizers' when they are there,
// which their operator delete then knows.

void* operator new(std::size_t byte) {
  static const auto vero = reinterpret_cast<Nuovo>(dlsym(RTLD_NEXT, "_Znwm"));
  return nuovo(byte, vero);
}

void* operator new[](std::size_t byte) {
  static const auto vero = reinterpret_cast<Nuovo>(dlsym(RTLD_NEXT, "_Znam"));
  return nuovo(byte, vero);
}

#ifndef ALBERO_SANITIZE // their runtime must own malloc
// The C library's allocator under its own name, which this library leaves in place.
extern "C" void* __libc_malloc(std::size_t byte); // NOLINT(bugprone-reserved-identifier)

extern "C" void* malloc(std::size_t byte) {
  static const bool negato = numero("ALBERO_MALLOC_NEGATO") != 0;
  if (negato) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(byte);
}
#endif

extern "C" void* __cxa_allocate_exception(std::size_t byte) noexcept { // NOLINT
  using Alloca = void* (*)(std::size_t);
  static const auto vera = reinterpret_cast<Alloca>(dlsym(RTLD_NEXT, "__cxa_allocate_exception"));
  static const bool negate = numero("ALBERO_ECCEZIONI_NEGATE") != 0;
  if (negate) {
    std::terminate();
  }
  return vera(byte);
}

extern "C" void* mmap(void* indirizzo, std::size_t byte, int protezione, int opzioni, int fd,
                      off_t scarto) {
  using Mappa = void* (*)(void*, std::size_t, int, int, int, off_t);
  static const auto vera = reinterpret_cast<Mappa>(dlsym(RTLD_NEXT, "mmap"));
  static const unsigned long massima = numero("ALBERO_MAPPA_MASSIMA");
  if (fallisce() || (massima != 0 && byte > massima)) {
    errno = ENOMEM;
    return MAP_FAILED;
  }
  return vera(indirizzo, byte, protezione, opzioni, fd, scarto);
}

// Only the program's own calls on its standard input and output come here: the C
// library writes standard error through a name of its own.
extern "C" ssize_t read(int fd, void* dove, std::size_t byte) {
  using Leggi = ssize_t (*)(int, void*, std::size_t);
  static const auto vera = reinterpret_cast<Leggi>(dlsym(RTLD_NEXT, "read"));
  static const char* const guasta = std::getenv("ALBERO_LETTURA_GUASTA");
  static const unsigned long dopo = numero("ALBERO_LETTURA_GUASTA");
  static unsigned long letti = 0;
  if (fd == 0 && guasta != nullptr) {
    if (letti >= dopo) {
      errno = EIO;
      return -1;
    }
    byte = std::min<std::size_t>(byte, dopo - letti);
  }
  const ssize_t presi = vera(fd, dove, byte);
  if (fd == 0 && presi > 0) {
    letti += static_cast<unsigned long>(presi);
  }
  return presi;
}

extern "C" ssize_t write(int fd, const void* testo, std::size_t byte) {
  using Scrivi = ssize_t (*)(int, const void*, std::size_t);
  static const auto vera = reinterpret_cast<Scrivi>(dlsym(RTLD_NEXT, "write"));
  static const unsigned long guasto = numero("ALBERO_SCRITTURA_GUASTA");
  if (fd == 1 && guasto != 0) {
    errno = static_cast<int>(guasto);
    return -1;
  }
  return vera(fd, testo, byte);
}

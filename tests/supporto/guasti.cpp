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
//                            std::bad_alloc can be thrown;
//   ALBERO_ECCEZIONI_NEGATE=1  no exception can be allocated, as when memory is so
//                            short that the runtime's reserve is gone too: a throw
//                            ends the program through std::terminate, as the C++
//                            runtime then does;
//   ALBERO_CONTEGGIO=file    the number of allocations is written to `file` at exit.
//
//===----------------------------------------------------------------------===//

#include <dlfcn.h>
#include <sys/mman.h>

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

} // namespace

// The C++ library's nothrow forms of operator new call these two, and its operator
// delete frees with std::free; the program uses no aligned form.
void* operator new(std::size_t byte) {
  void* memoria = fallisce() ? nullptr : std::malloc(byte == 0 ? 1 : byte);
  if (memoria == nullptr) {
    throw std::bad_alloc();
  }
  return memoria;
}

void* operator new[](std::size_t byte) { return ::operator new(byte); }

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

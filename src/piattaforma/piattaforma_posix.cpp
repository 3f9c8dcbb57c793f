//===- piattaforma_posix.cpp - The host seam on POSIX ---------------------===//

#include "piattaforma/piattaforma.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace piattaforma {
namespace {

// The search path the shell uses: PATH, or the system's default when it is unset.
std::string percorsoDiRicerca() {
  if (const char* percorso = std::getenv("PATH")) {
    return percorso;
  }
  std::string predefinito(confstr(_CS_PATH, nullptr, 0), '\0');
  if (predefinito.empty()) {
    return {};
  }
  confstr(_CS_PATH, predefinito.data(), predefinito.size());
  predefinito.pop_back(); // the terminating null
  return predefinito;
}

bool eseguibile(const char* file) {
  struct stat info {};
  return stat(file, &info) == 0 && S_ISREG(info.st_mode) && access(file, X_OK) == 0;
}

// Whether the shell would find `comando` as a program, looking where it looks; an
// empty entry of the path is the current directory, as for the shell.
bool nelPercorso(std::string_view comando) {
  const std::string percorso = percorsoDiRicerca();
  std::string file;
  for (std::size_t inizio = 0; inizio <= percorso.size();) {
    const std::size_t fine = std::min(percorso.find(':', inizio), percorso.size());
    file.assign(fine == inizio ? std::string_view(".")
                               : std::string_view(percorso).substr(inizio, fine - inizio));
    file.append("/").append(comando);
    if (eseguibile(file.c_str())) {
      return true;
    }
    inizio = fine + 1;
  }
  return false;
}

constexpr std::string_view comandoPausa = "pause";
bool pausaTrovata = false;

// What a failed call on `descrittore` leaves to do: for a descriptor that was
// momentarily empty or full, wait until it is ready for `evento`, then call again
// (no error); after a signal, call again; else the reason to report.
std::error_code dopoIlGuasto(int descrittore, short evento) {
  int errore = errno;
  if (errore == EAGAIN || errore == EWOULDBLOCK) {
    pollfd attesa{descrittore, evento, 0};
    while (poll(&attesa, 1, -1) < 0) {
      if (errno != EINTR) {
        return {errno, std::generic_category()};
      }
    }
    errore = EINTR;
  }
  return errore == EINTR ? std::error_code() : std::error_code(errore, std::generic_category());
}

// GNU's strerror_r returns its text, a constant or the buffer; POSIX's fills the
// buffer and returns 0. Neither allocates.
[[maybe_unused]] const char* testoDelGuasto(const char* testo, const char* /*spazio*/) {
  return testo;
}
[[maybe_unused]] const char* testoDelGuasto(int esito, const char* spazio) {
  return esito == 0 ? spazio : "";
}

constexpr std::size_t paginaGrande = std::size_t{2} << 20U;

void* mappa(std::size_t byte) {
  void* blocco = mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return blocco == MAP_FAILED ? nullptr : blocco;
}

// A mapping of `byte` bytes that starts on a huge-page boundary: one huge page more
// is mapped, and what lies outside the aligned range is unmapped again.
void* mappaAllineato(std::size_t byte) {
  auto* grezzo = static_cast<char*>(mappa(byte + paginaGrande));
  if (grezzo == nullptr) {
    return nullptr;
  }
  const auto indirizzo = reinterpret_cast<std::uintptr_t>(grezzo);
  const std::size_t scarto = (paginaGrande - indirizzo % paginaGrande) % paginaGrande;
  char* allineato = grezzo + scarto;
  if (scarto != 0) {
    munmap(grezzo, scarto);
  }
  munmap(allineato + byte, paginaGrande - scarto);
  return allineato;
}

} // namespace

void* riservaBlocco(std::size_t byte) {
  if (byte < paginaGrande) {
    return mappa(byte);
  }
  void* blocco = mappaAllineato(byte);
#ifdef MADV_HUGEPAGE
  if (blocco != nullptr) {
    madvise(blocco, byte, MADV_HUGEPAGE); // advice only: small pages work too
  }
#endif
  return blocco;
}

void liberaBlocco(void* blocco, std::size_t byte) { munmap(blocco, byte); }

void rilasciaPagine(void* inizio, std::size_t byte) {
  const auto pagina = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t testa = (pagina - reinterpret_cast<std::uintptr_t>(inizio) % pagina) % pagina;
  if (byte > testa && byte - testa >= pagina) {
    madvise(static_cast<char*>(inizio) + testa, (byte - testa) / pagina * pagina,
            MADV_DONTNEED); // advice: may do nothing
  }
}

unsigned processori() {
#ifdef CPU_COUNT
  cpu_set_t insieme;
  CPU_ZERO(&insieme);
  if (sched_getaffinity(0, sizeof insieme, &insieme) == 0 && CPU_COUNT(&insieme) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&insieme));
  }
#endif
  const long inLinea = sysconf(_SC_NPROCESSORS_ONLN);
  return inLinea > 0 ? static_cast<unsigned>(inLinea) : 1;
}

std::error_code ingressoDaFile(const char* file) {
  const int aperto = open(file, O_RDONLY); // NOLINT(*-vararg): POSIX's own
  if (aperto < 0) {
    return {errno, std::generic_category()};
  }
  if (aperto != STDIN_FILENO) {
    const bool spostato = dup2(aperto, STDIN_FILENO) == STDIN_FILENO;
    const int errore = errno;
    close(aperto);
    if (!spostato) {
      return {errore, std::generic_category()};
    }
  }
  return {};
}

Letti leggiIngresso(std::span<char> dove) {
  for (;;) {
    const ssize_t letti = read(STDIN_FILENO, dove.data(), dove.size());
    if (letti >= 0) {
      return {static_cast<std::size_t>(letti), {}};
    }
    if (const std::error_code guasto = dopoIlGuasto(STDIN_FILENO, POLLIN)) {
      return {0, guasto};
    }
  }
}

std::size_t ingressoPronto() {
  int pronti = 0;
  return ioctl(STDIN_FILENO, FIONREAD, &pronti) == 0 && pronti > 0
             ? static_cast<std::size_t>(pronti)
             : 0;
}

std::error_code scriviUscita(std::span<const char> testo) {
  while (!testo.empty()) {
    const ssize_t scritti = write(STDOUT_FILENO, testo.data(), testo.size());
    if (scritti >= 0) {
      testo = testo.subspan(static_cast<std::size_t>(scritti));
      continue;
    }
    if (const std::error_code guasto = dopoIlGuasto(STDOUT_FILENO, POLLOUT)) {
      return guasto;
    }
  }
  return {};
}

std::string_view descriviGuasto(std::error_code guasto, std::span<char> spazio) {
  if (guasto.category() != std::generic_category() && guasto.category() != std::system_category()) {
    return {};
  }
  return testoDelGuasto(strerror_r(guasto.value(), spazio.data(), spazio.size()), spazio.data());
}

bool ingressoDaTerminale() { return isatty(STDIN_FILENO) == 1; }

std::size_t colonneTerminale() {
  winsize finestra{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &finestra) == 0 ? finestra.ws_col : 0;
}

std::string_view tastiFineIngresso() { return "Ctrl-D"; }

ConsoleUtf8::ConsoleUtf8() = default;
ConsoleUtf8::~ConsoleUtf8() = default;

void preparaPausa() { pausaTrovata = nelPercorso(comandoPausa); }

void pausa() {
  if (pausaTrovata) {
    // The result belongs to the host; the run ends the same way whatever it is.
    [[maybe_unused]] const int esito = std::system(comandoPausa.data());
  }
}

} // namespace piattaforma

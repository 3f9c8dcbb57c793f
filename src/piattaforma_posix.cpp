//===- piattaforma_posix.cpp - The host seam on POSIX ---------------------===//

#include "piattaforma.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace piattaforma {
namespace {

// The search path the shell uses: PATH, or the system's default when it is unset,
// which is written into `riserva`.
std::string_view percorsoDiRicerca(std::span<char> riserva) {
  if (const char* percorso = std::getenv("PATH")) {
    return percorso;
  }
  const std::size_t lunghezza = confstr(_CS_PATH, riserva.data(), riserva.size());
  if (lunghezza == 0 || lunghezza > riserva.size()) {
    return {};
  }
  return {riserva.data(), lunghezza - 1}; // less the terminating null
}

bool eseguibile(const char* file) {
  struct stat info {};
  return stat(file, &info) == 0 && S_ISREG(info.st_mode) && access(file, X_OK) == 0;
}

// Writes "cartella/comando" into `file` as a C string; false when it does not fit,
// and then the shell could not run it either.
bool componi(std::span<char> file, std::string_view cartella, std::string_view comando) {
  if (cartella.size() + 1 + comando.size() >= file.size()) {
    return false;
  }
  char* fine = std::copy(cartella.begin(), cartella.end(), file.data());
  *fine++ = '/';
  *std::copy(comando.begin(), comando.end(), fine) = '\0';
  return true;
}

// Whether the shell would find `comando` as a program, looking where it looks; an
// empty entry of the path is the current directory, as for the shell. Allocates
// nothing, so it cannot fail once the visits are written.
bool nelPercorso(std::string_view comando) {
  std::array<char, 256> predefinito{};
  std::array<char, PATH_MAX> file{};
  const std::string_view percorso = percorsoDiRicerca(predefinito);
  for (std::size_t inizio = 0; inizio <= percorso.size();) {
    const std::size_t fine = std::min(percorso.find(':', inizio), percorso.size());
    const std::string_view cartella = fine == inizio ? "." : percorso.substr(inizio, fine - inizio);
    if (componi(file, cartella, comando) && eseguibile(file.data())) {
      return true;
    }
    inizio = fine + 1;
  }
  return false;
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

bool ingressoDaTerminale() { return isatty(STDIN_FILENO) == 1; }

std::size_t colonneTerminale() {
  winsize finestra{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &finestra) == 0 ? finestra.ws_col : 0;
}

std::string_view tastiFineIngresso() { return "Ctrl-D"; }

ConsoleUtf8::ConsoleUtf8() = default;
ConsoleUtf8::~ConsoleUtf8() = default;

void pausa() {
  constexpr std::string_view comando = "pause";
  if (nelPercorso(comando)) {
    // The result belongs to the host; the run ends the same way whatever it is.
    [[maybe_unused]] const int esito = std::system(comando.data());
  }
}

} // namespace piattaforma

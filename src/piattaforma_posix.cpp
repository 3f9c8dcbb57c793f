//===- piattaforma_posix.cpp - The host seam on POSIX ---------------------===//

#include "piattaforma.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
  if (!predefinito.empty()) {
    confstr(_CS_PATH, predefinito.data(), predefinito.size());
    predefinito.pop_back(); // the terminating null
  }
  return predefinito;
}

bool eseguibile(const std::string& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0;
}

// Whether the shell would find `comando` as a program, looking where it looks; an
// empty entry of the path is the current directory, as for the shell.
bool nelPercorso(std::string_view comando) {
  const std::string percorso = percorsoDiRicerca();
  for (std::size_t inizio = 0; inizio <= percorso.size();) {
    std::size_t fine = percorso.find(':', inizio);
    if (fine == std::string::npos) {
      fine = percorso.size();
    }
    const std::string cartella = fine == inizio ? "." : percorso.substr(inizio, fine - inizio);
    if (eseguibile(cartella + '/' + std::string(comando))) {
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

void pausa() {
  constexpr std::string_view comando = "pause";
  if (nelPercorso(comando)) {
    // The result belongs to the host; the run ends the same way whatever it is.
    [[maybe_unused]] const int esito = std::system(comando.data());
  }
}

} // namespace piattaforma

//===- piattaforma_posix.cpp - The host seam on POSIX ---------------------===//

#include "piattaforma.h"

#include <cstdlib>
#include <string>
#include <string_view>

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

} // namespace

void pausa() {
  constexpr std::string_view comando = "pause";
  if (nelPercorso(comando)) {
    // The result belongs to the host; the run ends the same way whatever it is.
    [[maybe_unused]] const int esito = std::system(comando.data());
  }
}

} // namespace piattaforma

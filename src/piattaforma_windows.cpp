//===- piattaforma_windows.cpp - The host seam on Windows -----------------===//

#include "piattaforma.h"

#include <cstdlib>

namespace piattaforma {

void pausa() {
  // "pause" is a command of cmd.exe itself, so it is always there to hand over.
  [[maybe_unused]] const int esito = std::system("pause");
}

} // namespace piattaforma

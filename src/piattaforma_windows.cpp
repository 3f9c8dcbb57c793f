//===- piattaforma_windows.cpp - The host seam on Windows -----------------===//

#include "piattaforma.h"

#include <cstdlib>

// <windows.h> declares a `boolean` of its own, unlike the tree's: the seam's files
// include nothing of the program but piattaforma.h, so the two never meet.
#include <windows.h>

namespace piattaforma {

void* riservaBlocco(std::size_t byte) {
  return VirtualAlloc(nullptr, byte, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void liberaBlocco(void* blocco, std::size_t /*byte*/) { VirtualFree(blocco, 0, MEM_RELEASE); }

void pausa() {
  // "pause" is a command of cmd.exe itself, so it is always there to hand over.
  [[maybe_unused]] const int esito = std::system("pause");
}

} // namespace piattaforma

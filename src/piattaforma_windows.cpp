//===- piattaforma_windows.cpp - The host seam on Windows -----------------===//

#include "piattaforma.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <io.h>

// <windows.h> declares a `boolean` of its own, unlike the tree's: the seam's files
// include nothing of the program but piattaforma.h, so the two never meet.
#include <windows.h>

namespace piattaforma {

void* riservaBlocco(std::size_t byte) {
  return VirtualAlloc(nullptr, byte, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void liberaBlocco(void* blocco, std::size_t /*byte*/) { VirtualFree(blocco, 0, MEM_RELEASE); }

void rilasciaPagine(void* inizio, std::size_t byte) {
  SYSTEM_INFO sistema;
  GetSystemInfo(&sistema);
  const std::size_t pagina = sistema.dwPageSize;
  const std::size_t testa = (pagina - reinterpret_cast<std::uintptr_t>(inizio) % pagina) % pagina;
  if (byte > testa && byte - testa >= pagina) {
    void* const da = static_cast<char*>(inizio) + testa;
    const std::size_t lunghezza = (byte - testa) / pagina * pagina;
    // Decommitted pages come back zeroed when touched again, as on POSIX.
    VirtualFree(da, lunghezza, MEM_DECOMMIT);
    VirtualAlloc(da, lunghezza, MEM_COMMIT, PAGE_READWRITE);
  }
}

bool ingressoDaTerminale() { return _isatty(_fileno(stdin)) != 0; }

std::size_t colonneTerminale() {
  CONSOLE_SCREEN_BUFFER_INFO console{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &console) == 0) {
    return 0;
  }
  return static_cast<std::size_t>(console.srWindow.Right - console.srWindow.Left + 1);
}

std::string_view tastiFineIngresso() { return "Ctrl-Z e Invio"; }

// Without a console (output to a file or a pipe) there is no code page to switch.
ConsoleUtf8::ConsoleUtf8() {
  if (const UINT attuale = GetConsoleOutputCP();
      attuale != 0 && attuale != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
    precedente = attuale;
  }
}

ConsoleUtf8::~ConsoleUtf8() {
  if (precedente != 0) {
    SetConsoleOutputCP(precedente);
  }
}

void pausa() {
  // "pause" is a command of cmd.exe itself, so it is always there to hand over.
  [[maybe_unused]] const int esito = std::system("pause");
}

} // namespace piattaforma

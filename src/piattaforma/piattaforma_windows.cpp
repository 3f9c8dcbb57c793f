//===- piattaforma_windows.cpp - The host seam on Windows -----------------===//

#include "piattaforma/piattaforma.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <string>
#include <string_view>

// <windows.h> declares a `boolean` of its own, unlike the tree's: the seam's files
// include nothing of the program but piattaforma.h, so the two never meet. Without
// these two it would also define min and max as macros, and much that is not used.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace piattaforma {
namespace {

// The system's message for `codice` in `spazio`, without the full stop and line
// end it comes with, which a reason in parentheses does not want; empty when there
// is none that fits.
std::string_view messaggioDiSistema(DWORD codice, std::span<char> spazio) {
  DWORD lunghezza =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, codice, 0,
                     spazio.data(), static_cast<DWORD>(spazio.size()), nullptr);
  while (lunghezza > 0 &&
         std::string_view("\r\n. ").find(spazio[lunghezza - 1]) != std::string_view::npos) {
    --lunghezza;
  }
  return {spazio.data(), lunghezza};
}

// The host's own reasons, in the host's words: the C++ library of some Windows
// compilers gives only a number for them.
class CategoriaWindows final : public std::error_category {
public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int codice) const override {
    std::array<char, 512> spazio{};
    const std::string_view messaggio = messaggioDiSistema(static_cast<DWORD>(codice), spazio);
    return messaggio.empty() ? "errore " + std::to_string(codice) : std::string(messaggio);
  }
};

const CategoriaWindows categoriaWindows;

// The reason of the host's call that has just failed, taken before anything else can
// change it.
std::error_code ultimoGuasto() { return {static_cast<int>(GetLastError()), categoriaWindows}; }

// A console gives its own end-of-input key, Ctrl-Z, as a byte: the input ends there.
bool console(HANDLE h) {
  DWORD modo = 0;
  return GetConsoleMode(h, &modo) != 0;
}

constexpr char fineAllaConsole = '\x1a';
bool finitaAllaConsole = false;

} // namespace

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
    // Decommitted, the pages stay reserved with the block, which VirtualFree
    // releases whole; they are not to be touched again.
    VirtualFree(static_cast<char*>(inizio) + testa, (byte - testa) / pagina * pagina, MEM_DECOMMIT);
  }
}

unsigned processori() {
  DWORD_PTR processo = 0;
  DWORD_PTR sistema = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &processo, &sistema) != 0 && processo != 0) {
    unsigned quanti = 0;
    for (; processo != 0; processo &= processo - 1) {
      ++quanti;
    }
    return quanti;
  }
  return 1;
}

std::error_code ingressoDaFile(const char* file) {
  const HANDLE aperto = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (aperto == INVALID_HANDLE_VALUE) {
    return ultimoGuasto();
  }
  SetStdHandle(STD_INPUT_HANDLE, aperto);
  return {};
}

Letti leggiIngresso(std::span<char> dove) {
  if (finitaAllaConsole) {
    return {};
  }
  const HANDLE ingresso = GetStdHandle(STD_INPUT_HANDLE);
  DWORD letti = 0;
  const auto quanti = static_cast<DWORD>(std::min<std::size_t>(dove.size(), MAXDWORD));
  if (ReadFile(ingresso, dove.data(), quanti, &letti, nullptr) == 0) {
    const std::error_code guasto = ultimoGuasto();
    // A pipe whose writer has gone is at its end, as on POSIX.
    return guasto.value() == ERROR_BROKEN_PIPE ? Letti{} : Letti{0, guasto};
  }
  std::size_t byte = letti;
  if (console(ingresso)) {
    const char* const fine = std::find(dove.data(), dove.data() + byte, fineAllaConsole);
    finitaAllaConsole = fine != dove.data() + byte;
    byte = static_cast<std::size_t>(fine - dove.data());
  }
  return {byte, {}};
}

std::size_t ingressoPronto() { return 0; }

std::error_code scriviUscita(std::span<const char> testo) {
  // The C runtime's descriptor, in text mode, writes each line end as CR LF. When it
  // fails, the system's own reason is in _doserrno: errno has only the runtime's
  // nearest code for it (a closed pipe is "Invalid argument").
  while (!testo.empty()) {
    const unsigned quanti = static_cast<unsigned>(std::min<std::size_t>(testo.size(), 1U << 30U));
    _doserrno = 0;
    const int scritti = _write(1, testo.data(), quanti);
    if (scritti < 0) {
      return _doserrno != 0 ? std::error_code(static_cast<int>(_doserrno), categoriaWindows)
                            : std::error_code(errno, std::generic_category());
    }
    testo = testo.subspan(static_cast<std::size_t>(scritti));
  }
  return {};
}

std::string_view descriviGuasto(std::error_code guasto, std::span<char> spazio) {
  if (guasto.category() == categoriaWindows) {
    return messaggioDiSistema(static_cast<DWORD>(guasto.value()), spazio);
  }
  if (guasto.category() == std::generic_category() &&
      strerror_s(spazio.data(), spazio.size(), guasto.value()) == 0) {
    return spazio.data();
  }
  return {};
}

bool ingressoDaTerminale() { return console(GetStdHandle(STD_INPUT_HANDLE)); }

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

// "pause" is a command of cmd.exe itself, so it is always there to hand over.
void preparaPausa() {}

void pausa() { [[maybe_unused]] const int esito = std::system("pause"); }

} // namespace piattaforma

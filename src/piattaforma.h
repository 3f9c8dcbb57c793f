//===- piattaforma.h - The program's one seam onto its host ---------------===//
//
// What the program needs of its host and gets differently on POSIX and on Windows.
// The build compiles exactly one of piattaforma_posix.cpp and
// piattaforma_windows.cpp; nothing else in the program depends on the host.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_PIATTAFORMA_H
#define ALBERO_PIATTAFORMA_H

#include <cstddef>
#include <string_view>

namespace piattaforma {

// Zero-filled memory for a block of tree cells, straight from the host, or null
// when there is none to give. `byte` is a multiple of 64 KiB. Where the host has
// huge pages, blocks of 2 MiB and more are aligned and advised to use them: trees
// larger than the caches are walked at random, and small pages would add a TLB miss
// to every step.
void* riservaBlocco(std::size_t byte);
// Gives back a block from riservaBlocco, with the same size.
void liberaBlocco(void* blocco, std::size_t byte);
// Gives the memory of the pages wholly inside [inizio, inizio + byte), part of a
// block from riservaBlocco, back to the host while the block stays reserved: read
// again, they are zero. For memory that is consumed in order and not needed again.
void rilasciaPagine(void* inizio, std::size_t byte);

// Whether standard input is a terminal, where a user types the values.
bool ingressoDaTerminale();
// The columns of the terminal that standard output writes to, or 0 when it writes
// elsewhere or the terminal does not say.
std::size_t colonneTerminale();
// The keys that end the input at this host's terminal, as the programs tell the user.
std::string_view tastiFineIngresso();

// While it lives, a console that standard output writes to shows UTF-8 text as
// drawn: on Windows the console's output code page is switched to UTF-8 and then
// restored; elsewhere terminals take UTF-8 already, and nothing is done.
class ConsoleUtf8 {
public:
  ConsoleUtf8();
  // Not trivial on Windows, where it restores the code page.
  ~ConsoleUtf8(); // NOLINT(performance-trivially-destructible)
  ConsoleUtf8(const ConsoleUtf8&) = delete;
  ConsoleUtf8& operator=(const ConsoleUtf8&) = delete;

private:
  [[maybe_unused]] unsigned int precedente = 0; // the code page to restore (Windows), or 0
};

// Hands the command "pause" to the host's command interpreter and waits for it,
// ignoring its result. Where the interpreter has no such command, as on a usual
// POSIX host, nothing is run, so no complaint of a missing command reaches the
// user.
void pausa();

} // namespace piattaforma

#endif // ALBERO_PIATTAFORMA_H

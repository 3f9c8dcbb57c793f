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
#include <span>
#include <string_view>
#include <system_error>

namespace piattaforma {

// The size that every block from riservaBlocco is a multiple of.
inline constexpr std::size_t granuloBlocchi = std::size_t{64} << 10U;

// Zero-filled memory for a block of tree cells, straight from the host, or null
// when there is none to give. `byte` is a multiple of `granuloBlocchi`. Where the host has
// huge pages, blocks of 2 MiB and more are aligned and advised to use them: trees
// larger than the caches are walked at random, and small pages would add a TLB miss
// to every step.
void* riservaBlocco(std::size_t byte);
// Gives back a block from riservaBlocco, with the same size.
void liberaBlocco(void* blocco, std::size_t byte);
// Gives the memory of the pages wholly inside [inizio, inizio + byte), part of a
// block from riservaBlocco, back to the host while the block stays reserved. For
// memory that is consumed in order and not touched again: what touching it would
// do is the host's (zeros on POSIX, a fault on Windows).
void rilasciaPagine(void* inizio, std::size_t byte);

// How many processors this process may run on at once, at least 1: a pinned
// process is told its own share of the machine.
unsigned processori();

// Standard input and output through the host's own calls, with no buffer of their
// own: a failure carries the reason of the call that failed, taken at that call. A
// descriptor that is momentarily empty or full (non-blocking) is waited on, never
// reported as failed, so nothing already read is lost. Input is taken as bytes, the
// same on every host; at a console, its own end-of-input key still ends it.
struct Letti {
  std::size_t byte = 0; // 0, with no `guasto`, at the end of the input
  std::error_code guasto;
};
// Makes the file named `file` standard input for the rest of the run, as a shell's
// "< file" would; the reason when it cannot be opened.
std::error_code ingressoDaFile(const char* file);
// What one read of standard input gives, at most `dove.size()` bytes: at a terminal,
// a line; from a pipe, what has arrived, waiting for something when nothing has.
Letti leggiIngresso(std::span<char> dove);
// How many bytes standard input can give now without waiting; 0 when it does not say.
std::size_t ingressoPronto();
// Writes all of `testo` to standard output (on Windows, each line end as CR LF), or
// returns the reason it could not.
std::error_code scriviUscita(std::span<const char> testo);

// The host's words for `guasto`, the reason that one of the calls above gave for
// failing, written into `spazio` with no allocation, so that a failure can be told
// when memory is what ran short; empty when the host has no words for it that fit.
std::string_view descriviGuasto(std::error_code guasto, std::span<char> spazio);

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

// Looks up, once, whether the host's command interpreter has a "pause" to hand
// over. Called at the start of a run, while there is memory for the lookup, so that
// a run that ends for want of memory still pauses.
void preparaPausa();
// Hands the command "pause" to the host's command interpreter and waits for it,
// ignoring its result. Where the interpreter has no such command, as on a usual
// POSIX host, nothing is run, so no complaint of a missing command reaches the
// user. Allocates nothing.
void pausa();

} // namespace piattaforma

#endif // ALBERO_PIATTAFORMA_H

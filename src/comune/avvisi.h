//===- avvisi.h - The console programs' messages on standard error --------===//
//
// What albero and disegnaalbero tell the user when a run cannot end well: memory
// that ran out, input that could not be read, output that could not be written.
// Every message starts with the program's name and ends the line; standard output
// is left to the program's own texts.
//
// A message is composed whole before its first byte is written, and written with
// one call to C's unbuffered stderr, which needs no memory and works even when
// setting up the C++ streams has failed halfway: so a message is never cut short
// by something failing while it is made. The system's reason for a failure is asked
// of the host seam, which gives it without allocating too, or else told by its
// number: a message is never lost for want of memory, nor replaced by another.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_AVVISI_H
#define ALBERO_AVVISI_H

#include "comune/parolesaltate.h"

#include <exception>
#include <string_view>
#include <system_error>

namespace comune::avvisi {

// "<programma>: memoria esaurita, <conseguenza>"
void memoriaEsaurita(std::string_view programma, std::string_view conseguenza);
// What the programs read unless told otherwise.
inline constexpr std::string_view ingressoStandard = "l'input standard";

// "<programma>: impossibile leggere <sorgente> (<motivo>), <conseguenza>", with the
// system's reason where the error carries one; `sorgente` is a file's name quoted,
// or standard input.
void letturaFallita(std::string_view programma, std::error_code guasto,
                    std::string_view conseguenza, std::string_view sorgente = ingressoStandard);
// "<programma>: impossibile aprire <file> (<motivo>)", `file` the name quoted.
void aperturaFallita(std::string_view programma, std::string_view file, std::error_code guasto);
// "<programma>: impossibile scrivere sull'output standard (<motivo>)", with the
// system's reason where the error carries one.
void scritturaFallita(std::string_view programma, std::error_code guasto);
// For each of the first words that a reader skipped, one line: "<programma>: 'abc'
// saltato: non e' un intero", "... '99999999999' saltato: fuori dall'intervallo a 32
// bit", or, for a word whose values came first, "... '3o': letto 3, saltato 'o'";
// then, when there were more, "<programma>: e altre N parole saltate".
void paroleSaltate(std::string_view programma, const Saltate& saltate);
// Writes `testo` as it stands.
void scrivi(std::string_view testo);

// What a program says, and does, when memory is so short that the C++ runtime
// cannot even allocate a std::bad_alloc to throw (its emergency reserve could not be
// set up either) and so ends the program through std::terminate.
struct Terminazione {
  std::string_view programma;
  std::string_view conseguenza;
  void (*poi)() = nullptr; // run after the message, unless null
};

// While it lives, such an end writes memoriaEsaurita(programma, conseguenza), calls
// `poi`, and exits with status 1, in place of std::terminate's abort; what was set
// before comes back when it ends, so that guards nest with the scopes of the parts
// whose message they hold. A termination with an exception in flight is not a
// memory failure and still aborts. Allocates nothing, so it can be the first thing
// in main. The texts must outlive it.
class AllaMemoriaEsaurita {
public:
  explicit AllaMemoriaEsaurita(const Terminazione& terminazione) noexcept;
  AllaMemoriaEsaurita(const AllaMemoriaEsaurita&) = delete;
  AllaMemoriaEsaurita& operator=(const AllaMemoriaEsaurita&) = delete;
  ~AllaMemoriaEsaurita();

private:
  Terminazione precedente;
  std::terminate_handler gestorePrecedente;
};

} // namespace comune::avvisi

#endif // ALBERO_AVVISI_H

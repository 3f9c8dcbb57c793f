//===- avvisi.h - The console programs' messages on standard error --------===//
//
// What albero and disegnaalbero tell the user when a run cannot end well: memory
// that ran out, input that could not be read, output that could not be written.
// Every message starts with the program's name and ends the line; standard output
// is left to the program's own texts.
//
// The messages go through C's unbuffered stderr, which needs no memory and works
// even when setting up the C++ streams has failed halfway.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_AVVISI_H
#define ALBERO_AVVISI_H

#include <string_view>
#include <system_error>

namespace avvisi {

// "<programma>: memoria esaurita, <conseguenza>"
void memoriaEsaurita(std::string_view programma, std::string_view conseguenza);
// "<programma>: impossibile leggere l'input standard (<motivo>), <conseguenza>",
// with the system's reason where the error carries one.
void letturaFallita(std::string_view programma, std::error_code guasto,
                    std::string_view conseguenza);
// "<programma>: impossibile scrivere sull'output standard"
void scritturaFallita(std::string_view programma);
// Writes `testo` as it stands.
void scrivi(std::string_view testo);

} // namespace avvisi

#endif // ALBERO_AVVISI_H

//===- piattaforma.h - The program's one seam onto its host ---------------===//
//
// What the program needs of its host and gets differently on POSIX and on Windows.
// The build compiles exactly one of piattaforma_posix.cpp and
// piattaforma_windows.cpp; nothing else in the program depends on the host.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_PIATTAFORMA_H
#define ALBERO_PIATTAFORMA_H

namespace piattaforma {

// Hands the command "pause" to the host's command interpreter and waits for it,
// ignoring its result. Where the interpreter has no such command, as on a usual
// POSIX host, nothing is run, so no complaint of a missing command reaches the
// user.
void pausa();

} // namespace piattaforma

#endif // ALBERO_PIATTAFORMA_H

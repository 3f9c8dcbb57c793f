//===- deposito.h - The store the tree's cells live in ---------------------===//
//
// Slots of `byteDiCella` bytes, carved from large blocks of the host's memory, so
// that a cell costs its own 32 bytes and cells made one after another lie together.
// A slot given back waits on a list for reuse, most recent first. Blocks grow
// geometrically, so a small tree stays small, and their untouched tails cost no
// resident memory; they go back to the host with the process. The store knows
// slots, not cells: the tree type asserts that its cell is one slot, and where a
// released slot's mark lies.
//
// Memory that holds no live slot is marked for AddressSanitizer and for valgrind's
// memcheck, so that either reports a use after release as it would with one
// allocation a cell.
//
// One store a program, with no lock: slots are taken and given back from one thread
// at a time. A run of slots filled elsewhere, by several threads, can be handed to
// the store (`prendiFila`), whose slots then come back to it as any other.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_CELLE_DEPOSITO_H
#define ALBERO_CELLE_DEPOSITO_H

#include <cstddef>

namespace celle {

inline constexpr std::size_t byteDiCella = 32;

// A released slot's mark is the word at this offset, odd: a live cell must keep
// there a word that is never odd (a pointer to a cell, or null).
inline constexpr std::size_t posizioneDelSegno = 16;

// A slot; std::bad_alloc when the host has no room for another block.
void* prendi();
// Gives back a slot from `prendi` or from a run the store took.
void rendi(void* cella) noexcept;
// Whether the slot waits for reuse, released. Reads the slot: under AddressSanitizer
// or memcheck, a released slot is reported right here.
bool rilasciata(const void* cella);

// Takes the run of slots [inizio, inizio + byte), a block from
// piattaforma::riservaBlocco with `vive` live slots in it, whose slots then go back
// to it, and which goes back to the host with the last of them. False, with nothing
// taken, when the store holds too many runs: their slots then join the list.
bool prendiFila(std::byte* inizio, std::size_t byte, std::size_t vive) noexcept;

} // namespace celle

#endif // ALBERO_CELLE_DEPOSITO_H

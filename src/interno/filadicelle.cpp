//===- filadicelle.cpp - A run of a tree's cells, made at once and handed over -===//

#include "interno/filadicelle.h"

#include "piattaforma/piattaforma.h"
#include "verifiche/strutturadirama.h"

#include <cassert>
#include <cstdint>
#include <new>

// Reserves one block for the whole run, rounded up to the host's granule, and frees it on
// destruction unless `radice` has handed it to the store; `restituisci` gives up the unused tail
// and leaves the recorded size whole.
FilaDiCelle::FilaDiCelle(std::size_t quanti) : quanti(quanti) {
  const std::size_t granulo = piattaforma::granuloBlocchi;
  // Bounds the count so that neither the product nor the rounding below can wrap into too small a
  // block.
  if (quanti > (SIZE_MAX - granulo) / byteDiCella) {
    throw std::bad_alloc();
  }
  byte = (quanti * byteDiCella + granulo - 1) / granulo * granulo;
  // A run of zero cells reserves nothing and keeps `inizio` null.
  if (byte > 0) {
    inizio = static_cast<std::byte*>(piattaforma::riservaBlocco(byte));
    if (inizio == nullptr) {
      throw std::bad_alloc();
    }
  }
}

FilaDiCelle::~FilaDiCelle() {
  if (!consegnata && inizio != nullptr) {
    piattaforma::liberaBlocco(inizio, byte);
  }
}

void FilaDiCelle::radice(Dirama& T, std::size_t k, std::size_t fatte) {
  assert(T.binalberoVuoto() && k < fatte && fatte <= quanti);
  T.albero = cella(k);
  assert(verifiche::difettiDi(T, fatte).empty() && "the links of the run's cells agree");
  // From here on the destructor leaves the block alone, as the tree's cells live in it.
  consegnata = true;
  static_cast<void>(celle::prendiFila(inizio, byte, fatte));
}

void FilaDiCelle::restituisci(std::size_t fatte) {
  assert(fatte <= quanti);
  piattaforma::rilasciaPagine(inizio + fatte * byteDiCella, (quanti - fatte) * byteDiCella);
}

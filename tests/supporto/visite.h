//===- visite.h - What a visit writes, captured for a test ----------------===//
#ifndef ALBERO_TESTS_VISITE_H
#define ALBERO_TESTS_VISITE_H

#include "serviziodirama.h"

#include <iostream>
#include <sstream>
#include <string>

// The text that `visita` writes to std::cout for the subtree of `T` at `u`.
inline std::string scrittoDa(void (*visita)(Nodo, Dirama), Nodo u, const Dirama& T) {
  std::ostringstream catturato;
  std::streambuf* precedente = std::cout.rdbuf(catturato.rdbuf());
  visita(u, T);
  std::cout.rdbuf(precedente);
  return catturato.str();
}

#endif // ALBERO_TESTS_VISITE_H

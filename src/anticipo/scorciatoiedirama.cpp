//===- scorciatoiedirama.cpp - Where the paths of a range of values part, looked up -===//

#include "anticipo/scorciatoiedirama.h"

#include <bit>

namespace anticipo {

namespace {

// The label at the end of the leftmost path, or of the rightmost.
tipoelem estremo(const Dirama& T, bool aSinistra) {
  Nodo u = T.binRadice();
  while (aSinistra ? !T.sinistroVuoto(u) : !T.destroVuoto(u)) {
    u = aSinistra ? T.figlioSinistro(u) : T.figlioDestro(u);
  }
  return T.leggiNodo(u);
}

} // namespace

void Scorciatoie::costruisci(const Dirama& T) {
  celle.clear();
  if (T.binalberoVuoto()) {
    return;
  }
  minimo = chiaveOrdinata(estremo(T, true));
  massimo = chiaveOrdinata(estremo(T, false));
  const auto bit = static_cast<unsigned>(std::bit_width(massimo - minimo));
  spostamento = bit > bitSecchi ? bit - bitSecchi : 0;
  const std::size_t quanti = ((std::size_t{massimo} - minimo) >> spostamento) + 1;
  celle.resize(quanti);
  for (std::size_t s = 0; s < quanti; ++s) {
    // In 64 bits: the last range may end past the largest key.
    const std::uint64_t basso = minimo + (std::uint64_t{s} << spostamento);
    const std::uint64_t alto = basso + (std::uint64_t{1} << spostamento) - 1;
    // Down while the whole range lies on one side of the label: a cell whose label
    // falls in the range is where its paths part.
    Nodo u = T.binRadice();
    for (std::size_t livello = 1; livello < profonditaMassima; ++livello) {
      const std::uint64_t etichetta = chiaveOrdinata(T.leggiNodo(u));
      if (alto < etichetta && !T.sinistroVuoto(u)) {
        u = T.figlioSinistro(u);
      } else if (basso > etichetta && !T.destroVuoto(u)) {
        u = T.figlioDestro(u);
      } else {
        break;
      }
    }
    celle[s] = u;
  }
}

} // namespace anticipo

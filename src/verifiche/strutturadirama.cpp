//===- strutturadirama.cpp - Whether a tree's structure is sound ----------===//

#include "verifiche/strutturadirama.h"

#include <vector>

namespace verifiche {

namespace {

// A cell still to check, with the open range its label must lie in.
struct DaVedere {
  Nodo cella;
  std::int64_t sopra; // the label is larger than this
  std::int64_t sotto; // and smaller than this
};

// `viste` counts the cell at fault too, so the root is cell 1.
std::string difetto(std::uint64_t viste, tipoelem etichetta, const char* cosa) {
  return "cell " + std::to_string(viste) + " in pre-order (label " + std::to_string(etichetta) +
         "): " + cosa;
}

} // namespace

std::string difettiDi(const Dirama& T, std::uint64_t celle, Ordine ordine) {
  std::uint64_t viste = 0;
  // One beyond the labels' range at each end, in 64 bits because 32 can't hold them, so that the
  // smallest and largest labels pass the strict comparisons below.
  constexpr std::int64_t minimo = std::numeric_limits<tipoelem>::min() - std::int64_t{1};
  constexpr std::int64_t massimo = std::numeric_limits<tipoelem>::max() + std::int64_t{1};
  std::vector<DaVedere> daVedere;
  if (!T.binalberoVuoto()) {
    daVedere.push_back({T.binRadice(), minimo, massimo});
  }
  while (!daVedere.empty()) {
    const DaVedere v = daVedere.back();
    daVedere.pop_back();
    const tipoelem etichetta = T.leggiNodo(v.cella);
    // Tested before the children are pushed, so links that loop can't carry a counted walk past
    // cell `celle` + 1.
    if (++viste > celle) {
      return difetto(viste, etichetta, "more cells than the tree should have");
    }
    // The range holds the bounds of all the ancestors, not just the parent's: under root 10, the
    // right child of 5 must lie between 5 and 10, so 12 fails. Equal labels fail too.
    if (ordine == Ordine::diRicerca && (etichetta <= v.sopra || etichetta >= v.sotto)) {
      return difetto(viste, etichetta, "out of order for a search tree");
    }
    const Nodo sinistro = T.figlioSinistro(v.cella);
    const Nodo destro = T.figlioDestro(v.cella);
    if (T.sinistroVuoto(v.cella) != (sinistro == nullptr) ||
        T.destroVuoto(v.cella) != (destro == nullptr)) {
      return difetto(viste, etichetta, "a test of emptiness disagrees with its child");
    }
    for (const Nodo figlio : {sinistro, destro}) {
      if (figlio != nullptr && T.binPadre(figlio) != v.cella) {
        return difetto(viste, etichetta, "a child of it names another parent");
      }
    }
    // Pushed before the left child, so popped after it: this keeps the pre-order that the messages
    // count in.
    if (destro != nullptr) {
      daVedere.push_back({destro, etichetta, v.sotto});
    }
    if (sinistro != nullptr) {
      daVedere.push_back({sinistro, v.sopra, etichetta});
    }
  }
  // Only too few cells can get here, as an excess returned inside the loop.
  if (celle != celleQualsiasi && viste != celle) {
    return "the tree has " + std::to_string(viste) + " cells, not " + std::to_string(celle);
  }
  return {};
}

} // namespace verifiche

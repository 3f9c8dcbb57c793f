//===- alberi.h - Trees built one value at a time, compared cell by cell --===//
#ifndef ALBERO_TESTS_ALBERI_H
#define ALBERO_TESTS_ALBERI_H

#include "serviziodirama.h"
#include "verifiche/strutturadirama.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace alberi {

// The tree that inserting `valori` one at a time from the root builds.
inline Dirama unoAllaVolta(const std::vector<tipoelem>& valori) {
  Dirama T;
  for (tipoelem v : valori) {
    inserimentOrdinato(v, T.binRadice(), T);
  }
  return T;
}

// A cell in a few words: its label, and which children it has.
inline std::string descritta(const Dirama& T, Nodo u) {
  return "label " + std::to_string(T.leggiNodo(u)) +
         (T.sinistroVuoto(u) ? ", no left child" : ", a left child") +
         (T.destroVuoto(u) ? ", no right child" : ", a right child");
}

// What is wrong with either search tree (verifiche::difettiDi), or the first cell in
// pre-order where `a` and `b` differ in label or shape, in a line; nothing when both
// are sound and hold the same labels linked in the same way.
inline std::string differenze(const Dirama& a, const Dirama& b) {
  for (const auto& [nome, T] : {std::pair{"the first tree", &a}, std::pair{"the second", &b}}) {
    const std::string difetti =
        verifiche::difettiDi(*T, verifiche::celleQualsiasi, verifiche::Ordine::diRicerca);
    if (!difetti.empty()) {
      return std::string(nome) + ": " + difetti;
    }
  }
  if (a.binalberoVuoto() || b.binalberoVuoto()) {
    return a.binalberoVuoto() == b.binalberoVuoto() ? "" : "one tree is empty";
  }
  std::vector<std::pair<Nodo, Nodo>> daVedere{{a.binRadice(), b.binRadice()}};
  for (std::uint64_t viste = 1; !daVedere.empty(); ++viste) {
    const auto [u, v] = daVedere.back();
    daVedere.pop_back();
    if (a.leggiNodo(u) != b.leggiNodo(v) || a.sinistroVuoto(u) != b.sinistroVuoto(v) ||
        a.destroVuoto(u) != b.destroVuoto(v)) {
      return "cell " + std::to_string(viste) + " in pre-order differs: " + descritta(a, u) +
             "; in the second, " + descritta(b, v);
    }
    if (!a.destroVuoto(u)) {
      daVedere.emplace_back(a.figlioDestro(u), b.figlioDestro(v));
    }
    if (!a.sinistroVuoto(u)) {
      daVedere.emplace_back(a.figlioSinistro(u), b.figlioSinistro(v));
    }
  }
  return "";
}

inline void rilascia(Dirama& T) { T.cancSottoBinalbero(T.binRadice()); }

} // namespace alberi

#endif // ALBERO_TESTS_ALBERI_H

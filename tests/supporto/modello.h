//===- modello.h - A binary search tree written plainly, to check against -===//
//
// The designed insertion as a textbook writes it, with owning pointers, and the
// visits by their definitions, recursively: no care for depth or speed, so trees of
// some thousands of levels at most. It shares nothing with the code under test.
// An insertion can tell the comparisons it made, so that the roads of the values
// can be checked against it.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_MODELLO_H
#define ALBERO_TESTS_MODELLO_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace modello {

struct Cella {
  explicit Cella(std::int32_t etichetta) : etichetta(etichetta) {}
  std::int32_t etichetta;
  std::unique_ptr<Cella> sinistro;
  std::unique_ptr<Cella> destro;
};

// One comparison on a value's way down: the label met, and whether the value went
// left of it.
struct Passo {
  std::int32_t etichetta;
  bool aSinistra;
};

struct Strada {
  std::vector<Passo> passi;
  bool nuovo; // a new cell at the end of the road; otherwise the value was there
};

class Albero {
public:
  // The tree that inserting `valori` in order builds, with the roads of the first
  // `conStrade` of them.
  explicit Albero(const std::vector<std::int32_t>& valori, std::size_t conStrade = 0) {
    for (std::size_t i = 0; i < valori.size(); ++i) {
      Strada strada = inserisci(valori[i]);
      if (i < conStrade) {
        strade.push_back(std::move(strada));
      }
    }
  }

  const Cella* radice() const { return cima.get(); }
  // The roads asked for, in the order inserted.
  std::vector<Strada> strade;

private:
  Strada inserisci(std::int32_t valore) {
    Strada strada{{}, true};
    std::unique_ptr<Cella>* posto = &cima;
    while (*posto != nullptr && (*posto)->etichetta != valore) {
      const bool aSinistra = valore < (*posto)->etichetta;
      strada.passi.push_back({(*posto)->etichetta, aSinistra});
      posto = aSinistra ? &(*posto)->sinistro : &(*posto)->destro;
    }
    if (*posto != nullptr) {
      strada.nuovo = false;
    } else {
      *posto = std::make_unique<Cella>(valore);
    }
    return strada;
  }

  std::unique_ptr<Cella> cima;
};

inline std::uint64_t celle(const Cella* u) {
  return u == nullptr ? 0 : 1 + celle(u->sinistro.get()) + celle(u->destro.get());
}

inline std::uint64_t altezza(const Cella* u) {
  if (u == nullptr) {
    return 0;
  }
  const std::uint64_t sinistra = altezza(u->sinistro.get());
  const std::uint64_t destra = altezza(u->destro.get());
  return 1 + (sinistra > destra ? sinistra : destra);
}

// The labels of a tree in the order of each visit, every label followed by a space
// as the programs write them.
struct Visite {
  std::string preordine;
  std::string simmetrica;
  std::string postordine;
  std::string perLivelli;
};

// A cell comes before its subtrees in pre-order, between them in order, after them
// in post-order.
inline void visita(const Cella* u, Visite& visite) {
  if (u == nullptr) {
    return;
  }
  const std::string etichetta = std::to_string(u->etichetta) + ' ';
  visite.preordine += etichetta;
  visita(u->sinistro.get(), visite);
  visite.simmetrica += etichetta;
  visita(u->destro.get(), visite);
  visite.postordine += etichetta;
}

// The four visits of the tree that inserting `valori` in order builds; by levels,
// each level from the left.
inline Visite visiteDi(const std::vector<std::int32_t>& valori) {
  const Albero albero(valori);
  Visite visite;
  visita(albero.radice(), visite);
  std::vector<const Cella*> livello;
  if (albero.radice() != nullptr) {
    livello.push_back(albero.radice());
  }
  while (!livello.empty()) {
    std::vector<const Cella*> sotto;
    for (const Cella* u : livello) {
      visite.perLivelli += std::to_string(u->etichetta) + ' ';
      for (const Cella* figlio : {u->sinistro.get(), u->destro.get()}) {
        if (figlio != nullptr) {
          sotto.push_back(figlio);
        }
      }
    }
    livello = std::move(sotto);
  }
  return visite;
}

} // namespace modello

#endif // ALBERO_TESTS_MODELLO_H

//===- modello.h - A binary search tree written plainly, to check against -===//
//
// The designed insertion as a textbook writes it, with owning pointers and no
// care for depth or speed: small trees only. Each insertion tells the comparisons
// it made, so the roads of the values can be checked against it.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_MODELLO_H
#define ALBERO_TESTS_MODELLO_H

#include <cstdint>
#include <memory>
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
  explicit Albero(const std::vector<std::int32_t>& valori) {
    for (const std::int32_t v : valori) {
      strade.push_back(inserisci(v));
    }
  }

  const Cella* radice() const { return cima.get(); }
  // The road of each value, in the order inserted.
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

} // namespace modello

#endif // ALBERO_TESTS_MODELLO_H

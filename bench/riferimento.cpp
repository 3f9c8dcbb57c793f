//===- riferimento.cpp - The benchmarks' baseline: albero's algorithm, bare -===//
//
// The same algorithm as albero, with no abstraction: cells as plain structs in one
// array, linked by pointer; every value inserted from the root in input order, with
// no balancing; the visits walked through the parent links. The whole input is read
// at once and parsed with std::from_chars, the labels printed with std::to_chars
// into one buffer. It reads only what the generated inputs hold (decimal integers
// and white space) and stops at -1, at the end of the input, or at the first token
// that does not parse. It prints the two visit lines with albero's titles, and no
// banner.
//
//===----------------------------------------------------------------------===//

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Cells live in one array, reserved for the most values the input can hold, so that
// they never move and can link by pointer.
struct Cella {
  std::int32_t etichetta;
  Cella* sinistra;
  Cella* destra;
  Cella* genitore;
};

bool spazio(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<char> leggiTutto() {
  std::vector<char> testo;
  std::vector<char> pezzo(std::size_t{1} << 20U);
  for (std::size_t letti = 0; (letti = std::fread(pezzo.data(), 1, pezzo.size(), stdin)) > 0;) {
    testo.insert(testo.end(), pezzo.data(), pezzo.data() + letti);
  }
  return testo;
}

void inserisci(std::vector<Cella>& celle, std::int32_t valore) {
  if (celle.empty()) {
    celle.push_back({valore, nullptr, nullptr, nullptr});
    return;
  }
  for (Cella* u = celle.data();;) {
    if (valore < u->etichetta) {
      if (u->sinistra == nullptr) {
        u->sinistra = &celle.emplace_back(Cella{valore, nullptr, nullptr, u});
        return;
      }
      u = u->sinistra;
    } else if (valore > u->etichetta) {
      if (u->destra == nullptr) {
        u->destra = &celle.emplace_back(Cella{valore, nullptr, nullptr, u});
        return;
      }
      u = u->destra;
    } else {
      return;
    }
  }
}

class Uscita {
public:
  Uscita() : testo(std::size_t{1} << 20U) {}
  Uscita(const Uscita&) = delete;
  Uscita& operator=(const Uscita&) = delete;
  ~Uscita() { svuota(); }

  void scrivi(std::string_view parole) {
    for (char c : parole) {
      riserva(1);
      *libero++ = c;
    }
  }
  void etichetta(std::int32_t valore) {
    riserva(12);
    libero = std::to_chars(libero, testo.data() + testo.size(), valore).ptr;
    *libero++ = ' ';
  }

private:
  void riserva(std::size_t byte) {
    if (static_cast<std::size_t>(testo.data() + testo.size() - libero) < byte) {
      svuota();
    }
  }
  void svuota() {
    std::fwrite(testo.data(), 1, static_cast<std::size_t>(libero - testo.data()), stdout);
    libero = testo.data();
  }

  std::vector<char> testo;
  char* libero = testo.data();
};

void preordine(Cella* radice, Uscita& uscita) {
  for (Cella* u = radice; u != nullptr;) {
    uscita.etichetta(u->etichetta);
    if (u->sinistra != nullptr) {
      u = u->sinistra;
    } else if (u->destra != nullptr) {
      u = u->destra;
    } else {
      // Up to the nearest ancestor whose right subtree is still to walk.
      for (;;) {
        Cella* padre = u->genitore;
        if (padre == nullptr) {
          return;
        }
        if (padre->sinistra == u && padre->destra != nullptr) {
          u = padre->destra;
          break;
        }
        u = padre;
      }
    }
  }
}

Cella* primaInPostordine(Cella* u) {
  for (;;) {
    if (u->sinistra != nullptr) {
      u = u->sinistra;
    } else if (u->destra != nullptr) {
      u = u->destra;
    } else {
      return u;
    }
  }
}

void postordine(Cella* radice, Uscita& uscita) {
  if (radice == nullptr) {
    return;
  }
  for (Cella* u = primaInPostordine(radice);;) {
    uscita.etichetta(u->etichetta);
    Cella* padre = u->genitore;
    if (padre == nullptr) {
      return;
    }
    const bool destraDaFare = padre->sinistra == u && padre->destra != nullptr;
    u = destraDaFare ? primaInPostordine(padre->destra) : padre;
  }
}

} // namespace

int main() {
  const std::vector<char> testo = leggiTutto();
  const char* letto = testo.data();
  const char* const fine = letto + testo.size();
  std::vector<Cella> celle;
  celle.reserve(testo.size() / 2 + 1); // a value and its separator take two bytes at least
  for (;;) {
    while (letto < fine && spazio(*letto)) {
      ++letto;
    }
    std::int32_t valore = 0;
    const auto [dopo, errore] = std::from_chars(letto, fine, valore);
    if (errore != std::errc() || valore == -1) {
      break;
    }
    letto = dopo;
    inserisci(celle, valore);
  }

  Uscita uscita;
  uscita.scrivi("ALBERO IN PRE VISITA: ");
  Cella* radice = celle.empty() ? nullptr : celle.data();
  preordine(radice, uscita);
  uscita.scrivi("\nALBERO IN POSTVISITA: ");
  postordine(radice, uscita);
  uscita.scrivi("\n");
}

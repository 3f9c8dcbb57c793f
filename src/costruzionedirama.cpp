//===- costruzionedirama.cpp - The tree of one-by-one insertion, in linear time -===//

#include "costruzionedirama.h"

#include "serviziodirama.h"

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The value as an unsigned key with the same order.
std::uint32_t chiave(tipoelem valore) {
  return static_cast<std::uint32_t>(valore) ^ (std::uint32_t{1} << 31U);
}

// One pass of the radix sort, from `origine` into `destinazione`, by the digit of
// `bit` bits at `spostamento`; false, with nothing moved, when every value has the
// same digit.
bool passata(const std::vector<Arrivo>& origine, std::vector<Arrivo>& destinazione,
             unsigned spostamento, unsigned bit) {
  const std::uint32_t maschera = (std::uint32_t{1} << bit) - 1;
  std::vector<std::size_t> inizi(std::size_t{1} << bit);
  for (const Arrivo& x : origine) {
    ++inizi[(chiave(x.valore) >> spostamento) & maschera];
  }
  for (std::size_t quanti : inizi) {
    if (quanti == origine.size()) {
      return false;
    }
  }
  std::size_t somma = 0;
  for (std::size_t& inizio : inizi) {
    somma += std::exchange(inizio, somma);
  }
  for (const Arrivo& x : origine) {
    destinazione[inizi[(chiave(x.valore) >> spostamento) & maschera]++] = x;
  }
  return true;
}

constexpr std::uint32_t nessuno = std::numeric_limits<std::uint32_t>::max();

// The Cartesian tree of the distinct values on value and first arrival: each value's
// children, indexed by the values' sorted order, and the root.
struct AlberoCartesiano {
  std::vector<std::uint32_t> sinistro;
  std::vector<std::uint32_t> destro;
  std::uint32_t radice = nessuno;
};

// Links each value to its children by one pass in value order, keeping on a stack
// the right spine of what has been linked so far: a value that arrived earlier than
// the top of the spine takes the values it covers as its left subtree.
AlberoCartesiano alberoCartesiano(const std::vector<Arrivo>& distinti) {
  const auto quanti = static_cast<std::uint32_t>(distinti.size());
  AlberoCartesiano figli{std::vector<std::uint32_t>(quanti, nessuno),
                         std::vector<std::uint32_t>(quanti, nessuno)};
  std::vector<std::uint32_t> spina;
  for (std::uint32_t i = 0; i < quanti; ++i) {
    std::uint32_t coperto = nessuno;
    while (!spina.empty() && distinti[spina.back()].ordine > distinti[i].ordine) {
      coperto = spina.back();
      spina.pop_back();
    }
    figli.sinistro[i] = coperto;
    if (!spina.empty()) {
      figli.destro[spina.back()] = i;
    }
    spina.push_back(i);
  }
  if (!spina.empty()) {
    figli.radice = spina.front();
  }
  return figli;
}

// Inserts `a` from `padre`, where the slot on its side is free, or as the root when
// `padre` is null; returns its cell.
Nodo crea(tipoelem a, Nodo padre, Dirama& T) {
  if (padre == nullptr) {
    inserimentOrdinato(a, T.binRadice(), T);
    return T.binRadice();
  }
  inserimentOrdinato(a, padre, T);
  return a < T.leggiNodo(padre) ? T.figlioSinistro(padre) : T.figlioDestro(padre);
}

// Creates the cells in pre-order: down each left spine at once, leaving the right
// children of two-child cells on a stack with the cell they hang from.
void creaInPreordine(const std::vector<tipoelem>& ordinati, const AlberoCartesiano& figli,
                     Dirama& T) {
  struct Pendente {
    std::uint32_t indice;
    Nodo padre;
  };
  std::vector<Pendente> pendenti{{figli.radice, nullptr}};
  while (!pendenti.empty()) {
    auto [i, padre] = pendenti.back();
    pendenti.pop_back();
    for (Nodo cella = crea(ordinati[i], padre, T);;) {
      const std::uint32_t sinistro = figli.sinistro[i];
      const std::uint32_t destro = figli.destro[i];
      if (sinistro == nessuno && destro == nessuno) {
        break;
      }
      if (sinistro != nessuno && destro != nessuno) {
        pendenti.push_back({destro, cella});
      }
      i = sinistro != nessuno ? sinistro : destro;
      cella = crea(ordinati[i], cella, T);
    }
  }
}

// The distinct values in order, each with its first arrival, which stands for it:
// later ones are dropped. Takes the values, so that their memory is free before the
// sort needs its own.
std::vector<Arrivo> primiArrivi(std::vector<tipoelem> valori) {
  std::vector<Arrivo> arrivi(valori.size());
  for (std::size_t i = 0; i < valori.size(); ++i) {
    arrivi[i] = {valori[i], static_cast<std::uint32_t>(i)};
  }
  std::vector<tipoelem>().swap(valori);
  ordinaPerValore(arrivi);
  std::size_t distinti = 0;
  for (std::size_t i = 0; i < arrivi.size(); ++i) {
    if (i == 0 || arrivi[i].valore != arrivi[distinti - 1].valore) {
      arrivi[distinti++] = arrivi[i];
    }
  }
  arrivi.resize(distinti);
  return arrivi;
}

} // namespace

void ordinaPerValore(std::vector<Arrivo>& arrivi) {
  std::vector<Arrivo> appoggio(arrivi.size());
  constexpr std::array<std::pair<unsigned, unsigned>, 3> cifre{{{0, 11}, {11, 11}, {22, 10}}};
  for (auto [spostamento, bit] : cifre) {
    if (passata(arrivi, appoggio, spostamento, bit)) {
      arrivi.swap(appoggio);
    }
  }
}

void costruisciComeUnoAUno(std::vector<tipoelem> valori, Dirama& T) {
  if (valori.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("more values than their arrivals can number");
  }
  std::vector<Arrivo> distinti = primiArrivi(std::move(valori));
  if (distinti.empty()) {
    return;
  }
  const AlberoCartesiano figli = alberoCartesiano(distinti);
  std::vector<tipoelem> ordinati(distinti.size());
  for (std::size_t i = 0; i < distinti.size(); ++i) {
    ordinati[i] = distinti[i].valore;
  }
  std::vector<Arrivo>().swap(distinti);
  creaInPreordine(ordinati, figli, T);
}

//===- costruzionedirama.cpp - The tree of one-by-one insertion, in linear time -===//

#include "costruzionedirama.h"

#include "precarica.h"
#include "serviziodirama.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::uint32_t nessuno = std::numeric_limits<std::uint32_t>::max();

// The value as an unsigned key with the same order.
std::uint32_t chiave(tipoelem valore) {
  return static_cast<std::uint32_t>(valore) ^ (std::uint32_t{1} << 31U);
}

// Sorts `dati` by the low `bit` bits of its keys less `minimo`, keeping equal keys
// in their order: least significant digit first, through `appoggio`, which holds
// as many arrivals. A bucket already in order, as sorted input gives, costs one look.
void ordinaPerBitBassi(std::span<Arrivo> dati, Arrivo* appoggio, std::uint32_t minimo,
                       unsigned bit) {
  const auto traslata = [minimo](const Arrivo& x) { return chiave(x.valore) - minimo; };
  if (std::is_sorted(dati.begin(), dati.end(),
                     [&](const Arrivo& x, const Arrivo& y) { return traslata(x) < traslata(y); })) {
    return;
  }
  // Two passes of up to 12 bits where they suffice, else passes of 8.
  const unsigned cifra = bit <= 24 ? (bit + 1) / 2 : 8;
  const std::uint32_t maschera = (std::uint32_t{1} << cifra) - 1;
  std::vector<std::uint32_t> inizi(std::size_t{1} << cifra);
  Arrivo* da = dati.data();
  Arrivo* verso = appoggio;
  for (unsigned spostamento = 0; spostamento < bit; spostamento += cifra) {
    std::fill(inizi.begin(), inizi.end(), 0);
    for (const Arrivo& x : std::span(da, dati.size())) {
      ++inizi[(traslata(x) >> spostamento) & maschera];
    }
    if (std::find(inizi.begin(), inizi.end(), dati.size()) != inizi.end()) {
      continue; // one digit for all: nothing moves
    }
    std::uint32_t somma = 0;
    for (std::uint32_t& inizio : inizi) {
      somma += std::exchange(inizio, somma);
    }
    for (const Arrivo& x : std::span(da, dati.size())) {
      verso[inizi[(traslata(x) >> spostamento) & maschera]++] = x;
    }
    std::swap(da, verso);
  }
  if (da != dati.data()) {
    std::copy_n(da, dati.size(), dati.data());
  }
}

// Calls `f` with each of the first `quanti` arrivals held in `pezzi`, in order.
template <class F> void perOgni(const std::vector<Spazio<Arrivo>>& pezzi, std::size_t quanti, F f) {
  for (const Spazio<Arrivo>& pezzo : pezzi) {
    const std::size_t qui = std::min(quanti, pezzo.size());
    for (const Arrivo& x : std::span(pezzo.data(), qui)) {
      f(x);
    }
    quanti -= qui;
  }
}

// Sorts the first `quanti` arrivals of `pezzi` by value into `ordinati`, which
// holds as many, stably: a scatter by the high bits of the range that the keys
// span, into buckets of some ten thousand arrivals each (a bucket and its sorting
// space fit in the second-level cache), and then each bucket sorted by the
// remaining bits. `consuma` is called with each bucket in turn, sorted, lowest
// values first, while it is still in cache. Each piece is given back once scattered.
template <class Consuma>
void ordinaASecchi(std::vector<Spazio<Arrivo>> pezzi, std::size_t quanti, Spazio<Arrivo>& ordinati,
                   Consuma consuma) {
  if (quanti == 0) {
    return;
  }
  std::uint32_t minimo = nessuno;
  std::uint32_t massimo = 0;
  perOgni(pezzi, quanti, [&](const Arrivo& x) {
    minimo = std::min(minimo, chiave(x.valore));
    massimo = std::max(massimo, chiave(x.valore));
  });
  const auto bitTotali = static_cast<unsigned>(std::bit_width(massimo - minimo));
  const auto bitPerSecchi =
      std::min<unsigned>(bitTotali, std::max(static_cast<int>(std::bit_width(quanti)) - 14, 0));
  const unsigned bitBassi = bitTotali - bitPerSecchi;
  // In 64 bits, as the low bits may be all 32 of them.
  const auto secchio = [&](const Arrivo& x) {
    return static_cast<std::uint64_t>(chiave(x.valore) - minimo) >> bitBassi;
  };

  std::vector<std::size_t> inizi((std::size_t{1} << bitPerSecchi) + 1);
  perOgni(pezzi, quanti, [&](const Arrivo& x) { ++inizi[secchio(x) + 1]; });
  std::size_t piuGrande = 0;
  for (std::size_t s = 1; s < inizi.size(); ++s) {
    piuGrande = std::max(piuGrande, inizi[s]);
    inizi[s] += inizi[s - 1];
  }
  std::vector<std::size_t> prossimi(inizi.begin(), inizi.end() - 1);
  for (std::size_t restano = quanti; Spazio<Arrivo> & pezzo : pezzi) {
    const std::size_t qui = std::min(restano, pezzo.size());
    for (const Arrivo& x : std::span(pezzo.data(), qui)) {
      ordinati[prossimi[secchio(x)]++] = x;
    }
    restano -= qui;
    pezzo = Spazio<Arrivo>();
  }
  std::vector<Arrivo> appoggio(piuGrande);
  for (std::size_t s = 0; s + 1 < inizi.size(); ++s) {
    const std::span<Arrivo> dentro(ordinati.data() + inizi[s], inizi[s + 1] - inizi[s]);
    ordinaPerBitBassi(dentro, appoggio.data(), minimo, bitBassi);
    consuma(std::span<const Arrivo>(dentro), inizi[s + 1]);
  }
}

// The Cartesian tree of the distinct values on value and first arrival: the values
// in order, each with its children by index (together, so that the walk in
// pre-order finds a value and its links on one line), and the root.
struct AlberoCartesiano {
  struct Valore {
    tipoelem etichetta;
    std::uint32_t sinistro;
    std::uint32_t destro;
  };

  explicit AlberoCartesiano(std::size_t massimo) : valori(massimo) {}

  Spazio<Valore> valori;
  std::uint32_t quanti = 0;
  std::uint32_t radice = nessuno;
};

// Links each distinct value to its children by one pass in value order, keeping on
// a stack the right spine of what has been linked so far: a value that arrived
// earlier than the top of the spine takes the values it covers as its left subtree.
// The arrivals are given back as their buckets are consumed.
AlberoCartesiano alberoCartesiano(std::vector<Spazio<Arrivo>> arrivi, std::size_t quanti) {
  AlberoCartesiano albero(quanti);
  struct Spina {
    std::uint32_t indice;
    std::uint32_t ordine;
  };
  std::vector<Spina> spina;
  Spazio<Arrivo> ordinati(quanti);
  bool primo = true;
  tipoelem precedente = 0;
  ordinaASecchi(std::move(arrivi), quanti, ordinati,
                [&](std::span<const Arrivo> secchio, std::size_t fine) {
                  for (const Arrivo& x : secchio) {
                    if (!primo && x.valore == precedente) {
                      continue; // a later arrival of a value: dropped, as by the insertion
                    }
                    primo = false;
                    precedente = x.valore;
                    const std::uint32_t i = albero.quanti++;
                    std::uint32_t coperto = nessuno;
                    while (!spina.empty() && spina.back().ordine > x.ordine) {
                      coperto = spina.back().indice;
                      spina.pop_back();
                    }
                    albero.valori[i] = {x.valore, coperto, nessuno};
                    if (!spina.empty()) {
                      albero.valori[spina.back().indice].destro = i;
                    }
                    spina.push_back({i, x.ordine});
                  }
                  ordinati.rilasciaFinoA(fine);
                });
  if (!spina.empty()) {
    albero.radice = spina.front().indice;
  }
  return albero;
}

// A cell's children, as the pre-order layout records them.
constexpr std::uint8_t conSinistro = 1;
constexpr std::uint8_t conDestro = 2;

// The tree laid out in pre-order: each label with the children it has.
struct Preordine {
  explicit Preordine(std::size_t quanti) : etichette(quanti), figli(quanti) {}

  Spazio<tipoelem> etichette;
  Spazio<std::uint8_t> figli;
};

Preordine inPreordine(const AlberoCartesiano& albero) {
  Preordine disposto(albero.quanti);
  std::vector<std::uint32_t> destriDaFare;
  std::size_t k = 0;
  for (std::uint32_t u = albero.radice; u != nessuno; ++k) {
    const auto [etichetta, sinistro, destro] = albero.valori[u];
    disposto.etichette[k] = etichetta;
    disposto.figli[k] = static_cast<std::uint8_t>((sinistro != nessuno ? conSinistro : 0U) |
                                                  (destro != nessuno ? conDestro : 0U));
    if (sinistro != nessuno) {
      if (destro != nessuno) {
        destriDaFare.push_back(destro);
        precarica(&albero.valori[destro]); // wanted once the left subtree is laid out
      }
      u = sinistro;
    } else if (destro != nessuno) {
      u = destro;
    } else if (!destriDaFare.empty()) {
      u = destriDaFare.back();
      destriDaFare.pop_back();
    } else {
      u = nessuno;
    }
  }
  return disposto;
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

// What the cells measure as they are made, in pre-order, for a drawing of
// `livelli` levels: the subtree of a cell just below the last drawn level runs in
// pre-order up to the next cell no deeper than it.
class Misuratore {
public:
  explicit Misuratore(std::size_t livelli) : livelli(livelli) {}

  void cella(std::uint64_t livello, std::uint8_t figli) {
    const std::uint64_t k = misure.riepilogo.celle++;
    misure.riepilogo.sommaLivelli += livello;
    misure.riepilogo.altezza = std::max(misure.riepilogo.altezza, livello);
    misure.riepilogo.foglie += figli == 0 ? 1 : 0;
    if (livello - 1 <= livelli) {
      chiudiTaglio(k);
      if (livello - 1 == livelli) {
        inizioTaglio = k;
        taglioAperto = true;
      }
    }
  }
  Misure fine(std::uint64_t letti) {
    chiudiTaglio(misure.riepilogo.celle);
    misure.riepilogo.letti = letti;
    return std::move(misure);
  }

private:
  void chiudiTaglio(std::uint64_t k) {
    if (taglioAperto) {
      misure.tagliate.push_back(k - inizioTaglio);
      taglioAperto = false;
    }
  }

  std::size_t livelli;
  Misure misure;
  std::uint64_t inizioTaglio = 0;
  bool taglioAperto = false;
};

// Makes the cells from the layout in one pass, each at its parent: the one before
// it when that has a child, or else the nearest cell whose right child is still to
// be made. The layout is given back as it is consumed.
void creaDaPreordine(Preordine disposto, Dirama& T, Misuratore& misuratore) {
  struct Aperta {
    Nodo cella;
    std::uint64_t livello;
  };
  std::vector<Aperta> aperte;
  Nodo padre = nullptr;
  std::uint64_t livelloPadre = 0;
  for (std::size_t k = 0; k < disposto.etichette.size(); ++k) {
    const Nodo cella = crea(disposto.etichette[k], padre, T);
    const std::uint64_t livello = livelloPadre + 1;
    const std::uint8_t figli = disposto.figli[k];
    misuratore.cella(livello, figli);
    if (figli == (conSinistro | conDestro)) {
      aperte.push_back({cella, livello});
    }
    if (figli != 0) {
      padre = cella;
      livelloPadre = livello;
    } else if (!aperte.empty()) {
      padre = aperte.back().cella;
      livelloPadre = aperte.back().livello;
      aperte.pop_back();
    }
    disposto.etichette.rilasciaFinoA(k);
    disposto.figli.rilasciaFinoA(k);
  }
}

} // namespace

void ValoriLetti::nuovoPezzo() {
  if (tenuti_ >= std::numeric_limits<std::uint32_t>::max() - perPezzo) {
    throw std::length_error("more values than their arrivals can number");
  }
  // The first piece small, so that a short list costs little.
  pezzi.emplace_back(pezzi.empty() ? perPezzo / 64 : perPezzo);
  libero = pezzi.back().data();
  fine = libero + pezzi.back().size();
}

Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli) {
  Misuratore misuratore(livelli);
  if (valori.tenuti_ > 0) {
    // Each stage's arrays are given back before the next one's are full.
    // Each stage's arrays are given back before the next one's are full.
    Preordine disposto = inPreordine(alberoCartesiano(std::move(valori.pezzi), valori.tenuti_));
    creaDaPreordine(std::move(disposto), T, misuratore);
  }
  return misuratore.fine(valori.letti_);
}

void costruisciComeUnoAUno(const std::vector<tipoelem>& valori, Dirama& T) {
  ValoriLetti letti;
  for (tipoelem valore : valori) {
    letti.aggiungi(valore);
  }
  costruisciComeUnoAUno(std::move(letti), T, 1);
}

void ordinaPerValore(std::vector<Arrivo>& arrivi) {
  std::vector<Spazio<Arrivo>> sorgente;
  sorgente.emplace_back(arrivi.size());
  std::copy(arrivi.begin(), arrivi.end(), sorgente.front().data());
  Spazio<Arrivo> ordinati(arrivi.size());
  ordinaASecchi(std::move(sorgente), arrivi.size(), ordinati,
                [](std::span<const Arrivo> /*secchio*/, std::size_t /*fine*/) {});
  std::copy_n(ordinati.data(), arrivi.size(), arrivi.begin());
}

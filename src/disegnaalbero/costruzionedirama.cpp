//===- costruzionedirama.cpp - The tree of one-by-one insertion, in linear time -===//

#include "disegnaalbero/costruzionedirama.h"

#include "servizi/precarica.h"
#include "serviziodirama.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

namespace disegnaalbero {

namespace {

constexpr std::uint32_t nessuno = std::numeric_limits<std::uint32_t>::max();

// Sorts `dati` by the low `bit` bits of its keys less `minimo`, keeping equal keys
// in their order: least significant digit first, through `appoggio`, which holds
// as many arrivals. A bucket already in order, or in reverse order with no equal
// keys, as sorted input gives, costs one look.
void ordinaPerBitBassi(std::span<Arrivo> dati, Arrivo* appoggio, std::uint32_t minimo,
                       unsigned bit) {
  const auto traslata = [minimo](const Arrivo& x) { return chiaveOrdinata(x.valore) - minimo; };
  const auto prima = [&](const Arrivo& x, const Arrivo& y) { return traslata(x) < traslata(y); };
  if (std::is_sorted(dati.begin(), dati.end(), prima)) {
    return;
  }
  if (std::is_sorted(dati.rbegin(), dati.rend(), prima) &&
      std::adjacent_find(dati.begin(), dati.end(), [&](const Arrivo& x, const Arrivo& y) {
        return traslata(x) == traslata(y);
      }) == dati.end()) {
    std::reverse(dati.begin(), dati.end());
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

using Pezzi = std::vector<piattaforma::Spazio<tipoelem>>;

// Calls `f` with each of the first `quanti` values held in `pezzi` and its place,
// in order.
template <class F> void perOgni(const Pezzi& pezzi, std::size_t quanti, F f) {
  std::uint32_t ordine = 0;
  for (const piattaforma::Spazio<tipoelem>& pezzo : pezzi) {
    const std::size_t qui = std::min(quanti, pezzo.size());
    for (const tipoelem valore : std::span(pezzo.data(), qui)) {
      f(valore, ordine++);
    }
    quanti -= qui;
  }
}

// Arrivals scattered by the high bits of the range their keys span, into as many
// buckets as make some ten thousand each when the values are spread evenly (then a
// bucket and its sorting space fit in the second-level cache; the sorting space is
// as large as the largest bucket, whatever the spread): bucket `s` is
// [inizi[s], inizi[s + 1]) of `arrivi`, in order of arrival.
struct Secchi {
  piattaforma::Spazio<Arrivo> arrivi;
  std::vector<std::size_t> inizi{0};
  std::size_t piuGrande = 0;
  std::uint32_t minimo = 0;
  unsigned bitBassi = 0;
};

Secchi disperdi(const Pezzi& pezzi, std::size_t quanti) {
  Secchi secchi;
  if (quanti == 0) {
    return secchi;
  }
  std::uint32_t minimo = nessuno;
  std::uint32_t massimo = 0;
  perOgni(pezzi, quanti, [&](tipoelem valore, std::uint32_t /*ordine*/) {
    minimo = std::min(minimo, chiaveOrdinata(valore));
    massimo = std::max(massimo, chiaveOrdinata(valore));
  });
  const auto bitTotali = static_cast<unsigned>(std::bit_width(massimo - minimo));
  const auto bitPerSecchi =
      std::min<unsigned>(bitTotali, std::max(static_cast<int>(std::bit_width(quanti)) - 14, 0));
  const unsigned bitBassi = bitTotali - bitPerSecchi;
  // In 64 bits, as the low bits may be all 32 of them.
  const auto secchio = [&](tipoelem valore) {
    return static_cast<std::uint64_t>(chiaveOrdinata(valore) - minimo) >> bitBassi;
  };

  std::vector<std::size_t>& inizi = secchi.inizi;
  inizi.assign((std::size_t{1} << bitPerSecchi) + 1, 0);
  perOgni(pezzi, quanti,
          [&](tipoelem valore, std::uint32_t /*ordine*/) { ++inizi[secchio(valore) + 1]; });
  for (std::size_t s = 1; s < inizi.size(); ++s) {
    secchi.piuGrande = std::max(secchi.piuGrande, inizi[s]);
    inizi[s] += inizi[s - 1];
  }
  std::vector<std::size_t> prossimi(inizi.begin(), inizi.end() - 1);
  secchi.arrivi = piattaforma::Spazio<Arrivo>(quanti);
  perOgni(pezzi, quanti, [&](tipoelem valore, std::uint32_t ordine) {
    secchi.arrivi[prossimi[secchio(valore)]++] = {valore, ordine};
  });
  secchi.minimo = minimo;
  secchi.bitBassi = bitBassi;
  return secchi;
}

// Sorts each bucket by the remaining bits and calls `consuma` with it, sorted, and
// where it ends, lowest values first, while it is still in cache.
template <class Consuma> void ordinaSecchi(Secchi& secchi, Consuma consuma) {
  std::vector<Arrivo> appoggio(secchi.piuGrande);
  for (std::size_t s = 0; s + 1 < secchi.inizi.size(); ++s) {
    const std::span<Arrivo> dentro(secchi.arrivi.data() + secchi.inizi[s],
                                   secchi.inizi[s + 1] - secchi.inizi[s]);
    ordinaPerBitBassi(dentro, appoggio.data(), secchi.minimo, secchi.bitBassi);
    consuma(std::span<const Arrivo>(dentro), secchi.inizi[s + 1]);
  }
}

// Calls `primo` with the first arrival of each value, in value order, given the
// arrivals sorted by value, equal values in order of arrival, a bucket at a time.
template <class Primo> class PrimiArrivi {
public:
  explicit PrimiArrivi(Primo primo) : primo(primo) {}

  void operator()(std::span<const Arrivo> secchio) {
    for (const Arrivo& x : secchio) {
      if (nessunoPrima || x.valore != precedente) {
        primo(x);
      }
      nessunoPrima = false;
      precedente = x.valore;
    }
  }

private:
  Primo primo;
  bool nessunoPrima = true;
  tipoelem precedente = 0;
};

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

  piattaforma::Spazio<Valore> valori;
  std::uint32_t quanti = 0;
  std::uint32_t radice = nessuno;
};

// Links each distinct value to its children by one pass in value order, keeping on
// a stack the right spine of what has been linked so far: a value that arrived
// earlier than the top of the spine takes the values it covers as its left subtree.
// A value on the spine has for right child the one above it, so until it leaves the
// spine its right link holds its arrival instead, and the stack holds only indices:
// on sorted input the spine is as long as the input. The values are given back once
// scattered, the arrivals as their buckets are consumed.
AlberoCartesiano alberoCartesiano(Pezzi valori, std::size_t quanti) {
  AlberoCartesiano albero(quanti);
  // Only as much of it as the spine reaches is ever touched.
  piattaforma::Spazio<std::uint32_t> spina(quanti);
  std::size_t altezzaSpina = 0;
  // Takes the top off the spine, linked to `sopra`, the value that was above it.
  const auto togli = [&](std::uint32_t sopra) {
    const std::uint32_t cima = spina[--altezzaSpina];
    albero.valori[cima].destro = sopra;
    return cima;
  };
  Secchi secchi = disperdi(valori, quanti);
  valori = Pezzi();
  // Of the top of the spine; with none, 0, which no arrival is earlier than.
  std::uint32_t arrivoInCima = 0;
  PrimiArrivi collega([&](const Arrivo& x) {
    const std::uint32_t i = albero.quanti++;
    std::uint32_t coperto = nessuno;
    while (arrivoInCima > x.ordine) {
      coperto = togli(coperto);
      arrivoInCima = altezzaSpina > 0 ? albero.valori[spina[altezzaSpina - 1]].destro : 0;
    }
    albero.valori[i] = {x.valore, coperto, x.ordine};
    spina[altezzaSpina++] = i;
    arrivoInCima = x.ordine;
  });
  ordinaSecchi(secchi, [&](std::span<const Arrivo> secchio, std::size_t fine) {
    collega(secchio);
    secchi.arrivi.rilasciaFinoA(fine);
  });
  std::uint32_t sopra = nessuno;
  while (altezzaSpina > 0) {
    sopra = togli(sopra);
  }
  albero.radice = sopra;
  return albero;
}

// A cell's children, as the pre-order layout records them.
constexpr std::uint8_t conSinistro = Misuratore::conSinistro;
constexpr std::uint8_t conDestro = Misuratore::conDestro;

// The tree laid out in pre-order: each label with the children it has.
struct Preordine {
  explicit Preordine(std::size_t quanti) : etichette(quanti), figli(quanti) {}

  piattaforma::Spazio<tipoelem> etichette;
  piattaforma::Spazio<std::uint8_t> figli;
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
        servizi::precarica(&albero.valori[destro]); // wanted once the left subtree is laid out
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

// Makes the cells from the layout in one pass, each at its parent: the one before
// it when that has a child, or else the nearest cell whose right child is still to
// be made. Both are at hand, the one in a register, the other on top of a stack
// that keeps a free slot ahead, so only the choice between them branches: a choice
// by masks would make each cell wait for the load of the other. The layout is given
// back as it is consumed.
void creaDaPreordine(Preordine disposto, Dirama& T, Misuratore& misuratore) {
  struct CellaInAttesa {
    Nodo cella;
    std::uint64_t livello;
  };
  // Few wait in most trees, so the stack grows as needed, always a slot ahead.
  std::vector<CellaInAttesa> aperte(64);
  std::size_t inAttesa = 0;
  CellaInAttesa padre{nullptr, 0};
  for (std::size_t k = 0; k < disposto.etichette.size(); ++k) {
    const tipoelem etichetta = disposto.etichette[k];
    const CellaInAttesa cella{crea(etichetta, padre.cella, T), padre.livello + 1};
    const std::uint8_t figli = disposto.figli[k];
    misuratore.cella(etichetta, cella.livello, figli);
    aperte[inAttesa] = cella;
    inAttesa += static_cast<std::size_t>(figli == (conSinistro | conDestro));
    if (inAttesa == aperte.size()) {
      aperte.resize(2 * aperte.size());
    }
    // The last cell is a leaf with no cell waiting.
    const bool foglia = figli == 0;
    inAttesa -= static_cast<std::size_t>(foglia && inAttesa > 0);
    padre = foglia ? aperte[inAttesa] : cella;
    disposto.etichette.rilasciaFinoA(k);
    disposto.figli.rilasciaFinoA(k);
  }
}

} // namespace

void ValoriLetti::nuovoPezzo() {
  if (tenuti_ >= prossimaVerifica) {
    verificaRipetuti();
    if (libero != fine) {
      return;
    }
  }
  if (tenuti_ >= std::numeric_limits<std::uint32_t>::max() - perPezzo) {
    throw std::length_error("more values than their arrivals can number");
  }
  // The first piece small, so that a short list costs little.
  pezzi.emplace_back(pezzi.empty() ? perPezzo / 64 : perPezzo);
  libero = pezzi.back().data();
  fine = libero + pezzi.back().size();
  if (conPosizioni) {
    posizioni.emplace_back(pezzi.back().size());
    posizione = posizioni.back().data();
  }
}

// Gives the estimate the sample of the values kept since the last look, and keeps
// only first arrivals when most of what is kept is repeats. Looking again when the
// kept values have doubled makes the looks cost O(1) a value.
void ValoriLetti::verificaRipetuti() {
  perOgni(pezzi, tenuti_, [&](tipoelem valore, std::uint32_t ordine) {
    if (ordine >= stimati && nelCampione(valore)) {
      stima.aggiungi(valore);
      ++nelloStimato;
    }
  });
  stimati = tenuti_;
  if (2 * stima.distinti() < static_cast<double>(nelloStimato)) {
    nelloStimato = tieniPrimiArrivi();
    stimati = tenuti_;
  }
  prossimaVerifica = std::max(2 * tenuti_, primaVerifica);
}

// Keeps the first arrival of each value, in order, where the values lay.
std::size_t ValoriLetti::tieniPrimiArrivi() {
  std::vector<bool> primo(tenuti_);
  {
    Secchi secchi = disperdi(pezzi, tenuti_);
    PrimiArrivi segna([&](const Arrivo& x) { primo[x.ordine] = true; });
    ordinaSecchi(secchi,
                 [&](std::span<const Arrivo> secchio, std::size_t /*fine*/) { segna(secchio); });
  }
  std::size_t scritti = 0;
  std::size_t nelloScritto = 0; // of them, in the sample
  std::size_t pezzoScritto = 0;
  std::size_t dentro = 0;
  // Where the value being read lies, for its place in the input.
  std::size_t pezzoLetto = 0;
  std::size_t dentroLetto = 0;
  perOgni(pezzi, tenuti_, [&](tipoelem valore, std::uint32_t ordine) {
    if (dentroLetto == pezzi[pezzoLetto].size()) {
      ++pezzoLetto;
      dentroLetto = 0;
    }
    const std::size_t letto = dentroLetto++;
    if (primo[ordine]) {
      if (dentro == pezzi[pezzoScritto].size()) {
        ++pezzoScritto;
        dentro = 0;
      }
      if (conPosizioni) {
        posizioni[pezzoScritto][dentro] = posizioni[pezzoLetto][letto];
      }
      pezzi[pezzoScritto][dentro++] = valore; // never ahead of the reading
      ++scritti;
      nelloScritto += nelCampione(valore) ? 1 : 0;
    }
  });
  tenuti_ = scritti;
  pezzi.resize(pezzoScritto + 1);
  libero = pezzi.back().data() + dentro;
  fine = pezzi.back().data() + pezzi.back().size();
  if (conPosizioni) {
    posizioni.resize(pezzoScritto + 1);
    posizione = posizioni.back().data() + dentro;
  }
  return nelloScritto;
}

ArriviLetti ValoriLetti::staccaArrivi() {
  assert(conPosizioni && "the places are kept only when asked for");
  ArriviLetti arrivi;
  for (const piattaforma::Spazio<tipoelem>& pezzo : pezzi) {
    arrivi.valori.emplace_back(pezzo.size());
    std::copy_n(pezzo.data(), pezzo.size(), arrivi.valori.back().data());
  }
  arrivi.posizioni = std::move(posizioni);
  arrivi.quanti = tenuti_;
  conPosizioni = false;
  posizioni.clear();
  posizione = nullptr;
  return arrivi;
}

std::vector<std::uint64_t> ArriviLetti::primi(std::span<const tipoelem> etichette) const {
  // The labels by their hash, open addressing: each slot holds an index into
  // `etichette` plus one, 0 when free.
  const std::size_t capienza = std::bit_ceil(2 * etichette.size() + 2);
  std::vector<std::uint32_t> posti(capienza);
  const auto posto = [&](tipoelem valore) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(valore)) * 0x9E3779B97F4A7C15U) >>
           (64U - static_cast<unsigned>(std::countr_zero(capienza)));
  };
  for (std::size_t i = 0; i < etichette.size(); ++i) {
    std::size_t p = posto(etichette[i]);
    while (posti[p] != 0) {
      p = (p + 1) & (capienza - 1);
    }
    posti[p] = static_cast<std::uint32_t>(i + 1);
  }
  std::vector<std::uint64_t> trovati(etichette.size());
  std::size_t mancano = etichette.size();
  std::size_t resto = quanti;
  for (std::size_t k = 0; k < valori.size() && mancano > 0; ++k) {
    const std::size_t qui = std::min(resto, valori[k].size());
    resto -= qui;
    for (std::size_t j = 0; j < qui && mancano > 0; ++j) {
      const tipoelem valore = valori[k][j];
      for (std::size_t p = posto(valore); posti[p] != 0; p = (p + 1) & (capienza - 1)) {
        const std::uint32_t i = posti[p] - 1;
        if (etichette[i] == valore) {
          mancano -= trovati[i] == 0 ? 1 : 0;
          trovati[i] = trovati[i] == 0 ? posizioni[k][j] : trovati[i];
          break;
        }
      }
    }
  }
  assert(mancano == 0 && "every label asked for is a value of the list");
  return trovati;
}

Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli) {
  Misuratore misuratore(livelli);
  if (valori.tenuti_ > 0) {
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

std::vector<Arrivo> ordinaPerValore(const std::vector<tipoelem>& valori) {
  Pezzi pezzi;
  pezzi.emplace_back(valori.size());
  std::copy(valori.begin(), valori.end(), pezzi.front().data());
  Secchi secchi = disperdi(pezzi, valori.size());
  std::vector<Arrivo> ordinati;
  ordinaSecchi(secchi, [&](std::span<const Arrivo> secchio, std::size_t /*fine*/) {
    ordinati.insert(ordinati.end(), secchio.begin(), secchio.end());
  });
  return ordinati;
}

} // namespace disegnaalbero

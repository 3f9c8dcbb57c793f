//===- costruzionedirama.cpp - The tree of one-by-one insertion, in linear time -===//

#include "disegnaalbero/costruzionedirama.h"

#include "interno/filadicelle.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>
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

// Calls `f` with each value held in `pezzi` from place `da` to place `a`, and its
// place, in order.
template <class F> void perOgniTra(const Pezzi& pezzi, std::size_t da, std::size_t a, F f) {
  std::size_t inizio = 0;
  for (const piattaforma::Spazio<tipoelem>& pezzo : pezzi) {
    if (inizio >= a) {
      return;
    }
    const std::size_t fine = inizio + pezzo.size();
    for (std::size_t i = std::max(da, inizio); i < std::min(a, fine); ++i) {
      f(pezzo.data()[i - inizio], static_cast<std::uint32_t>(i));
    }
    inizio = fine;
  }
}

// How a pass over some values is split into tasks on the pool: into shares of at
// least `minimo` values, up to four for each thread, so that a thread that finishes
// early finds another share; the shares are contiguous and in order.
class Ripartizione {
public:
  Ripartizione(disegnaalbero::Fili& fili, std::size_t minimo)
      : fili(fili), minimo(std::max<std::size_t>(minimo, 1)) {}

  std::size_t compiti(std::size_t quanti) const {
    return std::clamp<std::size_t>(quanti / minimo, 1, std::size_t{4} * fili.quanti());
  }
  // Calls `f(t, da, a)` for each share t, [da, a), of `quanti` values.
  template <class F> void perTratti(std::size_t quanti, F f) {
    const std::size_t k = compiti(quanti);
    auto compito = [&](std::size_t t) { f(t, quanti * t / k, quanti * (t + 1) / k); };
    fili.perOgni(k, compito);
  }

private:
  disegnaalbero::Fili& fili;
  std::size_t minimo;
};

// Arrivals scattered by the high bits of the range their keys span, into as many
// buckets as make some ten thousand each when the values are spread evenly (then a
// bucket and its sorting space fit in the second-level cache): bucket `s` is
// [inizi[s], inizi[s + 1]) of the arrivals, in order of arrival.
struct Secchi {
  std::vector<std::size_t> inizi{0};
  std::uint32_t minimo = 0;
  unsigned bitBassi = 0;

  std::size_t quanti() const { return inizi.size() - 1; }
  std::span<Arrivo> secchio(Arrivo* arrivi, std::size_t s) const {
    return {arrivi + inizi[s], inizi[s + 1] - inizi[s]};
  }
};

// Scatters the first `quanti` values of `pezzi`, with their places, into `arrivi`,
// which has room for them. Each share of the values is counted by bucket, then
// written after the shares before it in each bucket, so equal values keep their
// order.
Secchi disperdi(const Pezzi& pezzi, std::size_t quanti, Arrivo* arrivi, Ripartizione& lavoro) {
  Secchi secchi;
  if (quanti == 0) {
    return secchi;
  }
  const std::size_t compiti = lavoro.compiti(quanti);
  std::vector<std::uint32_t> minimi(compiti, nessuno);
  std::vector<std::uint32_t> massimi(compiti, 0);
  lavoro.perTratti(quanti, [&](std::size_t t, std::size_t da, std::size_t a) {
    std::uint32_t minimo = nessuno;
    std::uint32_t massimo = 0;
    perOgniTra(pezzi, da, a, [&](tipoelem valore, std::uint32_t /*ordine*/) {
      minimo = std::min(minimo, chiaveOrdinata(valore));
      massimo = std::max(massimo, chiaveOrdinata(valore));
    });
    minimi[t] = minimo;
    massimi[t] = massimo;
  });
  const std::uint32_t minimo = *std::min_element(minimi.begin(), minimi.end());
  const std::uint32_t massimo = *std::max_element(massimi.begin(), massimi.end());
  const auto bitTotali = static_cast<unsigned>(std::bit_width(massimo - minimo));
  const auto bitPerSecchi =
      std::min<unsigned>(bitTotali, std::max(static_cast<int>(std::bit_width(quanti)) - 14, 0));
  const unsigned bitBassi = bitTotali - bitPerSecchi;
  // In 64 bits, as the low bits may be all 32 of them.
  const auto secchio = [&](tipoelem valore) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(chiaveOrdinata(valore) - minimo) >>
                                    bitBassi);
  };

  const std::size_t numero = std::size_t{1} << bitPerSecchi;
  // For each share, a count by bucket, then where its next value of the bucket goes.
  std::vector<std::size_t> posti(compiti * numero);
  lavoro.perTratti(quanti, [&](std::size_t t, std::size_t da, std::size_t a) {
    std::size_t* const miei = posti.data() + t * numero;
    perOgniTra(pezzi, da, a,
               [&](tipoelem valore, std::uint32_t /*ordine*/) { ++miei[secchio(valore)]; });
  });
  secchi.inizi.assign(numero + 1, 0);
  std::size_t somma = 0;
  for (std::size_t s = 0; s < numero; ++s) {
    secchi.inizi[s] = somma;
    for (std::size_t t = 0; t < compiti; ++t) {
      somma += std::exchange(posti[t * numero + s], somma);
    }
  }
  secchi.inizi[numero] = somma;
  lavoro.perTratti(quanti, [&](std::size_t t, std::size_t da, std::size_t a) {
    std::size_t* const miei = posti.data() + t * numero;
    perOgniTra(pezzi, da, a, [&](tipoelem valore, std::uint32_t ordine) {
      arrivi[miei[secchio(valore)]++] = {valore, ordine};
    });
  });
  secchi.minimo = minimo;
  secchi.bitBassi = bitBassi;
  return secchi;
}

// Calls `f(primo, fine)` for the buckets [primo, fine) of each share of the
// arrivals: each bucket belongs to the share its first arrival falls in.
template <class F> void perGruppi(const Secchi& secchi, Ripartizione& lavoro, F f) {
  const std::vector<std::size_t>& inizi = secchi.inizi;
  const auto primoDa = [&](std::size_t posto) {
    return static_cast<std::size_t>(std::lower_bound(inizi.begin(), inizi.end() - 1, posto) -
                                    inizi.begin());
  };
  lavoro.perTratti(inizi.back(), [&](std::size_t /*t*/, std::size_t da, std::size_t a) {
    f(primoDa(da), a == inizi.back() ? secchi.quanti() : primoDa(a));
  });
}

// Sorts each bucket by the remaining bits and calls `consuma(s, secchio)` with it,
// sorted, while it is still in cache: on the pool, from the thread that sorted it,
// the buckets of a share in order.
template <class Consuma>
void ordinaSecchi(const Secchi& secchi, Arrivo* arrivi, Ripartizione& lavoro, Consuma consuma) {
  perGruppi(secchi, lavoro, [&](std::size_t primo, std::size_t fine) {
    std::size_t piuGrande = 0;
    for (std::size_t s = primo; s < fine; ++s) {
      piuGrande = std::max(piuGrande, secchi.inizi[s + 1] - secchi.inizi[s]);
    }
    std::vector<Arrivo> appoggio(piuGrande);
    for (std::size_t s = primo; s < fine; ++s) {
      const std::span<Arrivo> dentro = secchi.secchio(arrivi, s);
      ordinaPerBitBassi(dentro, appoggio.data(), secchi.minimo, secchi.bitBassi);
      consuma(s, std::span<const Arrivo>(dentro));
    }
  });
}

// Calls `primo` with the first arrival of each value in `secchio`, sorted by value,
// equal values in order of arrival. No value is in two buckets.
template <class Primo> void primiArrivi(std::span<const Arrivo> secchio, Primo primo) {
  for (std::size_t i = 0; i < secchio.size(); ++i) {
    if (i == 0 || secchio[i].valore != secchio[i - 1].valore) {
      primo(secchio[i]);
    }
  }
}

// A cell of the layout in pre-order: its label, its parent's place (none for the
// root) and its right child's (0 for none: the root is no one's child).
struct CellaDisposta {
  tipoelem etichetta;
  std::uint32_t genitore;
  std::uint32_t destro;
};

// Where each pass keeps its arrays, in the memory of the run of cells, for n values
// kept and d distinct: each is written where nothing still to be read lies, so the
// run touches little memory but its cells' own.
//
//   bytes [24n, 32n)  the arrivals, scattered by bucket and sorted
//         [0, 8d)     the first arrival of each value, in value order
//         [8d, 20d)   for each of them, its nearest neighbour on each side that
//                     arrived before it, and how many ancestors it has to its right
//         [20d, 28d)  the stacks of the passes that find those
//         [28d, 32d)  how many ancestors each has to its left, while they count
//         [20d, 32d)  the layout in pre-order, after all that
//
// Cell k, made last, takes bytes [32k, 32k + 32): made in order, it never reaches an
// entry of the layout after its own, which starts at 20d + 12(k + 1), at least
// 32(k + 1) for every k < d. It may take the room of its own entry, which its making
// copies first.
struct Disposizione {
  Disposizione(std::byte* memoria, std::size_t distinti)
      : primi(reinterpret_cast<Arrivo*>(memoria)),
        sinistri(reinterpret_cast<std::uint32_t*>(memoria + 8 * distinti)),
        destri(sinistri + distinti), maggiori(destri + distinti), pilaSinistra(maggiori + distinti),
        pilaDestra(pilaSinistra + distinti), minori(pilaDestra + distinti),
        voci(reinterpret_cast<CellaDisposta*>(pilaSinistra)), distinti(distinti) {}

  static Arrivo* arrivi(std::byte* memoria, std::size_t tenuti) {
    return reinterpret_cast<Arrivo*>(memoria + 24 * tenuti);
  }

  Arrivo* primi;
  std::uint32_t* sinistri; // the nearest earlier arrival to the left, or nessuno
  std::uint32_t* destri;   // the same to the right
  std::uint32_t* maggiori; // the ancestors with larger values
  std::uint32_t* pilaSinistra;
  std::uint32_t* pilaDestra;
  std::uint32_t* minori; // the ancestors with smaller values
  CellaDisposta* voci;
  std::size_t distinti;
};
static_assert(sizeof(Arrivo) == 8 && sizeof(CellaDisposta) == 12 && FilaDiCelle::byteDiCella == 32,
              "the layout of the passes in the run's memory counts on these sizes");

// The first arrival of each value, in value order, at the bottom of the run, from
// the arrivals at its top; how many values there are.
std::size_t primiInOrdine(const Secchi& secchi, Arrivo* arrivi, std::byte* memoria,
                          Ripartizione& lavoro) {
  std::vector<std::size_t> distinti(secchi.quanti() + 1);
  ordinaSecchi(secchi, arrivi, lavoro, [&](std::size_t s, std::span<const Arrivo> secchio) {
    primiArrivi(secchio, [&](const Arrivo& /*x*/) { ++distinti[s]; });
  });
  std::size_t somma = 0;
  for (std::size_t& conto : distinti) {
    somma += std::exchange(conto, somma);
  }
  auto* const primi = reinterpret_cast<Arrivo*>(memoria);
  perGruppi(secchi, lavoro, [&](std::size_t primo, std::size_t fine) {
    Arrivo* dove = primi + distinti[primo];
    for (std::size_t s = primo; s < fine; ++s) {
      primiArrivi(secchi.secchio(arrivi, s), [&](const Arrivo& x) { *dove++ = x; });
    }
  });
  return somma;
}

// The stack of a share, bottom first, arrivals rising; a part of one, its bottom.
struct Segmento {
  const std::uint32_t* voci;
  std::size_t quante;
};

// The stack that a share meets from the shares before it (or after it): pieces of
// their stacks, bottom first, arrivals rising throughout.
class PilaEntrante {
public:
  // The entries that arrived before `arrivo`: how many, and the last of them, the
  // nearest to the share (nessuno for none).
  std::pair<std::uint32_t, std::uint32_t> prima(std::uint32_t arrivo, const Arrivo* primi) const {
    const auto arrivato = [&](std::uint32_t v) { return primi[v].ordine < arrivo; };
    const auto fino = std::partition_point(segmenti.begin(), segmenti.end(),
                                           [&](const Segmento& s) { return arrivato(s.voci[0]); });
    if (fino == segmenti.begin()) {
      return {0, nessuno};
    }
    const Segmento& s = *(fino - 1);
    const auto dentro = static_cast<std::size_t>(
        std::partition_point(s.voci, s.voci + s.quante, arrivato) - s.voci);
    return {static_cast<std::uint32_t>(
                sotto[static_cast<std::size_t>(fino - segmenti.begin()) - 1] + dentro),
            s.voci[dentro - 1]};
  }

  // `prima` for the earliest values of a share so far, whose arrivals fall as the
  // share goes on: each is looked for downwards from where the one before was
  // found, so that a share passes each entry at most once, however many such
  // values it has (a share of falling arrivals has nothing but).
  class Discesa {
  public:
    explicit Discesa(const PilaEntrante& pila)
        : pila(pila), segmento(pila.segmenti.empty() ? 0 : pila.segmenti.size() - 1),
          dentro(pila.segmenti.empty() ? 0 : pila.segmenti.back().quante) {}

    // As `prima`, for an arrival earlier than the one before.
    std::pair<std::uint32_t, std::uint32_t> prima(std::uint32_t arrivo, const Arrivo* primi) {
      while (dentro > 0 && primi[pila.segmenti[segmento].voci[dentro - 1]].ordine > arrivo) {
        if (dentro > 1 || segmento == 0) {
          --dentro;
        } else {
          dentro = pila.segmenti[--segmento].quante;
        }
      }
      if (dentro == 0) {
        return {0, nessuno};
      }
      return {static_cast<std::uint32_t>(pila.sotto[segmento] + dentro),
              pila.segmenti[segmento].voci[dentro - 1]};
    }

  private:
    const PilaEntrante& pila;
    std::size_t segmento; // the entries [0, dentro) of this segment, and all below
    std::size_t dentro;
  };

  // The stack after a share whose earliest arrival is `minimo` and whose own stack
  // is `propria`: what of this one arrived before `minimo`, then `propria`.
  PilaEntrante dopo(std::uint32_t minimo, Segmento propria, const Arrivo* primi) const {
    PilaEntrante seguente;
    const auto [tenute, ultima] = prima(minimo, primi);
    static_cast<void>(ultima);
    for (std::size_t s = 0, resto = tenute; s < segmenti.size() && resto > 0; ++s) {
      const std::size_t qui = std::min(resto, segmenti[s].quante);
      seguente.aggiungi({segmenti[s].voci, qui});
      resto -= qui;
    }
    seguente.aggiungi(propria);
    return seguente;
  }

private:
  void aggiungi(Segmento s) {
    sotto.push_back(sotto.empty() ? 0 : sotto.back() + segmenti.back().quante);
    segmenti.push_back(s);
  }

  std::vector<Segmento> segmenti;
  std::vector<std::size_t> sotto; // the entries below each segment
};

// What a share of the values counts of their cells, and its cells just below the
// drawn levels, each with its place in pre-order and the cells of its subtree.
struct ContiDelTratto {
  Conteggio conteggio;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> tagliate;
};

// What the pass of each share leaves for the others: its stack at its end, its
// values that arrived before all to their left, as the stack of a pass from the
// right would hold them, and its earliest arrival.
struct BordiDeiTratti {
  std::vector<Segmento> sinistre;
  std::vector<Segmento> destre;
  std::vector<std::uint32_t> minimi;
};

// One pass of each share with a stack of the values that no later one has yet
// arrived before: a value's nearest earlier arrival to the left is on top when it
// comes, and to the right is the value that takes it off. A value with none in its
// share is left `nessuno`, for what the other shares leave.
BordiDeiTratti viciniNelTratto(const Disposizione& d, Ripartizione& lavoro, std::size_t compiti) {
  const Arrivo* const primi = d.primi;
  BordiDeiTratti bordi{std::vector<Segmento>(compiti), std::vector<Segmento>(compiti),
                       std::vector<std::uint32_t>(compiti)};
  lavoro.perTratti(d.distinti, [&](std::size_t t, std::size_t da, std::size_t a) {
    std::uint32_t* const pila = d.pilaSinistra + da;
    std::uint32_t* const primiDaSinistra = d.pilaDestra + da;
    std::size_t alto = 0;
    std::size_t quantiPrimi = 0;
    for (auto i = static_cast<std::uint32_t>(da); i < a; ++i) {
      const std::uint32_t arrivo = primi[i].ordine;
      while (alto > 0 && primi[pila[alto - 1]].ordine > arrivo) {
        d.destri[pila[--alto]] = i;
      }
      d.sinistri[i] = alto > 0 ? pila[alto - 1] : nessuno;
      d.destri[i] = nessuno;
      if (alto == 0) {
        primiDaSinistra[quantiPrimi++] = i;
      }
      pila[alto++] = i;
    }
    bordi.sinistre[t] = {pila, alto};
    std::reverse(primiDaSinistra, primiDaSinistra + quantiPrimi);
    bordi.destre[t] = {primiDaSinistra, quantiPrimi};
    bordi.minimi[t] = primi[pila[0]].ordine;
  });
  return bordi;
}

// Completes the share [da, a) from the stacks it meets from either side, counts
// each value's ancestors on each side, and counts its cells: the ancestors with
// smaller values are the nearest earlier arrival to the left, its own, and so on;
// those with larger values, the same to the right.
void completaTratto(const Disposizione& d, const PilaEntrante& daSinistra,
                    const PilaEntrante& daDestra, std::size_t da, std::size_t a,
                    std::size_t livelli, ContiDelTratto& conti) {
  const Arrivo* const primi = d.primi;
  PilaEntrante::Discesa aSinistra(daSinistra);
  for (auto i = static_cast<std::uint32_t>(da); i < a; ++i) {
    if (d.sinistri[i] == nessuno) {
      std::tie(d.minori[i], d.sinistri[i]) = aSinistra.prima(primi[i].ordine, primi);
    } else {
      d.minori[i] = d.minori[d.sinistri[i]] + 1;
    }
  }
  const auto quanti = static_cast<std::uint32_t>(d.distinti);
  // Counted here, not in `conti`, which lies beside the other shares' counts.
  Conteggio conteggio;
  PilaEntrante::Discesa aDestra(daDestra);
  for (auto i = static_cast<std::uint32_t>(a); i-- > da;) {
    if (d.destri[i] == nessuno) {
      std::tie(d.maggiori[i], d.destri[i]) = aDestra.prima(primi[i].ordine, primi);
    } else {
      d.maggiori[i] = d.maggiori[d.destri[i]] + 1;
    }
    const std::uint32_t primo = d.sinistri[i] == nessuno ? 0 : d.sinistri[i] + 1;
    const std::uint32_t dopo = d.destri[i] == nessuno ? quanti : d.destri[i];
    const std::uint64_t livello = std::uint64_t{d.maggiori[i]} + d.minori[i] + 1;
    conteggio.cella(primi[i].valore, livello,
                    static_cast<std::uint8_t>((primo < i ? conSinistro : 0U) |
                                              (i + 1 < dopo ? conDestro : 0U)));
    if (livello - 1 == livelli) {
      conti.tagliate.emplace_back(primo + d.maggiori[i], dopo - primo);
    }
  }
  conti.conteggio = conteggio;
}

// Links each distinct value to its nearest earlier arrival on either side, counts
// its ancestors on each side, and so counts the cells for the summary, each share
// of the values apart: what a share's own pass could not see is completed from
// what the shares before it (or after) leave, their stacks and their values that
// arrived before all to their left.
std::vector<ContiDelTratto> vicini(const Disposizione& d, Ripartizione& lavoro,
                                   std::size_t livelli) {
  const std::size_t compiti = lavoro.compiti(d.distinti);
  const BordiDeiTratti bordi = viciniNelTratto(d, lavoro, compiti);
  std::vector<PilaEntrante> daSinistra(compiti);
  std::vector<PilaEntrante> daDestra(compiti);
  for (std::size_t t = 1; t < compiti; ++t) {
    daSinistra[t] = daSinistra[t - 1].dopo(bordi.minimi[t - 1], bordi.sinistre[t - 1], d.primi);
    const std::size_t u = compiti - 1 - t;
    daDestra[u] = daDestra[u + 1].dopo(bordi.minimi[u + 1], bordi.destre[u + 1], d.primi);
  }
  std::vector<ContiDelTratto> conti(compiti);
  lavoro.perTratti(d.distinti, [&](std::size_t t, std::size_t da, std::size_t a) {
    completaTratto(d, daSinistra[t], daDestra[t], da, a, livelli, conti[t]);
  });
  return conti;
}

// The measures that the shares counted: the subtrees cut in pre-order, and the
// shape, when the tree is too tall for its cells to be balanced, unbalanced and so
// neither complete nor perfect; none when it is not, so that the shape must be
// followed in pre-order. On the free store, as they are large for a frame.
std::unique_ptr<Misure> misureDeiTratti(const std::vector<ContiDelTratto>& conti,
                                        std::uint64_t letti) {
  const auto tutti = std::make_unique<Conteggio>();
  std::vector<std::pair<std::uint32_t, std::uint64_t>> tagliate;
  for (const ContiDelTratto& tratto : conti) {
    tutti->unisci(tratto.conteggio);
    tagliate.insert(tagliate.end(), tratto.tagliate.begin(), tratto.tagliate.end());
  }
  auto misure = std::make_unique<Misure>();
  Riepilogo& r = misure->riepilogo = tutti->riepilogo(letti);
  if (puoEssereBilanciato(r.celle, r.altezza)) {
    return nullptr;
  }
  r.bilanciato = r.completo = r.perfetto = false;
  std::sort(tagliate.begin(), tagliate.end());
  for (const auto& [posto, celle] : tagliate) {
    misure->tagliate.push_back(celle);
  }
  return misure;
}

// Lays the tree out in pre-order. A value's subtree holds the values between its
// nearest earlier arrivals, and before it in pre-order come its ancestors and the
// values smaller than its subtree's that are not ancestors: its place is the first
// value of its subtree plus its ancestors with larger values. Its parent is the
// later of its two nearest earlier arrivals.
void inPreordine(const Disposizione& d, Ripartizione& lavoro) {
  const auto posto = [&](std::uint32_t i) {
    return (d.sinistri[i] == nessuno ? 0 : d.sinistri[i] + 1) + d.maggiori[i];
  };
  const auto quanti = static_cast<std::uint32_t>(d.distinti);
  lavoro.perTratti(d.distinti, [&](std::size_t /*t*/, std::size_t da, std::size_t a) {
    for (auto i = static_cast<std::uint32_t>(da); i < a; ++i) {
      const std::uint32_t sx = d.sinistri[i];
      const std::uint32_t dx = d.destri[i];
      const std::uint32_t primo = sx == nessuno ? 0 : sx + 1;
      const std::uint32_t dopo = dx == nessuno ? quanti : dx;
      const std::uint32_t k = primo + d.maggiori[i];
      std::uint32_t padre = nessuno;
      if (sx != nessuno || dx != nessuno) {
        const bool aSinistra =
            dx == nessuno || (sx != nessuno && d.primi[sx].ordine > d.primi[dx].ordine);
        padre = posto(aSinistra ? sx : dx);
      }
      d.voci[k] = {d.primi[i].valore, padre, i + 1 < dopo ? k + 1 + (i - primo) : 0};
    }
  });
}

// Makes the cells from the layout, cell k at the k-th place of the run, with a left
// child when the cell after it is its child and not its right one. The cells that
// lie below the layout are made first, all at once; then, in turns, those whose room
// holds only entries already used, a part of what is left that shrinks by 12/32 a
// turn: the cells of a turn reach no entry of their own turn or a later one. The
// last few are made in order by one thread.
void creaCelle(const Disposizione& d, FilaDiCelle& fila, Ripartizione& lavoro) {
  const std::size_t quanti = d.distinti;
  const auto crea = [&](std::size_t k) {
    // As bytes: the cell may take the room of the entry it is made from.
    CellaDisposta voce{};
    std::memcpy(&voce, d.voci + k, sizeof voce);
    std::uint32_t padreDopo = nessuno;
    if (k + 1 < quanti) {
      std::memcpy(&padreDopo,
                  reinterpret_cast<const std::byte*>(d.voci + k + 1) +
                      offsetof(CellaDisposta, genitore),
                  sizeof padreDopo);
    }
    const bool sinistro = padreDopo == k && voce.destro != k + 1;
    fila.crea(k, voce.etichetta, voce.genitore == nessuno ? nullptr : fila.cella(voce.genitore),
              sinistro ? fila.cella(k + 1) : nullptr,
              voce.destro != 0 ? fila.cella(voce.destro) : nullptr);
  };
  constexpr std::size_t inOrdine = 4096;
  std::size_t fatte = 0;
  while (quanti - fatte > inOrdine) {
    const std::size_t fino = (12 * fatte + 20 * quanti) / 32;
    lavoro.perTratti(fino - fatte, [&](std::size_t /*t*/, std::size_t da, std::size_t a) {
      for (std::size_t k = fatte + da; k < fatte + a; ++k) {
        crea(k);
      }
    });
    fatte = fino;
  }
  for (std::size_t k = fatte; k < quanti; ++k) {
    crea(k);
  }
}

// Measures the cells, which lie in pre-order, their levels found from their
// children: a cell with a child is followed by it, a leaf by the right child of the
// nearest cell that waits for one, whose level waits on a stack.
void misuraCelle(const FilaDiCelle& fila, std::size_t quanti, const Dirama& T,
                 Misuratore& misuratore) {
  // Few wait in most trees, so the stack grows as needed, always a slot ahead.
  std::vector<std::uint64_t> attese(64);
  std::size_t inAttesa = 0;
  std::uint64_t livello = 1;
  for (std::size_t k = 0; k < quanti; ++k) {
    const Nodo u = fila.cella(k);
    const auto f = static_cast<std::uint8_t>((T.sinistroVuoto(u) ? 0U : conSinistro) |
                                             (T.destroVuoto(u) ? 0U : conDestro));
    misuratore.cella(T.leggiNodo(u), livello, f);
    attese[inAttesa] = livello + 1;
    inAttesa += static_cast<std::size_t>(f == (conSinistro | conDestro));
    if (inAttesa == attese.size()) {
      attese.resize(2 * attese.size());
    }
    const auto foglia = static_cast<std::uint64_t>(f == 0);
    inAttesa -= static_cast<std::size_t>(foglia & static_cast<std::uint64_t>(inAttesa > 0));
    // Both at hand and one taken by a mask: a branch would be a coin toss.
    const std::uint64_t scelta = std::uint64_t{0} - foglia;
    livello = (attese[inAttesa] & scelta) | ((livello + 1) & ~scelta);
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
  perOgniTra(pezzi, 0, tenuti_, [&](tipoelem valore, std::uint32_t ordine) {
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
    disegnaalbero::Fili solo(1);
    Ripartizione lavoro(solo, tenuti_);
    piattaforma::Spazio<Arrivo> arrivi(tenuti_);
    const Secchi secchi = disperdi(pezzi, tenuti_, arrivi.data(), lavoro);
    ordinaSecchi(secchi, arrivi.data(), lavoro,
                 [&](std::size_t /*s*/, std::span<const Arrivo> secchio) {
                   primiArrivi(secchio, [&](const Arrivo& x) { primo[x.ordine] = true; });
                 });
  }
  std::size_t scritti = 0;
  std::size_t nelloScritto = 0; // of them, in the sample
  std::size_t pezzoScritto = 0;
  std::size_t dentro = 0;
  // Where the value being read lies, for its place in the input.
  std::size_t pezzoLetto = 0;
  std::size_t dentroLetto = 0;
  perOgniTra(pezzi, 0, tenuti_, [&](tipoelem valore, std::uint32_t ordine) {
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

Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli,
                             disegnaalbero::Fili& fili, std::size_t valoriPerCompito) {
  const std::size_t tenuti = valori.tenuti_;
  if (tenuti == 0) {
    return Misuratore(livelli).fine(valori.letti_);
  }
  Ripartizione lavoro(fili, valoriPerCompito);
  FilaDiCelle fila(tenuti);
  try {
    Secchi secchi =
        disperdi(valori.pezzi, tenuti, Disposizione::arrivi(fila.memoria(), tenuti), lavoro);
    valori.pezzi = Pezzi();
    const std::size_t distinti =
        primiInOrdine(secchi, Disposizione::arrivi(fila.memoria(), tenuti), fila.memoria(), lavoro);
    secchi = Secchi();
    fila.restituisci(distinti);
    const Disposizione d(fila.memoria(), distinti);
    std::unique_ptr<Misure> misure = misureDeiTratti(vicini(d, lavoro, livelli), valori.letti_);
    inPreordine(d, lavoro);
    creaCelle(d, fila, lavoro);
    fila.radice(T, 0, distinti);
    if (!misure) {
      // On the free store, as it is large for a frame.
      const auto misuratore = std::make_unique<Misuratore>(livelli);
      misuraCelle(fila, distinti, T, *misuratore);
      misure = std::make_unique<Misure>(misuratore->fine(valori.letti_));
    }
    return std::move(*misure);
  } catch (...) {
    T.creaBinalbero();
    fila.restituisci(0);
    throw;
  }
}

Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli) {
  disegnaalbero::Fili solo(1);
  return costruisciComeUnoAUno(std::move(valori), T, livelli, solo);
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
  disegnaalbero::Fili solo(1);
  Ripartizione lavoro(solo, 1);
  piattaforma::Spazio<Arrivo> arrivi(valori.size());
  const Secchi secchi = disperdi(pezzi, valori.size(), arrivi.data(), lavoro);
  std::vector<Arrivo> ordinati;
  ordinaSecchi(secchi, arrivi.data(), lavoro,
               [&](std::size_t /*s*/, std::span<const Arrivo> secchio) {
                 ordinati.insert(ordinati.end(), secchio.begin(), secchio.end());
               });
  return ordinati;
}

} // namespace disegnaalbero

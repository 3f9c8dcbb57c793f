//===- costruzionedirama.h - The tree of one-by-one insertion, in linear time -===//
//
// `costruisciComeUnoAUno` builds the tree that inserting values one by one from the
// root, in their order, builds with `inserimentOrdinato`, without a descent from
// the root per value: that costs the square of the input on sorted input, where
// the tree is a chain.
//
// The tree of one-by-one insertion is the tree of the distinct values in which every
// parent arrived before its children and every subtree holds a contiguous range of
// values: a Cartesian tree on value and first arrival. In it a value's parent is the
// later of its nearest earlier arrivals on either side in value order, its subtree
// holds the values between those two, and its place in pre-order is the first value
// of its subtree plus its ancestors with larger values. So the construction sorts the
// first arrivals by value (a scatter by the high bits, then each bucket sorted by
// the rest while it is in cache), finds each value's nearest earlier arrivals and
// counts its ancestors with a stack, lays the tree out in pre-order, and makes the
// cells from that layout, in a run of cells of the store (`FilaDiCelle`), cell by
// cell in pre-order. What the drawings and the summary need is counted with the
// ancestors; only a tree short enough for its cells to be balanced is then walked
// in pre-order for its shape.
//
// Every pass runs on a pool of threads, in shares of the values: a share's stack is
// completed with what the shares on either side leave, which only the values that
// arrived before all of their share on one side need, so the result is that of one
// pass whatever the shares. Written with no recursion.
//
// Cost: O(n) time for n values. Memory: `ValoriLetti` keeps 4 bytes for each value
// it keeps. It drops at once a value still held by a small table of recently kept
// values, and once it holds some millions it estimates from time to time how many
// of them are distinct; when fewer than half are, it keeps only the first arrival
// of each. So its memory follows the distinct values, within a factor of four,
// whatever the repeats. The construction takes a run of 32 bytes for each value
// kept, and every pass keeps its arrays there, where the cells of a later pass are
// made (see costruzionedirama.cpp): the values are given back once scattered, the
// room of the cells that repeats leave unmade once the first arrivals are known, so
// that the run touches about the memory of its cells.
//
// A run that shows when each value first came (the page) asks `ValoriLetti` to keep
// the place in the input of each value it keeps, 8 bytes more each, and takes them,
// as `ArriviLetti`, before the construction consumes the values. The other runs add
// their values as before.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_COSTRUZIONEDIRAMA_H
#define ALBERO_COSTRUZIONEDIRAMA_H

#include "dirama.h"
#include "disegnaalbero/fili.h"
#include "disegnaalbero/misuredirama.h"
#include "disegnaalbero/stimadistinti.h"
#include "piattaforma/spazio.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace disegnaalbero {
// A value and its place among the values kept.
struct Arrivo {
  tipoelem valore;
  std::uint32_t ordine;
};

// The first arrivals in the input of the values of a list, taken from `ValoriLetti`.
//
// Invariant: `posizioni` has a place, from 1, for each value of `valori`, both in
// pieces of the same sizes holding `quanti` values in order of arrival; the places
// grow, and the first arrival of each value given is among them.
class ArriviLetti {
public:
  // For each of `etichette`, distinct values of the list, the place in the input of
  // its first arrival. One pass over the values kept, which stops once all are found.
  std::vector<std::uint64_t> primi(std::span<const tipoelem> etichette) const;

private:
  friend class ValoriLetti;

  std::vector<piattaforma::Spazio<tipoelem>> valori;
  std::vector<piattaforma::Spazio<std::uint64_t>> posizioni;
  std::size_t quanti = 0;
};

// The values of a list as they are read, for `costruisciComeUnoAUno`: a value
// already kept is dropped when it is still among the recently kept ones (a repeat
// changes nothing in the tree, and dropping it early keeps a stream of repeats
// from filling the memory), and all later arrivals of a value are dropped together
// when most of what is kept is repeats; the rest are kept in order of arrival.
//
// Invariant: with `conPosizioni`, `posizioni` has a piece of the same size for each
// piece of `pezzi`, and the place in the input of each value kept at the same index.
class ValoriLetti {
public:
  ValoriLetti() = default;
  // Keeping also the place in the input of each value kept, when `conPosizioni`.
  explicit ValoriLetti(bool conPosizioni) : conPosizioni(conPosizioni) {}

  // Throws std::length_error when the values kept would reach 2^32 - 2^20 - 1: their
  // places are numbered in 32 bits, a piece of 2^20 at a time.
  void aggiungi(tipoelem valore) { aggiungiValore<false>(valore); }
  // The same, keeping the value's place in the input if it is kept: for values made
  // `conPosizioni`, which are all given so. A function of its own, so that the
  // reading of the other runs stays as it is.
  void aggiungiConPosizione(tipoelem valore) { aggiungiValore<true>(valore); }

  // The places in the input of the first arrivals of the values given so far, taken
  // away: values given after this keep no place. A copy of the values kept goes with
  // them, as the construction consumes these. Only when made `conPosizioni`.
  ArriviLetti staccaArrivi();

  // Every value given, repeats included.
  std::uint64_t letti() const { return letti_; }
  // The values kept.
  std::size_t tenuti() const { return tenuti_; }

private:
  friend Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli,
                                      disegnaalbero::Fili& fili, std::size_t valoriPerCompito);

  template <bool conPosizione> void aggiungiValore(tipoelem valore) {
    assert(conPosizione == conPosizioni && "the values of a list all given alike");
    ++letti_;
    std::uint32_t& recente = recenti[posto(valore)];
    if (tenuti_ > 0 && static_cast<tipoelem>(recente) == valore) {
      return;
    }
    if (tenuti_ == 0) {
      // No slot may match a value unseen.
      std::fill(recenti.begin(), recenti.end(), static_cast<std::uint32_t>(valore));
    }
    recente = static_cast<std::uint32_t>(valore);
    if (libero == fine) {
      nuovoPezzo();
    }
    assert(libero < fine && "a piece has room for the value");
    *libero++ = valore;
    if constexpr (conPosizione) {
      *posizione++ = letti_;
    }
    ++tenuti_;
  }

  static constexpr unsigned bitRecenti = 12;
  // Kept in pieces of 4 MiB, so that growing copies nothing.
  static constexpr std::size_t perPezzo = std::size_t{1} << 20U;
  // From how many kept values on the repeats are looked for: fewer cost little
  // memory.
  static constexpr std::size_t primaVerifica = std::size_t{4} << 20U;
  static std::size_t posto(tipoelem valore) {
    return (static_cast<std::uint32_t>(valore) * 0x9E3779B1U) >> (32U - bitRecenti);
  }
  void nuovoPezzo();
  void verificaRipetuti();
  // Returns how many of the values it keeps are in the sample.
  std::size_t tieniPrimiArrivi();

  std::uint64_t letti_ = 0;
  std::size_t tenuti_ = 0;
  std::vector<piattaforma::Spazio<tipoelem>> pezzi;
  tipoelem* libero = nullptr;
  tipoelem* fine = nullptr;
  bool conPosizioni = false;
  std::vector<piattaforma::Spazio<std::uint64_t>> posizioni;
  std::uint64_t* posizione = nullptr; // beside `libero`
  // On the free store, as the values read are kept on the stack of the run.
  std::vector<std::uint32_t> recenti = std::vector<std::uint32_t>(std::size_t{1} << bitRecenti);
  // The kept values whose hash falls in a sixteenth of its range, given to `stima`:
  // their share of distinct values is that of all, estimated at a sixteenth of the
  // cost.
  static bool nelCampione(tipoelem valore) { return posto(valore) >> (bitRecenti - 4U) == 0; }
  StimaDistinti stima;
  std::size_t nelloStimato = 0; // the kept values of the sample
  std::size_t stimati = 0;      // the kept values looked at for the sample
  std::size_t prossimaVerifica = primaVerifica;
};

// Fewer values than this a task would cost more in waking a thread than they save.
inline constexpr std::size_t valoriPerCompitoPredefiniti = std::size_t{1} << 16U;

// Builds in `T`, which must be empty, the tree that inserting the values one by one
// from the root in their order would build, and measures it for a drawing of its
// first `livelli` levels. Its passes run on `fili` in tasks of at least
// `valoriPerCompito` values (a smaller input takes none of the pool's threads); the
// tree and its measures are the same however many there are. Lets std::bad_alloc
// through, leaving `T` empty.
Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli,
                             disegnaalbero::Fili& fili,
                             std::size_t valoriPerCompito = valoriPerCompitoPredefiniti);
// The same on the caller's thread alone.
Misure costruisciComeUnoAUno(ValoriLetti valori, Dirama& T, std::size_t livelli);
// The same, from the values in a vector.
void costruisciComeUnoAUno(const std::vector<tipoelem>& valori, Dirama& T);

// The values with their places, sorted by value, equal values in their order: a
// scatter by the high bits of the range the values span, then each bucket sorted
// by the remaining bits, least significant digit first; O(n) time.
std::vector<Arrivo> ordinaPerValore(const std::vector<tipoelem>& valori);

} // namespace disegnaalbero

#endif // ALBERO_COSTRUZIONEDIRAMA_H

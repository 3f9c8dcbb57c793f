//===- lettoreparallelo.h - A list of integers parsed on a pool of threads -===//
//
// `LettoreParallelo` reads a list of values as `comune::LettoreInteri` and
// `prossimoDellaLista` read it, by the same rules and up to the same end (the end
// mark -1, the end of the input, or a failure of the stream), but parses a large
// input on a pool of threads. It takes the text in blocks of up to 4 MiB, as the
// stream gives it; a block is parsed up to its last place where a token starts after
// white space, and the rest goes on to the next block, so that no token is cut. A
// block of much text is cut at such places into pieces parsed on the pool, a smaller
// one is parsed by one thread, so small inputs start none.
//
// Two blocks take turns: while the pool parses one, the caller fills the other with
// what the stream has ready, and a thread of the pool hands the values of the block
// before on, in order, up to the end mark (a block parsed by one thread is parsed
// after those values are handed on, on the caller's). The stream is waited on only when every
// value taken so far has been handed on and what is held has no whole token: so a
// terminal is answered line by line, and nothing is asked of the stream, or waited
// for, once the end mark has been handed on. A single token longer than a block (no
// white space in 4 MiB) makes it read the rest with `LettoreInteri`.
//
// Memory: two blocks, and room for the values of each, 24 MiB taken with the reader;
// pages of them are touched only as they are used. The words skipped are kept as
// `LettoreInteri` keeps them, each piece's apart, and told in order.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DISEGNAALBERO_LETTOREPARALLELO_H
#define ALBERO_DISEGNAALBERO_LETTOREPARALLELO_H

#include "comune/lettoreinteri.h"
#include "disegnaalbero/fili.h"
#include "tipoelem.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <streambuf>
#include <system_error>

namespace disegnaalbero {
class LettoreParallelo {
public:
  // Reads from `sorgente`, parsing on `fili`; both must outlive the reader. The
  // memory is taken here: std::bad_alloc when there is none.
  LettoreParallelo(std::streambuf& sorgente, Fili& fili);
  LettoreParallelo(const LettoreParallelo&) = delete;
  LettoreParallelo& operator=(const LettoreParallelo&) = delete;
  ~LettoreParallelo();

  // Calls `prendi(std::span<const tipoelem>)` with the values of the list, in order,
  // some at a time, up to its end; from any one thread of the pool at a time, each
  // call done before the next begins. Once only.
  template <class Prendi> void leggiLista(Prendi prendi) {
    leggi([](void* f, std::span<const tipoelem> valori) { (*static_cast<Prendi*>(f))(valori); },
          &prendi);
  }

  // As `LettoreInteri::finisceACapo`: whether what the stream has handed over ends
  // with a line end, or is nothing.
  bool finisceACapo() const;
  // As `LettoreInteri::guasto`.
  std::error_code guasto() const;
  // The words skipped before the list's end, once it is read.
  const comune::Saltate& saltate() const { return *saltate_; }

private:
  using Consegna = void (*)(void* contesto, std::span<const tipoelem> valori);
  class Ripresa;

  static constexpr std::size_t pezziMassimi = 64;

  // A block of text and the values of its whole tokens, parsed in pieces.
  // Invariant: piece p is [tagli[p], tagli[p + 1]) of the text, each cut where a
  // token starts after white space, and its values are quanti[p] from posto(p).
  struct Blocco {
    Blocco();
    char* dati() { return testo.get() + margine; }
    tipoelem* posto(std::size_t p) { return valori.get() + tagli[p] / 2 + p; }

    static constexpr std::size_t margine = comune::margineDelTesto;
    std::unique_ptr<char[]> testo;      // NOLINT(*-avoid-c-arrays): untouched until used
    std::unique_ptr<tipoelem[]> valori; // NOLINT(*-avoid-c-arrays)
    std::size_t tenuti = 0;             // bytes of text held
    std::size_t completi = 0;           // of them, the whole tokens' and the white space after
    std::size_t pezzi = 0;
    std::array<std::size_t, pezziMassimi + 1> tagli{};
    std::array<std::size_t, pezziMassimi> quanti{};
    std::array<comune::Saltate, pezziMassimi> saltate{};
  };

  void leggi(Consegna consegna, void* contesto);
  void riempi(Blocco& blocco, bool attendi);
  bool taglia(Blocco& blocco);
  bool consegnaBlocco(Blocco& blocco, Consegna consegna, void* contesto);
  void leggiIlResto(Blocco& blocco, Consegna consegna, void* contesto);

  comune::SorgenteDiTesto sorgente;
  std::streambuf& flusso;
  Fili& fili;
  std::unique_ptr<std::array<Blocco, 2>> blocchi; // large for a frame
  bool aCapo = true;                              // the last byte handed over is a line end
  // Once a token longer than a block has been met, the rest is read with these.
  std::unique_ptr<Ripresa> ripresa;
  std::optional<comune::LettoreInteri> resto;
  std::unique_ptr<comune::Saltate> saltate_ =
      std::make_unique<comune::Saltate>(); // large for a frame
};

} // namespace disegnaalbero

#endif // ALBERO_DISEGNAALBERO_LETTOREPARALLELO_H

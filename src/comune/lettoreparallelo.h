//===- lettoreparallelo.h - A list of integers parsed on a pool of threads -===//
//
// `LettoreParallelo` reads a list of values as `LettoreInteri` and
// `prossimoDellaLista` read it, by the same rules and up to the same end (the end
// mark -1, the end of the input, or a failure of the stream), but parses a large
// input on a pool of threads. It takes the text in blocks of up to 4 MiB, as the
// stream gives it; a block is parsed up to its last place where a token starts after
// white space, and the rest is kept for the next, so that no token is cut. A block
// of much text is cut at such places into pieces, parsed on the pool, their values
// handed on in order; a smaller one is parsed by the caller alone, so small inputs
// start no thread. It waits for the stream only when what it holds has no whole
// token left: a terminal is answered line by line, and nothing is asked of the
// stream once the end mark is read. A single token longer than a block (no white
// space in 4 MiB) makes it read the rest of the input with `LettoreInteri`.
//
// Memory: the block, and room for the values of one block, 12 MiB, taken with the
// reader; pages of them are touched only as they are used.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTOREPARALLELO_H
#define ALBERO_LETTOREPARALLELO_H

#include "comune/fili.h"
#include "comune/lettoreinteri.h"
#include "tipoelem.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <streambuf>
#include <system_error>

namespace comune {
class LettoreParallelo {
public:
  // Reads from `sorgente`, parsing on `fili`; both must outlive the reader. The
  // memory is taken here: std::bad_alloc when there is none.
  LettoreParallelo(std::streambuf& sorgente, Fili& fili);
  LettoreParallelo(const LettoreParallelo&) = delete;
  LettoreParallelo& operator=(const LettoreParallelo&) = delete;
  ~LettoreParallelo();

  // Calls `prendi(std::span<const tipoelem>)` with the values of the list, in order,
  // some at a time, up to its end. Once only.
  template <class Prendi> void leggiLista(Prendi prendi) {
    leggi([](void* f, std::span<const tipoelem> valori) { (*static_cast<Prendi*>(f))(valori); },
          &prendi);
  }

  // As `LettoreInteri::finisceACapo`: whether what the stream has handed over ends
  // with a line end, or is nothing.
  bool finisceACapo() const;
  // As `LettoreInteri::guasto`.
  std::error_code guasto() const;

private:
  using Consegna = void (*)(void* contesto, std::span<const tipoelem> valori);
  class Ripresa;

  void leggi(Consegna consegna, void* contesto);
  std::size_t prendiBlocco(std::size_t tenuti);
  std::size_t ultimoTaglio(std::size_t tenuti) const;
  bool consegnaValori(std::size_t completi, Consegna consegna, void* contesto);
  void leggiIlResto(std::size_t tenuti, Consegna consegna, void* contesto);

  SorgenteDiTesto sorgente;
  std::streambuf& flusso;
  Fili& fili;
  std::unique_ptr<char[]> blocco;     // NOLINT(*-avoid-c-arrays): untouched until used
  std::unique_ptr<tipoelem[]> valori; // NOLINT(*-avoid-c-arrays)
  bool aCapo = true;                  // the last byte handed over is a line end
  // Once a token longer than a block has been met, the rest is read with these.
  std::unique_ptr<Ripresa> ripresa;
  std::optional<LettoreInteri> resto;
};

} // namespace comune

#endif // ALBERO_LETTOREPARALLELO_H

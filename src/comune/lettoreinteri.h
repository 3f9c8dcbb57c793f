//===- lettoreinteri.h - Integers from a stream, as `std::istream >> int` reads them -===//
//
// `LettoreInteri` yields the integers of a stream buffer with the rules of the
// formatted extraction of an `int` in the classic locale: white space before a value
// is skipped, a sign is taken, leading zeros are fine, and a value ends at the first
// character that is not a digit ("12.5" gives 12, "5-1" gives 5 then -1). A token
// that does not extract (no digits, or outside the 32-bit range) is skipped up to
// the next white space, and reading goes on; the words skipped are kept, to be told.
//
// It takes from the stream buffer only what the buffer can give without waiting
// (`in_avail`: from a file, the rest of it; from a pipe or a terminal, what has
// arrived), up to 1 MiB at a time, and waits for more only when a value may go on
// past it, so a user at a terminal gets each value as soon as its line is typed,
// and a file is read in pieces of 1 MiB. The end of the input, once reported, is
// final: the buffer is not asked again, as `>>` would not ask a stream at its end.
// A buffer that throws (the standard file buffer does on a failed read) ends the
// input too, and the reader keeps the reason; a std::bad_alloc is let through, as
// memory that ran out is not a read error. Cost: O(1) per character, and a block of
// 1 MiB and a batch of 256 values on the heap, allocated with the reader. The tokens
// that lie whole in the block, as nearly all do, are taken a batch at a time, in one
// go while the reader's tables and the block are in cache: on x86-64, 64 characters
// at a time with the SSE2 instructions that every such processor has, the digits of
// a value combined together; elsewhere, and wherever the characters are unusual, a
// token at a time, its digits eight at a time.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_LETTOREINTERI_H
#define ALBERO_LETTOREINTERI_H

#include "comune/parolesaltate.h"
#include "tipoelem.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <streambuf>
#include <system_error>
#include <vector>

namespace comune {
// What a stream buffer for the readers throws when a read fails: the read's reason,
// with no text, so that throwing it takes no memory beyond the exception's own (a
// std::system_error composes its text as it is made, and memory may be what is
// short).
class LetturaFallita final : public std::exception {
public:
  explicit LetturaFallita(std::error_code motivo) noexcept : motivo(motivo) {}
  const char* what() const noexcept override { return "comune::LetturaFallita"; }
  std::error_code codice() const noexcept { return motivo; }

private:
  std::error_code motivo;
};

// The bytes of a stream buffer as the readers take them: what the buffer can give
// without waiting (`in_avail`), or, when it has nothing ready and the reader must
// wait, what one read gives, which at a terminal is one line. The end of the input,
// once reported, is final, and so is a failure: a buffer that throws ends the input,
// and the reason is kept; a std::bad_alloc is let through, as memory that ran out is
// not a read error.
class SorgenteDiTesto {
public:
  // Takes from `sorgente`, which must outlive it.
  explicit SorgenteDiTesto(std::streambuf& sorgente) : sorgente(sorgente) {}

  // Takes into `dove` up to `quanti` (at least 1) bytes of what is ready, waiting
  // for a read when nothing is and `attendi` says so; how many it took, 0 at the end
  // of the input, after a failure, or when nothing was ready and it was not to wait.
  std::size_t prendi(char* dove, std::size_t quanti, bool attendi);
  bool finita() const { return finito; }
  // The error of the exception that the stream buffer threw (std::io_errc::stream
  // when it carried none); empty while it has not failed.
  std::error_code guasto() const { return errore; }

private:
  std::streambuf& sorgente;
  bool finito = false;
  std::error_code errore;
};

// The values of a text whose every token ends inside it, by the rules of
// `LettoreInteri`: the text [inizio, fine) starts a word, ends with white space, and
// the byte at `fine` is no white space, so that a text cut there reads as it would
// whole. The 16 bytes before `inizio` and after `fine` are read, not used. Stores
// the values at `valori`, which has room for (fine - inizio) / 2 + 1, and returns
// how many; the words skipped go to `saltate`.
std::size_t valoriDelTesto(const char* inizio, const char* fine, tipoelem* valori,
                           Saltate& saltate);
// The bytes on either side of such a text that are read.
inline constexpr std::size_t margineDelTesto = 16;

class LettoreInteri {
public:
  // Reads from `sorgente`, which must outlive the reader.
  explicit LettoreInteri(std::streambuf& sorgente)
      : sorgente(sorgente), blocco(davanti + dimensione + margine) {
    letto = disponibile = inizio();
  }
  LettoreInteri(const LettoreInteri&) = delete;
  LettoreInteri& operator=(const LettoreInteri&) = delete;

  // Stores the next value that extracts and returns true; false at the end of the
  // input, or once the stream buffer has failed.
  bool leggi(tipoelem& valore) {
    if (presi == pronti) {
      return leggiOltre(valore);
    }
    valore = lotto[presi++];
    return true;
  }

  // Whether what the stream has handed over so far ends with a line end, or is
  // nothing: at a terminal, whether the cursor stands at the start of a line.
  bool finisceACapo() const { return disponibile == inizio() || disponibile[-1] == '\n'; }

  // Why the input ended early: the error of the exception that the stream buffer
  // threw (std::io_errc::stream when it carried none); empty while it has not failed.
  std::error_code guasto() const { return sorgente.guasto(); }

  // The words skipped so far. A word cut by a refill of the block, once a MiB, is
  // kept from the refill on.
  const Saltate& saltate() const { return *saltate_; }

private:
  // What `guarda` gives at the end of the input.
  static constexpr int nessunCarattere = std::streambuf::traits_type::eof();
  static constexpr std::size_t dimensione = std::size_t{1} << 20U;
  // Before the block, room for reading the 16 bytes that end at any of its
  // characters; past it, a byte that ends any token, then room for reading two
  // words at a time from any character of the block.
  static constexpr std::size_t davanti = 16;
  static constexpr std::size_t margine = 16;

  const char* inizio() const { return blocco.data() + davanti; }
  bool leggiOltre(tipoelem& valore);
  bool riempiLotto();
  int guarda();
  void avanza() { ++letto; }
  bool riempi();
  int saltaSpazi();
  enum class Estratto { valore, nonIntero, fuoriIntervallo };
  Estratto estrai(tipoelem& valore);
  void saltaToken();

  SorgenteDiTesto sorgente;
  std::vector<char> blocco;
  // [letto, disponibile) is what has been taken from the stream and not yet used.
  const char* letto = nullptr;
  const char* disponibile = nullptr;
  std::size_t riempimenti = 0; // of the block, which move what it holds
  // Values already taken from the block, [presi, pronti) not yet given.
  static constexpr std::size_t capienzaLotto = 256;
  std::vector<tipoelem> lotto = std::vector<tipoelem>(capienzaLotto);
  std::size_t presi = 0;
  std::size_t pronti = 0;
  std::unique_ptr<Saltate> saltate_ = std::make_unique<Saltate>(); // large for a frame
};

// The next value of such a list: false at its end mark, at the end of the input, or
// once the input has failed.
inline bool prossimoDellaLista(LettoreInteri& ingresso, tipoelem& valore) {
  return ingresso.leggi(valore) && valore != fineInserimento;
}

} // namespace comune

#endif // ALBERO_LETTOREINTERI_H

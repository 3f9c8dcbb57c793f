//===- lettoreparallelo.cpp - A list of integers parsed on a pool of threads -===//

#include "comune/lettoreparallelo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace comune {

namespace {

constexpr std::size_t margine = margineDelTesto;
constexpr std::size_t capienza = std::size_t{4} << 20U;
// Less text is parsed by the caller in about the time it takes the pool to wake.
constexpr std::size_t testoInParallelo = std::size_t{1} << 20U;
// Pieces enough for each thread to take several, so that none waits long for another.
constexpr std::size_t testoPerPezzo = std::size_t{64} << 10U;
constexpr std::size_t pezziMassimi = 64;
// Each piece's values go at half its text's place in the block, plus one for each
// piece before it, so that no piece's values reach the next piece's.
constexpr std::size_t postiPerValori = capienza / 2 + pezziMassimi + 2;

// White space as the reader takes it: that of the classic locale.
bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The place of the end mark among `valori`, or their end.
const tipoelem* finoAllaFine(std::span<const tipoelem> valori) {
  return std::find(valori.data(), valori.data() + valori.size(), fineInserimento);
}

} // namespace

// The bytes held when a token too long for a block was met, then the rest of the
// stream, for `LettoreInteri`: what is ready is what it holds, or what the stream
// has ready once those are taken.
class LettoreParallelo::Ripresa final : public std::streambuf {
public:
  Ripresa(char* tenuti, std::size_t quanti, std::streambuf& seguito) : seguito(seguito) {
    setg(tenuti, tenuti, tenuti + quanti);
  }

protected:
  std::streamsize showmanyc() override { return seguito.in_avail(); }
  int_type underflow() override {
    if (seguito.sgetc() == traits_type::eof()) {
      return traits_type::eof();
    }
    const std::streamsize pronti = std::max<std::streamsize>(seguito.in_avail(), 1);
    const std::streamsize presi = seguito.sgetn(
        proprio.data(), std::min(pronti, static_cast<std::streamsize>(proprio.size())));
    setg(proprio.data(), proprio.data(), proprio.data() + presi);
    return presi > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }
  std::streamsize xsgetn(char* dove, std::streamsize quanti) override {
    const std::streamsize tenuti = std::min<std::streamsize>(egptr() - gptr(), quanti);
    if (tenuti > 0) {
      std::memcpy(dove, gptr(), static_cast<std::size_t>(tenuti));
      gbump(static_cast<int>(tenuti));
      return tenuti;
    }
    return seguito.sgetn(dove, quanti);
  }

private:
  std::streambuf& seguito;
  std::vector<char> proprio = std::vector<char>(std::size_t{64} << 10U);
};

LettoreParallelo::LettoreParallelo(std::streambuf& sorgente, Fili& fili)
    : sorgente(sorgente), flusso(sorgente), fili(fili),
      blocco(std::make_unique_for_overwrite<char[]>(margine + capienza + 2 + margine)),
      valori(std::make_unique_for_overwrite<tipoelem[]>(postiPerValori)) {
  std::fill_n(blocco.get(), margine, ' ');
}

LettoreParallelo::~LettoreParallelo() = default;

bool LettoreParallelo::finisceACapo() const { return resto ? resto->finisceACapo() : aCapo; }

std::error_code LettoreParallelo::guasto() const {
  return resto ? resto->guasto() : sorgente.guasto();
}

// Fills the block after the `tenuti` bytes it keeps: one take that waits, as the
// block holds no whole token, then what else is ready. Returns what it holds.
std::size_t LettoreParallelo::prendiBlocco(std::size_t tenuti) {
  char* const dati = blocco.get() + margine;
  for (bool attendi = true; tenuti < capienza; attendi = false) {
    const std::size_t presi = sorgente.prendi(dati + tenuti, capienza - tenuti, attendi);
    if (presi == 0) {
      break;
    }
    tenuti += presi;
    aCapo = dati[tenuti - 1] == '\n';
  }
  return tenuti;
}

// Where the whole tokens of the `tenuti` bytes held end: after the last white space
// that is followed by something else, or after all when they end with white space;
// 0 when there is no such place.
std::size_t LettoreParallelo::ultimoTaglio(std::size_t tenuti) const {
  const char* const dati = blocco.get() + margine;
  std::size_t taglio = tenuti;
  while (taglio > 0 && !spazio(dati[taglio - 1])) {
    --taglio;
  }
  return taglio;
}

// Parses the `completi` bytes at the start of the block, which end with white space
// followed by no white space, and hands their values on up to the end mark; whether
// the list goes on.
bool LettoreParallelo::consegnaValori(std::size_t completi, Consegna consegna, void* contesto) {
  const char* const dati = blocco.get() + margine;
  const std::size_t inPezzi =
      completi < testoInParallelo || fili.quanti() == 1
          ? 1
          : std::min({completi / testoPerPezzo, std::size_t{4} * fili.quanti(), pezziMassimi});
  // Piece p is [tagli[p], tagli[p + 1]), each cut moved on to where a token starts.
  std::array<std::size_t, pezziMassimi + 1> tagli{};
  std::array<std::size_t, pezziMassimi> quanti{};
  tagli[inPezzi] = completi;
  for (std::size_t p = 1; p < inPezzi; ++p) {
    std::size_t taglio = std::max(completi / inPezzi * p, tagli[p - 1]);
    while (taglio < completi && !(spazio(dati[taglio - 1]) && !spazio(dati[taglio]))) {
      ++taglio;
    }
    tagli[p] = taglio;
  }
  const auto posto = [&](std::size_t p) { return tagli[p] / 2 + p; };
  auto analizza = [&](std::size_t p) {
    quanti[p] = valoriDelTesto(dati + tagli[p], dati + tagli[p + 1], valori.get() + posto(p));
  };
  fili.perOgni(inPezzi, analizza);
  for (std::size_t p = 0; p < inPezzi; ++p) {
    const std::span<const tipoelem> presi(valori.get() + posto(p), quanti[p]);
    const tipoelem* const fine = finoAllaFine(presi);
    consegna(contesto, presi.first(static_cast<std::size_t>(fine - presi.data())));
    if (fine != presi.data() + presi.size()) {
      return false;
    }
  }
  return true;
}

void LettoreParallelo::leggi(Consegna consegna, void* contesto) {
  char* const dati = blocco.get() + margine;
  std::size_t tenuti = 0;
  for (;;) {
    tenuti = prendiBlocco(tenuti);
    const bool finiti = sorgente.finita();
    std::size_t completi = finiti ? tenuti + 1 : ultimoTaglio(tenuti);
    if (completi == 0 && tenuti == capienza) {
      leggiIlResto(tenuti, consegna, contesto);
      return;
    }
    if (completi >= tenuti) {
      // The end of the input ends a token as white space would; after the text, a
      // byte that is no white space, and what the parse reads past it.
      dati[tenuti] = ' ';
      std::fill_n(dati + completi, 1 + margine, '\0');
    }
    if (completi > 0 && !consegnaValori(completi, consegna, contesto)) {
      return;
    }
    if (finiti) {
      return;
    }
    tenuti -= completi;
    std::memmove(dati, dati + completi, tenuti);
  }
}

// A token as long as the block: the held bytes and the rest of the stream, a token
// at a time.
void LettoreParallelo::leggiIlResto(std::size_t tenuti, Consegna consegna, void* contesto) {
  ripresa = std::make_unique<Ripresa>(blocco.get() + margine, tenuti, flusso);
  resto.emplace(*ripresa);
  std::array<tipoelem, 256> presi{};
  std::size_t quanti = 0;
  for (tipoelem valore = 0; prossimoDellaLista(*resto, valore);) {
    presi[quanti++] = valore;
    if (quanti == presi.size()) {
      consegna(contesto, presi);
      quanti = 0;
    }
  }
  consegna(contesto, std::span<const tipoelem>(presi.data(), quanti));
}

} // namespace comune

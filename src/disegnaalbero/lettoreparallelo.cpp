//===- lettoreparallelo.cpp - A list of integers parsed on a pool of threads -===//

#include "disegnaalbero/lettoreparallelo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace disegnaalbero {

using comune::fineInserimento;
using comune::LettoreInteri;
using comune::prossimoDellaLista;
using comune::valoriDelTesto;

namespace {

constexpr std::size_t capienza = std::size_t{4} << 20U;
// Less text is parsed by one thread in about the time it takes the pool to wake.
constexpr std::size_t testoInParallelo = std::size_t{2} << 20U;
// Pieces enough for each thread to take several, so that none waits long for another.
constexpr std::size_t testoPerPezzo = std::size_t{64} << 10U;

// White space as the reader takes it: that of the classic locale.
bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where the whole tokens of the `tenuti` bytes at `dati` end: after the last white
// space, which is followed by something else or by nothing; 0 when there is none.
std::size_t ultimoTaglio(const char* dati, std::size_t tenuti) {
  std::size_t taglio = tenuti;
  while (taglio > 0 && !spazio(dati[taglio - 1])) {
    --taglio;
  }
  return taglio;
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

LettoreParallelo::Blocco::Blocco()
    // NOLINTNEXTLINE(*-avoid-c-arrays): untouched until used, as the members say
    : testo(std::make_unique_for_overwrite<char[]>(margine + capienza + 2 + margine)),
      // NOLINTNEXTLINE(*-avoid-c-arrays)
      valori(std::make_unique_for_overwrite<tipoelem[]>(capienza / 2 + pezziMassimi + 2)) {
  std::fill_n(testo.get(), margine, ' ');
}

LettoreParallelo::LettoreParallelo(std::streambuf& sorgente, Fili& fili)
    : sorgente(sorgente), flusso(sorgente), fili(fili),
      blocchi(std::make_unique<std::array<Blocco, 2>>()) {}

LettoreParallelo::~LettoreParallelo() = default;

bool LettoreParallelo::finisceACapo() const { return resto ? resto->finisceACapo() : aCapo; }

std::error_code LettoreParallelo::guasto() const {
  return resto ? resto->guasto() : sorgente.guasto();
}

// Fills the block after what it holds: first with one take that waits, when
// `attendi` says so, then with what else is ready.
void LettoreParallelo::riempi(Blocco& blocco, bool attendi) {
  char* const dati = blocco.dati();
  for (bool aspetta = attendi; blocco.tenuti < capienza; aspetta = false) {
    const std::size_t presi =
        sorgente.prendi(dati + blocco.tenuti, capienza - blocco.tenuti, aspetta);
    if (presi == 0) {
      return;
    }
    blocco.tenuti += presi;
    aCapo = dati[blocco.tenuti - 1] == '\n';
  }
}

// Finds the whole tokens of the block, with the white space after them, and cuts
// them into pieces; whether there are any. At the end of the input all are whole,
// as the end ends a token as white space would.
bool LettoreParallelo::taglia(Blocco& blocco) {
  char* const dati = blocco.dati();
  const std::size_t completi =
      sorgente.finita() ? blocco.tenuti + 1 : ultimoTaglio(dati, blocco.tenuti);
  if (completi >= blocco.tenuti) {
    // After the text, a byte that is no white space, and what the parse reads past it.
    dati[blocco.tenuti] = ' ';
    std::fill_n(dati + completi, 1 + Blocco::margine, '\0');
  }
  blocco.completi = completi;
  blocco.pezzi =
      completi == 0 ? 0
      : completi < testoInParallelo || fili.quanti() == 1
          ? 1
          : std::min({completi / testoPerPezzo, std::size_t{4} * fili.quanti(), pezziMassimi});
  blocco.tagli[blocco.pezzi] = completi;
  for (std::size_t p = 1; p < blocco.pezzi; ++p) {
    std::size_t taglio = std::max(completi / blocco.pezzi * p, blocco.tagli[p - 1]);
    while (taglio < completi && !(spazio(dati[taglio - 1]) && !spazio(dati[taglio]))) {
      ++taglio;
    }
    blocco.tagli[p] = taglio;
  }
  return completi > 0;
}

// Hands on the values of a parsed block up to the end mark; whether the list goes on.
bool LettoreParallelo::consegnaBlocco(Blocco& blocco, Consegna consegna, void* contesto) {
  for (std::size_t p = 0; p < blocco.pezzi; ++p) {
    saltate_->unisci(blocco.saltate[p]);
    const std::span<const tipoelem> presi(blocco.posto(p), blocco.quanti[p]);
    const auto fine = std::find(presi.begin(), presi.end(), fineInserimento);
    consegna(contesto, presi.first(static_cast<std::size_t>(fine - presi.begin())));
    if (fine != presi.end()) {
      return false;
    }
  }
  return true;
}

void LettoreParallelo::leggi(Consegna consegna, void* contesto) {
  Blocco* corrente = blocchi->data();
  Blocco* seguente = blocchi->data() + 1;
  // Parsed, its values still to hand on, while its text is filled again.
  Blocco* daConsegnare = nullptr;
  riempi(*corrente, true);
  for (;;) {
    if (!taglia(*corrente)) {
      // No whole token: what was taken goes on before the stream is waited on.
      if (daConsegnare != nullptr && !consegnaBlocco(*daConsegnare, consegna, contesto)) {
        return;
      }
      daConsegnare = nullptr;
      if (corrente->tenuti == capienza) {
        leggiIlResto(*corrente, consegna, contesto);
        return;
      }
      riempi(*corrente, true);
      continue;
    }
    // The values before go on from a thread of the pool while this block is parsed,
    // when it is parsed on the pool; else first, from the caller's.
    const std::size_t prima = daConsegnare != nullptr && corrente->pezzi > 1 ? 1 : 0;
    if (daConsegnare != nullptr && prima == 0 &&
        !consegnaBlocco(*daConsegnare, consegna, contesto)) {
      return;
    }
    bool continua = true;
    auto compito = [&](std::size_t i) {
      if (i < prima) {
        continua = consegnaBlocco(*daConsegnare, consegna, contesto);
        return;
      }
      const std::size_t p = i - prima;
      corrente->saltate[p].svuota();
      corrente->quanti[p] = valoriDelTesto(corrente->dati() + corrente->tagli[p],
                                           corrente->dati() + corrente->tagli[p + 1],
                                           corrente->posto(p), corrente->saltate[p]);
    };
    Fili::InCorso inCorso = fili.avvia(prima + corrente->pezzi, compito);
    const bool finiti = sorgente.finita();
    if (!finiti) {
      // The rest of the block starts the next one, which takes what is ready meanwhile.
      seguente->tenuti = corrente->tenuti - corrente->completi;
      std::memcpy(seguente->dati(), corrente->dati() + corrente->completi, seguente->tenuti);
      riempi(*seguente, false);
    }
    inCorso.attendi();
    if (!continua) {
      return;
    }
    if (finiti) {
      consegnaBlocco(*corrente, consegna, contesto);
      return;
    }
    daConsegnare = corrente;
    std::swap(corrente, seguente);
  }
}

// A token as long as the block: the held bytes and the rest of the stream, a token
// at a time.
void LettoreParallelo::leggiIlResto(Blocco& blocco, Consegna consegna, void* contesto) {
  ripresa = std::make_unique<Ripresa>(blocco.dati(), blocco.tenuti, flusso);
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
  saltate_->unisci(resto->saltate());
}

} // namespace disegnaalbero

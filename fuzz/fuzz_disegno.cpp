//===- fuzz_disegno.cpp - The top-down drawing and the roads of any tree -===//
//
// The first two bytes choose the levels (1 to 16) and the width (12 to 267); the
// rest are 16-bit signed values, so that repeats and deep roads are common. The
// lines under a tree's drawing must keep to the width, and break no word of theirs,
// and the drawing too unless they say that even one level does not fit; what they
// say of a wider drawing must hold: at the columns they name it has the levels they
// name, one column fewer only those drawn now. Out-of-place columns and indices are
// the sanitizers' to catch.
//
//===----------------------------------------------------------------------===//

#include "disegnaalbero/disegnodirama.h"
#include "disegnaalbero/stradedirama.h"
#include "disegnaalbero/verticaledirama.h"
#include "supporto/alberi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The columns of a line of UTF-8: its bytes but those that continue a character.
std::size_t colonne(const std::string& riga) {
  std::size_t quante = 0;
  for (const char c : riga) {
    quante += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  }
  return quante;
}

// A drawing read back: its lines, and those under it, also as one text with a
// space for each line end.
struct Disegno {
  std::vector<std::string> righe;
  std::vector<std::string> note;
  std::string testoNote;
  bool tagliato = false; // it has marks, and the legend under them

  // The levels drawn: a line of labels for each, and one of connectors between
  // two, the marks' line among them.
  std::size_t livelli() const { return (righe.size() + 1) / 2 - (tagliato ? 1 : 0); }
};

Disegno disegna(const Dirama& T, const disegnaalbero::Misure& misure, std::size_t livelli,
                std::size_t larghezza, disegnaalbero::Tratto tratto) {
  std::ostringstream uscita;
  disegnaalbero::disegnaVerticale(T, misure, livelli, larghezza, tratto, uscita);
  // The notes start with the legend, which no line of a drawing starts like.
  const std::string legenda =
      std::string(tratto == disegnaalbero::Tratto::ascii ? "..." : "\u2026") + "N:";
  Disegno disegno;
  std::istringstream righe(uscita.str());
  for (std::string riga; std::getline(righe, riga);) {
    disegno.tagliato = disegno.tagliato || riga.starts_with(legenda);
    (disegno.tagliato ? disegno.note : disegno.righe).push_back(riga);
    disegno.testoNote += disegno.tagliato ? riga + ' ' : "";
  }
  return disegno;
}

// The numbers in `testo`, in their order.
std::vector<std::size_t> numeri(const std::string& testo) {
  std::vector<std::size_t> trovati;
  for (const char* c = testo.data(); c != testo.data() + testo.size(); ++c) {
    std::size_t numero = 0;
    const std::from_chars_result letto = std::from_chars(c, testo.data() + testo.size(), numero);
    if (letto.ec == std::errc()) {
      trovati.push_back(numero);
      c = letto.ptr - 1;
    }
  }
  return trovati;
}

// A word of the notes under a drawing, or a count, which may end their clause.
bool parolaDelleNote(std::string_view parola) {
  static constexpr std::array<std::string_view, 21> proprie{
      "\u2026N:", "...N:",     "un",        "sottoalbero", "di",   "N",   "celle,",
      "non",      "disegnato", "anche",     "livello",     "solo", "e'",  "largo",
      "colonne,", "piu'",      "disegnati", "livelli",     "su",   "con", "servirebbero"};
  if (std::find(proprie.begin(), proprie.end(), parola) != proprie.end()) {
    return true;
  }
  if (parola.ends_with(':')) {
    parola.remove_suffix(1);
  }
  return !parola.empty() && parola.find_first_not_of("0123456789") == std::string_view::npos;
}

void verifica(const Dirama& T, const disegnaalbero::Misure& misure, std::size_t livelli,
              std::size_t larghezza, disegnaalbero::Tratto tratto) {
  const Disegno disegno = disegna(T, misure, livelli, larghezza, tratto);
  if (T.binalberoVuoto()) {
    return; // its message is no drawing, and may be wider than the narrowest
  }
  const bool troppoLargo =
      disegno.testoNote.find("anche un livello solo e' largo") != std::string::npos;
  for (const std::string& riga : disegno.righe) {
    if (!troppoLargo && colonne(riga) > larghezza) {
      __builtin_trap();
    }
  }
  for (const std::string& riga : disegno.note) {
    if (colonne(riga) > larghezza) {
      __builtin_trap();
    }
  }
  // No word of the notes is broken: each is one of theirs, or a count.
  std::istringstream parole(disegno.testoNote);
  for (std::string parola; parole >> parola;) {
    if (!parolaDelleNote(parola)) {
      __builtin_trap();
    }
  }
  // "disegnati D livelli su P: con N servirebbero B colonne, piu' di W"
  if (troppoLargo || disegno.testoNote.find("servirebbero") == std::string::npos) {
    return;
  }
  const std::vector<std::size_t> detti = numeri(disegno.testoNote);
  if (detti.size() != 5 || detti[0] != disegno.livelli() || detti[4] != larghezza ||
      detti[3] <= larghezza) {
    __builtin_trap();
  }
  const std::size_t bastano = detti[3];
  if (disegna(T, misure, livelli, bastano, tratto).livelli() != detti[2] ||
      disegna(T, misure, livelli, bastano - 1, tratto).livelli() != detti[0]) {
    __builtin_trap();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n < 2) {
    return 0;
  }
  const std::size_t livelli = 1 + dati[0] % 16;
  const std::size_t larghezza = disegnaalbero::larghezzaMinima + dati[1];
  std::vector<tipoelem> valori;
  for (std::size_t i = 2; i + 2 <= n; i += 2) {
    valori.push_back(static_cast<std::int16_t>(dati[i] << 8U | dati[i + 1]));
  }
  Dirama T = alberi::unoAllaVolta(valori);
  const disegnaalbero::Misure misure = disegnaalbero::misura(T, valori.size(), livelli);
  std::ostringstream uscita;
  disegnaalbero::scriviStrade(T, valori, valori.size(), uscita);
  for (const disegnaalbero::Tratto tratto :
       {disegnaalbero::Tratto::riquadri, disegnaalbero::Tratto::ascii}) {
    verifica(T, misure, livelli, larghezza, tratto);
  }
  alberi::rilascia(T);
  return 0;
}

//===- parolesaltate.cpp - The words the readers skip, kept to be told -----===//

#include "comune/parolesaltate.h"

#include <algorithm>

namespace comune {

namespace {

// White space as the readers take it: that of the classic locale.
bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

void Saltate::aggiungi(std::span<const tipoelem> prima, const char* inizio, const char* token,
                       const char* fine, bool fuoriIntervallo) {
  finita = finita || std::ranges::find(prima, fineInserimento) != prima.end();
  if (finita) {
    return;
  }
  if (numero < registrabili) {
    const char* parola = token;
    // Steps back over values glued to the token: in "4,5" with `token` at the comma, the word
    // starts at the 4 and `prefisso` becomes 1.
    while (parola > inizio && !spazio(parola[-1])) {
      --parola;
    }
    ParolaSaltata& saltata = parole[numero];
    const auto lunga = static_cast<std::size_t>(fine - parola);
    saltata.lunghezza = std::min(lunga, ParolaSaltata::byteTenuti);
    std::copy_n(parola, saltata.lunghezza, saltata.testo.begin());
    // Capped so that values longer than what is kept leave `saltato()` empty, not out of range.
    saltata.prefisso = std::min(static_cast<std::size_t>(token - parola), saltata.lunghezza);
    saltata.tagliata = lunga > saltata.lunghezza;
    saltata.fuoriIntervallo = fuoriIntervallo;
  }
  ++numero;
}

void Saltate::unisci(const Saltate& dopo) {
  if (finita) {
    return;
  }
  for (const ParolaSaltata& parola : dopo.prime()) {
    if (numero < registrabili) {
      parole[numero] = parola;
    }
    ++numero;
  }
  // The loop counted only the words `dopo` kept; this adds those it merely counted. With 8 here
  // and 12 there, the loop stores 2 and reaches 18, then 2 more make 20.
  numero += dopo.numero - dopo.prime().size();
  finita = dopo.finita;
}

} // namespace comune

//===- opzionidisegno.cpp - disegnaalbero's command line -------------------===//

#include "opzionidisegno.h"

#include <charconv>
#include <span>

namespace {

// A count of levels: digits only, at least 1.
std::optional<std::size_t> livelliDa(std::string_view testo) {
  std::size_t livelli = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), livelli);
  if (errore != std::errc() || fine != testo.data() + testo.size() || livelli == 0) {
    return std::nullopt;
  }
  return livelli;
}

} // namespace

std::optional<Richiesta> interpreta(int argc, const char* const* argv) {
  const std::span<const char* const> tutti(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  const std::span<const char* const> argomenti = tutti.empty() ? tutti : tutti.subspan(1);
  Richiesta richiesta;
  for (std::size_t i = 0; i < argomenti.size(); ++i) {
    const std::string_view argomento = argomenti[i];
    if (argomento == "--help" || argomento == "-h") {
      richiesta.aiuto = true;
    } else if (argomento == "--ascii") {
      richiesta.dot = false;
      richiesta.tratto = Tratto::ascii;
    } else if (argomento == "--dot") {
      richiesta.dot = true;
    } else if (argomento == "--visite") {
      richiesta.visite = true;
    } else if (argomento == "--livelli" && i + 1 < argomenti.size()) {
      const std::optional<std::size_t> livelli = livelliDa(argomenti[++i]);
      if (!livelli) {
        return std::nullopt;
      }
      richiesta.livelli = *livelli;
    } else {
      return std::nullopt;
    }
  }
  if (richiesta.dot && richiesta.visite) {
    return std::nullopt;
  }
  return richiesta;
}

const std::string_view aiutoDisegno =
    "uso: disegnaalbero [--ascii | --dot] [--livelli N] [--visite] [--help]\n"
    "\n"
    "Legge degli interi dall'input standard, come albero: separati da spazi o da a\n"
    "capo, fino a -1 o alla fine dell'input (al terminale Ctrl-D, su Windows Ctrl-Z e\n"
    "Invio); cio' che non e' un intero e' saltato. Costruisce lo stesso albero binario\n"
    "di ricerca e, finito l'input, lo disegna e lo misura.\n"
    "\n"
    "  --ascii      rami in ASCII semplice, per le console che non mostrano i riquadri\n"
    "  --dot        un grafo per Graphviz, col riepilogo in didascalia:\n"
    "               disegnaalbero --dot < valori.txt | dot -Tsvg > albero.svg\n"
    "  --livelli N  al piu' N livelli (8 se non detto); ogni sottoalbero piu' in basso\n"
    "               e' un segno col numero delle sue celle. Una riga del disegno di testo\n"
    "               ha fino a 4 caratteri per livello sopra di lei: un N grande su una\n"
    "               catena scrive circa 2 N^2 byte.\n"
    "  --visite     dopo il riepilogo, le quattro visite dell'albero intero, come albero\n"
    "               scrive le sue: in preordine, simmetrica, in postordine, per livelli\n"
    "               (non con --dot)\n"
    "  -h, --help   questo aiuto\n"
    "\n"
    "Il riepilogo, sempre dell'albero intero:\n"
    "  valori letti                     i valori letti, ripetuti compresi\n"
    "  valori distinti                  le celle dell'albero\n"
    "  altezza (livelli)                i livelli, contando la radice come il primo\n"
    "  foglie                           le celle senza figli\n"
    "  profondita' media (livelli)      il livello medio di una cella\n"
    "  altezza di un albero bilanciato  i livelli che bastano a tante celle\n"
    "  valore minimo, valore massimo    la prima e l'ultima etichetta in ordine\n"
    "  foglia meno/piu' profonda        il livello della foglia piu' in alto, piu' in basso\n"
    "  bilanciato                       i due sottoalberi di ogni cella differiscono in\n"
    "                                   altezza al piu' di uno\n"
    "  completo                         ogni livello pieno tranne l'ultimo, riempito da\n"
    "                                   sinistra\n"
    "  perfetto                         ogni livello pieno\n"
    "  stretto                          ogni cella ha zero o due figli\n"
    "  celle per livello                una barra per livello (per gruppi di livelli se\n"
    "                                   sono piu' di 32), lunga secondo le sue celle\n";

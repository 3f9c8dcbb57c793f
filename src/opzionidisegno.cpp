//===- opzionidisegno.cpp - disegnaalbero's command line -------------------===//

#include "opzionidisegno.h"

#include <charconv>
#include <cstdint>
#include <span>

namespace {

// The arguments not yet read, one at a time.
class Argomenti {
public:
  explicit Argomenti(std::span<const char* const> argomenti) : restanti(argomenti) {}

  bool finiti() const { return restanti.empty(); }
  // Precondition: finiti() is false, since front() and subspan(1) of an empty span are undefined.
  // The view returned points at the argv string itself, so it stays good after later arguments are
  // taken.
  std::string_view prendi() {
    const std::string_view primo = restanti.front();
    restanti = restanti.subspan(1);
    return primo;
  }
  // The next argument as a count from `minimo` to `massimo`: digits only. Nothing
  // when there is none or it is not such a count.
  std::optional<std::size_t> conteggio(std::size_t minimo, std::size_t massimo = SIZE_MAX) {
    // An option at the end of the line, such as a bare "--livelli", stops here before prendi()
    // could read past the last argument.
    if (finiti()) {
      return std::nullopt;
    }
    // The argument is consumed even when it proves not to be a count; that costs nothing, because
    // the failure makes interpreta give up the whole line.
    const std::string_view testo = prendi();
    std::size_t numero = 0;
    const char* const fine = testo.data() + testo.size();
    const auto [dove, errore] = std::from_chars(testo.data(), fine, numero);
    // Each test catches a different input: the error code an empty text, a sign or a number too
    // big for size_t; `dove != fine` trailing characters, as in "12x", where parsing stops at the
    // x; the last two a number out of range.
    if (errore != std::errc() || dove != fine || numero < minimo || numero > massimo) {
      return std::nullopt;
    }
    return numero;
  }
  // Whether the next argument looks like a number, for a count that may be left out.
  bool numeroDopo() const {
    // Only the first character is looked at and nothing is consumed. An empty argument is safe to
    // index, because its first character is the terminating null, which is no digit.
    return !finiti() && restanti.front()[0] >= '0' && restanti.front()[0] <= '9';
  }

private:
  // A view of argv's pointers that owns nothing and only shrinks from the front; argv must outlive
  // it.
  std::span<const char* const> restanti;
};

// Applies `argomento`, with the count it takes from `seguenti`, to `richiesta`:
// false when it is not understood.
bool applica(std::string_view argomento, Argomenti& seguenti, Richiesta& richiesta) {
  if (argomento == "--help" || argomento == "-h") {
    richiesta.aiuto = true;
  } else if (argomento == "--ascii") {
    // Clearing `dot` is what lets the last of --ascii and --dot win. The reverse is not symmetric:
    // --dot leaves `tratto` as --ascii set it.
    richiesta.dot = false;
    richiesta.tratto = Tratto::ascii;
  } else if (argomento == "--dot") {
    richiesta.dot = true;
  } else if (argomento == "--visite") {
    richiesta.visite = true;
  } else if (argomento == "--verticale") {
    richiesta.verticale = true;
  } else if (argomento == "--strada") {
    // A digit commits to reading a count: "--strada 20" gives 20, while "--strada 0" and "--strada
    // 5x" are refused rather than falling back to 50. In "--strada --visite" the default is taken
    // and --visite stays for the next turn of the loop.
    const std::optional<std::size_t> strade = seguenti.numeroDopo()
                                                  ? seguenti.conteggio(1, Richiesta::stradeMassime)
                                                  : Richiesta::stradePredefinite;
    // The 0 only fills the field on failure, when the request is thrown away.
    richiesta.strade = strade.value_or(0);
    return strade.has_value();
  } else if (argomento == "--livelli") {
    // The count is compulsory here, so a following option is consumed as a bad number and refused.
    // There is no upper bound but that of size_t.
    const std::optional<std::size_t> livelli = seguenti.conteggio(1);
    richiesta.livelli = livelli.value_or(0);
    return livelli.has_value();
  } else if (argomento == "--larghezza") {
    // Stored as an optional, so that interpreta can tell a width that was asked for from one left
    // unsaid.
    richiesta.larghezza = seguenti.conteggio(larghezzaMinima, Richiesta::larghezzaMassima);
    return richiesta.larghezza.has_value();
  } else {
    return false;
  }
  return true;
}

} // namespace

// Reads the whole line first, one option per turn, and only then checks that the options agree.
std::optional<Richiesta> interpreta(int argc, const char* const* argv) {
  const std::span<const char* const> tutti(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  // subspan(1) skips the program's name, but needs at least one element, hence the case for an
  // empty argv.
  Argomenti argomenti(tutti.empty() ? tutti : tutti.subspan(1));
  Richiesta richiesta;
  while (!argomenti.finiti()) {
    // `argomenti` is passed on by reference so that an option can take its own count; the loop
    // then resumes after it.
    if (!applica(argomenti.prendi(), argomenti, richiesta)) {
      return std::nullopt;
    }
  }
  // Judged on the final state, so the order of options does not matter: "--dot --visite --ascii"
  // passes, because `dot` is false again by the end, while "--visite --dot" is refused.
  const bool soloTesto = richiesta.visite || richiesta.verticale || richiesta.strade > 0;
  if ((richiesta.dot && soloTesto) || (richiesta.larghezza && !richiesta.verticale)) {
    return std::nullopt;
  }
  return richiesta;
}

// The header's extern declaration gives this const external linkage. The defaults and limits are
// written out by hand: 8, 50 and 10000 must follow livelliPredefiniti, stradePredefinite and
// stradeMassime, and the first two lines repeat usoDisegno.
const std::string_view aiutoDisegno =
    "uso: disegnaalbero [--ascii | --dot] [--livelli N] [--strada [N]]\n"
    "                   [--verticale [--larghezza N]] [--visite] [--help]\n"
    "\n"
    "Legge degli interi dall'input standard, come albero: separati da spazi o da\n"
    "a capo, fino a -1 o alla fine dell'input (al terminale Ctrl-D, su Windows\n"
    "Ctrl-Z e Invio); cio' che non e' un intero e' saltato. Costruisce lo stesso\n"
    "albero binario di ricerca e, finito l'input, lo disegna e lo misura.\n"
    "\n"
    "  --ascii        rami in ASCII semplice, per le console senza i riquadri\n"
    "  --dot          un grafo per Graphviz, col riepilogo in didascalia:\n"
    "                 disegnaalbero --dot < valori.txt | dot -Tsvg > albero.svg\n"
    "  --livelli N    al piu' N livelli (8 se non detto); ogni sottoalbero piu' in\n"
    "                 basso e' un segno col numero delle sue celle. Nel disegno di\n"
    "                 fianco una riga ha fino a 4 caratteri per livello sopra di\n"
    "                 lei: un N grande su una catena scrive circa 2 N^2 byte.\n"
    "  --strada [N]   prima del disegno, la strada dei primi N valori letti (50 se\n"
    "                 non detto, al piu' 10000): le etichette confrontate dalla\n"
    "                 radice, il lato preso a ognuna (sx, dx) e dove finisce; dopo\n"
    "                 16 passi, quanti altri confronti\n"
    "  --verticale    l'albero dall'alto, come nei libri: ogni figlio sinistro a\n"
    "                 sinistra del padre, ogni destro a destra. Disegna i livelli\n"
    "                 che stanno nella larghezza, fino a quelli di --livelli, e dice\n"
    "                 quanti ne ha lasciati e con quante colonne ne disegnerebbe di\n"
    "                 piu'\n"
    "  --larghezza N  le colonne di --verticale, almeno 11 (se non detto, quelle\n"
    "                 del terminale, o 80)\n"
    "  --visite       dopo il riepilogo, le quattro visite dell'albero intero, come\n"
    "                 albero scrive le sue: in preordine, simmetrica, in\n"
    "                 postordine, per livelli\n"
    "  -h, --help     questo aiuto\n"
    "\n"
    "--strada, --verticale e --visite sono del disegno di testo, non di --dot.\n"
    "\n"
    "Il riepilogo, sempre dell'albero intero:\n"
    "  valori letti                     i valori letti, ripetuti compresi\n"
    "  valori distinti                  le celle dell'albero\n"
    "  altezza (livelli)                i livelli, contando la radice come il primo\n"
    "  foglie                           le celle senza figli\n"
    "  profondita' media (livelli)      il livello medio di una cella\n"
    "  altezza di un albero bilanciato  i livelli che bastano a tante celle\n"
    "  valore minimo, valore massimo    la prima e l'ultima etichetta in ordine\n"
    "  foglia meno/piu' profonda        il livello della foglia piu' in alto, e piu'\n"
    "                                   in basso\n"
    "  bilanciato                       i due sottoalberi di ogni cella differiscono\n"
    "                                   in altezza al piu' di uno\n"
    "  completo                         ogni livello pieno tranne l'ultimo,\n"
    "                                   riempito da sinistra\n"
    "  perfetto                         ogni livello pieno\n"
    "  stretto                          ogni cella ha zero o due figli\n"
    "  celle per livello                una barra per livello (per gruppi di\n"
    "                                   livelli se sono piu' di 32), lunga secondo\n"
    "                                   le sue celle\n";

//===- opzionidisegno.cpp - disegnaalbero's command line -------------------===//

#include "disegnaalbero/opzionidisegno.h"

#include "comune/parolesaltate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace disegnaalbero {

namespace {

constexpr std::size_t senzaMassimo = SIZE_MAX;

// The counts an option takes: from `minimo` to `massimo`, with no upper bound when
// `massimo` is senzaMassimo.
struct Limiti {
  std::size_t minimo = 0;
  std::size_t massimo = senzaMassimo;

  constexpr bool comprendono(std::size_t numero) const {
    return minimo <= numero && numero <= massimo;
  }
};

// "da 1 a 10000", or "da 1 in su" with no upper bound, in the usage, the help and
// the reasons alike.
template <typename Testo> constexpr Testo& operator<<(Testo& testo, const Limiti& limiti) {
  testo << "da " << limiti.minimo;
  return limiti.massimo == senzaMassimo ? testo << " in su" : testo << " a " << limiti.massimo;
}

enum class NumeroChiesto {
  nessuno,
  obbligatorio,
  facoltativo, // taken only when the next argument starts with a digit
};

// The outputs, as a set of them: which an option goes with.
enum Uscita : unsigned {
  testo = 1U,  // the text drawing, the one unless another is chosen
  grafo = 2U,  // --dot
  pagina = 4U, // --pagina
  tutte = testo | grafo | pagina,
};

// One option: its name, the count it takes, what it sets, the outputs it goes with
// and the one it chooses, if any.
// Invariants: the `limiti` of a facoltativo count hold its `predefinito`;
// `richiede`, when not empty, names an option of the table; an option that chooses
// an output goes with it.
struct Opzione {
  std::string_view nome;
  void (*applica)(Richiesta& richiesta, std::size_t conteggio);
  NumeroChiesto conteggio = NumeroChiesto::nessuno;
  Limiti limiti{};
  std::size_t predefinito = 0; // the count of a facoltativo one left unsaid
  unsigned va = Uscita::tutte;
  unsigned sceglie = 0;        // the output it chooses, or 0
  std::string_view richiede{}; // the option without which this one means nothing
};

constexpr std::array opzioni{
    Opzione{.nome = "--ascii",
            .applica =
                [](Richiesta& r, std::size_t) {
                  r.dot = false;
                  r.pagina = false;
                  r.tratto = Tratto::ascii;
                },
            .sceglie = Uscita::testo},
    Opzione{.nome = "--dot",
            .applica =
                [](Richiesta& r, std::size_t) {
                  r.dot = true;
                  r.pagina = false;
                },
            .sceglie = Uscita::grafo},
    Opzione{.nome = "--pagina",
            .applica =
                [](Richiesta& r, std::size_t) {
                  r.pagina = true;
                  r.dot = false;
                },
            .sceglie = Uscita::pagina},
    Opzione{.nome = "--livelli",
            .applica =
                [](Richiesta& r, std::size_t livelli) {
                  r.livelli = livelli;
                  r.livelliDetti = true;
                },
            .conteggio = NumeroChiesto::obbligatorio,
            .limiti = {.minimo = Richiesta::livelliMinimi}},
    Opzione{.nome = "--strada",
            .applica = [](Richiesta& r, std::size_t strade) { r.strade = strade; },
            .conteggio = NumeroChiesto::facoltativo,
            .limiti = {.minimo = Richiesta::stradeMinime, .massimo = Richiesta::stradeMassime},
            .predefinito = Richiesta::stradePredefinite,
            .va = Uscita::testo | Uscita::pagina},
    Opzione{.nome = "--verticale",
            .applica = [](Richiesta& r, std::size_t) { r.verticale = true; },
            .va = Uscita::testo},
    Opzione{
        .nome = "--larghezza",
        .applica = [](Richiesta& r, std::size_t colonne) { r.larghezza = colonne; },
        .conteggio = NumeroChiesto::obbligatorio,
        .limiti = {.minimo = Richiesta::larghezzaMinima, .massimo = Richiesta::larghezzaMassima},
        .richiede = "--verticale"},
    Opzione{.nome = "--visite",
            .applica = [](Richiesta& r, std::size_t) { r.visite = true; },
            .va = Uscita::testo},
    Opzione{.nome = "--fili",
            .applica = [](Richiesta& r, std::size_t fili) { r.fili = fili; },
            .conteggio = NumeroChiesto::obbligatorio,
            .limiti = {.minimo = Richiesta::filiMinimi, .massimo = Richiesta::filiMassimi}},
};

// The option named `nome`, or nothing.
constexpr const Opzione* cerca(std::string_view nome) {
  for (const Opzione& opzione : opzioni) {
    if (opzione.nome == nome) {
      return &opzione;
    }
  }
  return nullptr;
}

constexpr std::size_t indice(const Opzione& opzione) {
  return static_cast<std::size_t>(&opzione - opzioni.data());
}

static_assert(std::ranges::all_of(opzioni, [](const Opzione& o) {
  return (o.conteggio != NumeroChiesto::facoltativo || o.limiti.comprendono(o.predefinito)) &&
         (o.richiede.empty() || cerca(o.richiede) != nullptr) && (o.va & o.sceglie) == o.sceglie;
}));

// The bounds of the count of the option named `nome`, for the texts.
consteval Limiti limitiDi(std::string_view nome) { return cerca(nome)->limiti; }

bool chiedeAiuto(std::string_view argomento) { return argomento == "--help" || argomento == "-h"; }
bool chiedeVersione(std::string_view argomento) { return argomento == "--version"; }

// "--" ends the options: what follows is a file, whatever its name.
constexpr std::string_view fineOpzioni = "--";

// An argument that names a file rather than an option: "-" is standard input.
bool unFile(std::string_view argomento) { return argomento == "-" || !argomento.starts_with('-'); }

comune::Citazione citato(std::string_view argomento) { return comune::Citazione(argomento); }

// A count written in digits only.
std::optional<std::size_t> comeNumero(std::string_view testo) {
  std::size_t numero = 0;
  const char* const fine = testo.data() + testo.size();
  const auto [dove, errore] = std::from_chars(testo.data(), fine, numero);
  if (errore != std::errc() || dove != fine) {
    return std::nullopt;
  }
  return numero;
}

// The arguments not yet read, one at a time.
class Argomenti {
public:
  explicit Argomenti(std::span<const char* const> argomenti) : restanti(argomenti) {}

  bool finiti() const { return restanti.empty(); }
  std::string_view prendi() {
    const std::string_view primo = restanti.front();
    restanti = restanti.subspan(1);
    return primo;
  }
  // Whether the next argument looks like a number, a sign before it or not, for a
  // count that may be left out: a wrong one is then said to be wrong for the count.
  bool numeroDopo() const {
    if (finiti()) {
      return false;
    }
    std::string_view prossimo = restanti.front();
    if (prossimo.starts_with('-') || prossimo.starts_with('+')) {
      prossimo.remove_prefix(1);
    }
    return !prossimo.empty() && prossimo[0] >= '0' && prossimo[0] <= '9';
  }

private:
  std::span<const char* const> restanti;
};

// An argument that names no option: a count joined to its option by '=', or
// something unknown.
ErroreUso nessunaOpzione(std::string_view argomento) {
  const std::size_t uguale = argomento.find('=');
  const Opzione* opzione =
      uguale == std::string_view::npos ? nullptr : cerca(argomento.substr(0, uguale));
  if (opzione != nullptr && opzione->conteggio != NumeroChiesto::nessuno) {
    return ErroreUso("il numero va dopo uno spazio, come in ", opzione->nome, " ",
                     citato(argomento.substr(uguale + 1)));
  }
  return ErroreUso("argomento sconosciuto: ", citato(argomento));
}

// The count that `opzione` takes from `argomenti`, or why it is wrong: the
// predefinito of a count that is not there or, when it may be left out, does not
// start with a digit.
std::variant<std::size_t, ErroreUso> conteggioDi(const Opzione& opzione, Argomenti& argomenti) {
  const bool detto = opzione.conteggio == NumeroChiesto::obbligatorio ||
                     (opzione.conteggio == NumeroChiesto::facoltativo && argomenti.numeroDopo());
  if (!detto) {
    return opzione.predefinito;
  }
  if (argomenti.finiti()) {
    return ErroreUso("dopo ", opzione.nome, " manca il numero, ", opzione.limiti);
  }
  const std::string_view testo = argomenti.prendi();
  const std::optional<std::size_t> numero = comeNumero(testo);
  if (!numero || !opzione.limiti.comprendono(*numero)) {
    return ErroreUso(opzione.nome, " vuole un numero ", opzione.limiti, ", non ", citato(testo));
  }
  return *numero;
}

// The request that the options read so far make, which of them were given, and
// the last that chose the output.
class Lettura {
public:
  // Reads the next argument with the count it takes: why not, when it is wrong.
  std::optional<ErroreUso> leggi(Argomenti& argomenti) {
    const std::string_view argomento = argomenti.prendi();
    if (argomento == fineOpzioni) {
      while (!argomenti.finiti()) {
        if (std::optional<ErroreUso> errore = daLeggere(argomenti.prendi())) {
          return errore;
        }
      }
      return std::nullopt;
    }
    if (unFile(argomento)) {
      return daLeggere(argomento);
    }
    const Opzione* opzione = cerca(argomento);
    if (opzione == nullptr) {
      return nessunaOpzione(argomento);
    }
    const std::variant<std::size_t, ErroreUso> conteggio = conteggioDi(*opzione, argomenti);
    if (const ErroreUso* errore = std::get_if<ErroreUso>(&conteggio)) {
      return *errore;
    }
    opzione->applica(fatta, std::get<std::size_t>(conteggio));
    date[indice(*opzione)] = true;
    if (opzione->sceglie != 0) {
      uscita = opzione;
    }
    return std::nullopt;
  }

  // Why the options given do not go together, when they do not.
  std::optional<ErroreUso> legami() const {
    const unsigned scelta = uscita != nullptr ? uscita->sceglie : Uscita::testo;
    for (const Opzione& opzione : opzioni) {
      if (!date[indice(opzione)]) {
        continue;
      }
      if (!opzione.richiede.empty() && !date[indice(*cerca(opzione.richiede))]) {
        return ErroreUso(opzione.nome, " va solo con ", opzione.richiede);
      }
      if ((opzione.va & scelta) == 0) {
        return ErroreUso(opzione.nome, " non va con ", uscita->nome);
      }
    }
    return std::nullopt;
  }

  const Richiesta& richiesta() const { return fatta; }

private:
  // The file to read, unless one is named already.
  std::optional<ErroreUso> daLeggere(std::string_view file) {
    if (fatta.file) {
      return ErroreUso("si legge un file solo, non anche ", citato(file));
    }
    fatta.file = file;
    return std::nullopt;
  }

  Richiesta fatta;
  std::array<bool, opzioni.size()> date{};
  const Opzione* uscita = nullptr;
};

// The texts, composed at compile time with the bounds that the table checks.
constexpr auto usoComposto = comune::testocomposto::componi([](auto& testo) {
  testo << "uso: disegnaalbero [--ascii | --dot | --pagina] [--livelli N] [--strada [N]]\n"
           "                   [--verticale [--larghezza N]] [--visite] [--fili N] [FILE]\n"
           "     N: --livelli "
        << limitiDi("--livelli") << ", --strada " << limitiDi("--strada") << ", --larghezza "
        << limitiDi("--larghezza") << ",\n        --fili " << limitiDi("--fili")
        << "; senza FILE, o con -, l'input standard\n";
});

constexpr auto aiutoComposto = comune::testocomposto::componi([](auto& testo) {
  testo << usoComposto.testo()
        << "\n"
           "Legge degli interi da FILE, o dall'input standard, come albero: separati da\n"
           "spazi o da a capo, fino a -1 o alla fine dell'input (al terminale Ctrl-D, su\n"
           "Windows Ctrl-Z e Invio). Cio' che non e' un intero e' saltato, e lo dice:\n"
           "le prime "
        << comune::Saltate::registrabili
        << " parole saltate, una a riga, poi quante altre. Costruisce lo\n"
           "stesso albero binario di ricerca e, finito l'input, lo disegna e lo misura.\n"
           "\n"
           "  --ascii        rami in ASCII semplice, per le console senza i riquadri\n"
           "  --dot          un grafo per Graphviz, col riepilogo in didascalia:\n"
           "                 disegnaalbero --dot < valori.txt | dot -Tsvg > albero.svg\n"
           "  --pagina       una pagina HTML da aprire nel browser, senza rete ne' altri\n"
           "                 file: disegnaalbero --pagina < valori.txt > albero.html.\n"
           "                 L'albero dall'alto, ingrandito e spostato con rotella,\n"
           "                 trascinamento e tasti; passo passo i primi N valori di\n"
           "                 --strada ("
        << Richiesta::stradePagina
        << " se --strada non c'e'), con la strada di ognuno,\n"
           "                 un confronto alla volta accanto al codice che inserisce;\n"
           "                 le quattro visite, cella per cella; il riepilogo; valori\n"
           "                 da inserire, cercare e cancellare. Disegna i livelli che\n"
           "                 stanno in "
        << celleDisegnate
        << " celle (al piu' N con --livelli):\n"
           "                 ogni sottoalbero piu' in basso e' un segno col numero\n"
           "                 delle sue celle, che un clic apre\n"
           "  --livelli N    al piu' N livelli, N "
        << limitiDi("--livelli") << " (" << Richiesta::livelliPredefiniti
        << " se non detto); ogni\n"
           "                 sottoalbero piu' in basso e' un segno col numero delle sue\n"
           "                 celle. Nel disegno di fianco una riga ha fino a 4 caratteri\n"
           "                 per livello sopra di lei: un N grande su una catena scrive\n"
           "                 circa 2 N^2 byte.\n"
           "  --strada [N]   prima del disegno, la strada dei primi N valori letti,\n"
           "                 N "
        << limitiDi("--strada") << " (" << Richiesta::stradePredefinite
        << " se non detto): le etichette confrontate\n"
           "                 dalla radice, il lato preso a ognuna (sx, dx) e dove\n"
           "                 finisce; dopo 16 passi, quanti altri confronti\n"
           "  --verticale    l'albero dall'alto, come nei libri: ogni figlio sinistro a\n"
           "                 sinistra del padre, ogni destro a destra. Disegna i livelli\n"
           "                 che stanno nella larghezza, fino a quelli di --livelli, e dice\n"
           "                 quanti ne ha lasciati e con quante colonne ne disegnerebbe di\n"
           "                 piu'. Ogni livello e' di due righe, fino a --larghezza colonne:\n"
           "                 su una catena, L livelli scrivono fino a circa 2 L x larghezza\n"
           "                 byte: oltre "
        << Richiesta::verticaleGrande / 1'000'000
        << " MB, prima di scriverlo lo dice in un avviso\n"
           "  --larghezza N  le colonne di --verticale, N "
        << limitiDi("--larghezza")
        << " (se non detto,\n"
           "                 quelle del terminale, o 80)\n"
           "  --visite       dopo il riepilogo, le quattro visite dell'albero intero, come\n"
           "                 albero scrive le sue: in preordine, simmetrica, in\n"
           "                 postordine, per livelli\n"
           "  --fili N       legge e costruisce l'albero con N fili, N "
        << limitiDi("--fili")
        << "\n"
           "                 (se non detto, quanti i processori, fino a "
        << Richiesta::filiMassimi
        << "); l'albero e cio'\n"
           "                 che se ne scrive non cambiano\n"
           "  -h, --help     questo aiuto soltanto, comunque siano gli altri argomenti\n"
           "  --version      la versione soltanto, allo stesso modo\n"
           "  FILE           il file da leggere; - o nessuno, l'input standard; dopo --\n"
           "                 ogni argomento e' un file, anche se comincia con -\n"
           "\n"
           "--verticale e --visite sono del disegno di testo, non di --dot ne' di\n"
           "--pagina; --strada va col testo e con --pagina; --larghezza va solo con\n"
           "--verticale.\n"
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
});

} // namespace

std::variant<Richiesta, ErroreUso> interpreta(int argc, const char* const* argv) {
  const std::span<const char* const> tutti(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  const std::span<const char* const> dopoIlNome = tutti.empty() ? tutti : tutti.subspan(1);
  const auto primaDellaFine = dopoIlNome.first(static_cast<std::size_t>(
      std::ranges::find_if(dopoIlNome, [](std::string_view a) { return a == fineOpzioni; }) -
      dopoIlNome.begin()));
  const auto solo = std::ranges::find_if(
      primaDellaFine, [](std::string_view a) { return chiedeAiuto(a) || chiedeVersione(a); });
  if (solo != primaDellaFine.end()) {
    Richiesta sola;
    (chiedeAiuto(*solo) ? sola.aiuto : sola.versione) = true;
    return sola;
  }
  Argomenti argomenti(dopoIlNome);
  Lettura lettura;
  while (!argomenti.finiti()) {
    if (std::optional<ErroreUso> errore = lettura.leggi(argomenti)) {
      return *errore;
    }
  }
  if (std::optional<ErroreUso> errore = lettura.legami()) {
    return *errore;
  }
  return lettura.richiesta();
}

const std::string_view usoDisegno = usoComposto.testo();
const std::string_view versioneDisegno = "disegnaalbero (albero) " ALBERO_VERSIONE "\n";
const std::string_view aiutoDisegno = aiutoComposto.testo();

} // namespace disegnaalbero

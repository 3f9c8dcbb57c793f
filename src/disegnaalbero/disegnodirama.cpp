//===- disegnodirama.cpp - A tree drawn as text or as a graph, and measured -===//

#include "disegnaalbero/disegnodirama.h"

#include "comune/decimali.h"
#include "serviziodirama.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

namespace disegnaalbero {

namespace {

// How a cell hangs from its parent.
struct Posto {
  std::string_view lato; // "sx" or "dx"
  bool ultimo;           // the last of its parent's children to be drawn
};

Posto posto(const Dirama& T, Nodo v) {
  const Nodo padre = T.binPadre(v);
  const bool sinistro = T.figlioSinistro(padre) == v;
  return {sinistro ? "sx" : "dx", !sinistro || T.destroVuoto(padre)};
}

// "1 cella", "7 celle".
void scriviCelle(std::uint64_t celle, std::ostream& uscita) {
  uscita << celle << (celle == 1 ? " cella" : " celle");
}

// The deepest level that a drawing of at most `livelli` levels reaches.
std::size_t livelliDisegnati(const Dirama& T, std::size_t livelli) {
  std::size_t piuProfondo = 0;
  percorriInPreordine(T.binRadice(), T, [&](Nodo /*v*/, std::size_t livello) {
    piuProfondo = std::max(piuProfondo, livello);
    return livello < livelli;
  });
  return piuProfondo;
}

// Writes the start of a line below the root: the lines of the cells on the path
// above it, whose `ultimi` say whether each was the last of its siblings, then the
// branch to this one and its side.
void scriviRamo(const std::vector<bool>& ultimi, const Posto& posto, const Glifi& tratti,
                std::ostream& uscita) {
  for (bool ultimo : ultimi) {
    uscita << (ultimo ? tratti.vuoto : tratti.sotto);
  }
  uscita << (posto.ultimo ? tratti.ultimo : tratti.ramo) << posto.lato << ' ';
}

// The name of a group of levels: "livello 7", or "livelli 17-32".
std::string nomeGruppo(std::uint64_t primo, std::uint64_t ultimo) {
  return primo == ultimo ? "livello " + std::to_string(primo)
                         : "livelli " + std::to_string(primo) + '-' + std::to_string(ultimo);
}

// The groups of levels, each with its cells and a bar scaled to the largest group.
std::vector<RigheRiepilogo::Gruppo> gruppiDiLivelli(const Riepilogo& riepilogo) {
  constexpr std::uint64_t barraMassima = 40;
  const CellePerLivello& conti = riepilogo.perLivello;
  const std::uint64_t ampiezza = conti.ampiezza();
  const std::uint64_t quanti = (riepilogo.altezza + ampiezza - 1) / ampiezza;
  const std::uint64_t largo = *std::max_element(conti.celle.begin(), conti.celle.end());
  std::vector<RigheRiepilogo::Gruppo> gruppi;
  for (std::uint64_t g = 0; g < quanti; ++g) {
    const std::uint64_t celle = conti.celle[g];
    gruppi.push_back({nomeGruppo(g * ampiezza + 1, std::min((g + 1) * ampiezza, riepilogo.altezza)),
                      celle, (celle * barraMassima + largo - 1) / largo});
  }
  return gruppi;
}

// One line a group of levels, names and counts aligned, and its bar.
void scriviIstogramma(const std::vector<RigheRiepilogo::Gruppo>& gruppi, Tratto tratto,
                      std::ostream& uscita, std::string_view aCapo) {
  std::uint64_t largo = 0;
  std::size_t nomeLargo = 0;
  for (const RigheRiepilogo::Gruppo& gruppo : gruppi) {
    largo = std::max(largo, gruppo.celle);
    nomeLargo = std::max(nomeLargo, gruppo.nome.size());
  }
  const std::string_view pieno = glifi(tratto).pieno;
  uscita << titoloLivelli << ':' << aCapo;
  for (const RigheRiepilogo::Gruppo& gruppo : gruppi) {
    uscita << "  " << gruppo.nome << ':' << std::string(nomeLargo - gruppo.nome.size() + 1, ' ')
           << std::string(comune::cifreDecimali(largo) - comune::cifreDecimali(gruppo.celle), ' ')
           << gruppo.celle << ' ';
    for (std::uint64_t b = gruppo.barra; b > 0; --b) {
      uscita << pieno;
    }
    uscita << aCapo;
  }
}

} // namespace

// The drawings allocate, if at all, before they write: memory that runs out leaves
// no drawing half written.

void disegnaTesto(const Dirama& T, const Misure& misure, std::size_t livelli, Tratto tratto,
                  std::ostream& uscita) {
  if (T.binalberoVuoto()) {
    uscita << "(albero vuoto)\n";
    return;
  }
  const Glifi& tratti = glifi(tratto);
  // For each level from the second down to the current cell's parent, whether the
  // cell on the path there is the last of its siblings.
  std::vector<bool> ultimi;
  ultimi.reserve(livelliDisegnati(T, livelli));
  std::size_t tagliate = 0;
  percorriInPreordine(T.binRadice(), T, [&](Nodo v, std::size_t livello) {
    if (livello > 1) {
      ultimi.resize(livello - 2);
      const Posto qui = posto(T, v);
      scriviRamo(ultimi, qui, tratti, uscita);
      ultimi.push_back(qui.ultimo);
    }
    uscita << T.leggiNodo(v) << '\n';
    if (livello < livelli) {
      return true;
    }
    for (Nodo figlio : {T.figlioSinistro(v), T.figlioDestro(v)}) {
      if (figlio != nullptr) {
        scriviRamo(ultimi, posto(T, figlio), tratti, uscita);
        uscita << tratti.tagliato << ' ';
        scriviCelle(misure.tagliata(tagliate++), uscita);
        uscita << '\n';
      }
    }
    return false;
  });
}

Misure misura(const Dirama& T, std::uint64_t letti, std::size_t livelli) {
  Misuratore misuratore(livelli);
  percorriInPreordine(T.binRadice(), T, [&](Nodo v, std::size_t livello) {
    const auto figli =
        static_cast<std::uint8_t>((T.sinistroVuoto(v) ? 0U : Misuratore::conSinistro) |
                                  (T.destroVuoto(v) ? 0U : Misuratore::conDestro));
    misuratore.cella(T.leggiNodo(v), livello, figli);
    return true;
  });
  return misuratore.fine(letti);
}

std::uint64_t altezzaBilanciata(std::uint64_t celle) { return std::bit_width(celle); }

RigheRiepilogo righeRiepilogo(const Riepilogo& riepilogo) {
  // The average level with two decimals, rounded, in whole numbers: the sum of the
  // levels of a long chain times 100 would not fit.
  std::uint64_t intero = 0;
  std::uint64_t centesimi = 0;
  if (riepilogo.celle > 0) {
    intero = riepilogo.sommaLivelli / riepilogo.celle;
    const std::uint64_t resto = riepilogo.sommaLivelli % riepilogo.celle;
    centesimi = (resto * 100 + riepilogo.celle / 2) / riepilogo.celle;
    intero += centesimi / 100;
    centesimi %= 100;
  }
  const auto si = [](bool vero) { return std::string(vero ? "si'" : "no"); };
  const auto numero = [](auto n) { return std::to_string(n); };
  RigheRiepilogo righe;
  righe.misure = {
      {"valori letti", numero(riepilogo.letti)},
      {"valori distinti", numero(riepilogo.celle)},
      {"altezza (livelli)", numero(riepilogo.altezza)},
      {"foglie", numero(riepilogo.foglie)},
      {"profondita' media (livelli)",
       numero(intero) + ',' + (centesimi < 10 ? "0" : "") + numero(centesimi)},
      {"altezza di un albero bilanciato", numero(altezzaBilanciata(riepilogo.celle))},
  };
  if (riepilogo.celle == 0) {
    return righe;
  }
  righe.misure.insert(righe.misure.end(),
                      {{"valore minimo", numero(riepilogo.minimo)},
                       {"valore massimo", numero(riepilogo.massimo)},
                       {"foglia meno profonda (livello)", numero(riepilogo.fogliaMenoProfonda)},
                       {"foglia piu' profonda (livello)", numero(riepilogo.altezza)},
                       {"bilanciato", si(riepilogo.bilanciato)},
                       {"completo", si(riepilogo.completo)},
                       {"perfetto", si(riepilogo.perfetto)},
                       {"stretto", si(riepilogo.stretto)}});
  righe.gruppi = gruppiDiLivelli(riepilogo);
  return righe;
}

void scriviRiepilogo(const Riepilogo& riepilogo, Tratto tratto, std::ostream& uscita,
                     std::string_view aCapo) {
  const RigheRiepilogo righe = righeRiepilogo(riepilogo);
  for (const RigheRiepilogo::Misura& misura : righe.misure) {
    uscita << misura.nome << ": " << misura.valore << aCapo;
  }
  if (!righe.gruppi.empty()) {
    scriviIstogramma(righe.gruppi, tratto, uscita, aCapo);
  }
}

void disegnaDot(const Dirama& T, const Misure& misure, std::size_t livelli, std::ostream& uscita) {
  // The caption is composed first, so that nothing is allocated once the graph is
  // being written.
  std::ostringstream didascalia;
  didascalia.exceptions(std::ios::badbit); // a stream would swallow the std::bad_alloc
  scriviRiepilogo(misure.riepilogo, Tratto::ascii, didascalia, "\\l");
  uscita << "digraph albero {\n  graph [ordering=out];\n";
  // Cells are named by their labels, unique in a search tree; the other nodes by
  // "_" and a number.
  std::uint64_t segni = 0;
  std::size_t tagliate = 0;
  const auto nuovoSegno = [&](tipoelem padre, std::string_view arco) {
    ++segni;
    uscita << "  \"" << padre << "\" -> \"_" << segni << '"' << arco << ";\n  \"_" << segni
           << "\" [";
  };
  const auto invisibile = [&](tipoelem padre, std::string_view arco) {
    nuovoSegno(padre, arco);
    uscita << "style=invis];\n";
  };
  const auto figlio = [&](tipoelem padre, Nodo cella, std::size_t livello) {
    if (cella == nullptr) {
      invisibile(padre, " [style=invis]");
    } else if (livello < livelli) {
      uscita << "  \"" << padre << "\" -> \"" << T.leggiNodo(cella) << "\";\n";
    } else {
      nuovoSegno(padre, "");
      uscita << "shape=box, label=\"";
      scriviCelle(misure.tagliata(tagliate++), uscita);
      uscita << "\"];\n";
    }
  };
  percorriInPreordine(T.binRadice(), T, [&](Nodo v, std::size_t livello) {
    const tipoelem padre = T.leggiNodo(v);
    uscita << "  \"" << padre << "\";\n";
    if (!T.sinistroVuoto(v) || !T.destroVuoto(v)) {
      // Left, an invisible middle held straight below the parent, right: so the
      // parent is centred and each child, or its empty place, keeps its side.
      figlio(padre, T.figlioSinistro(v), livello);
      invisibile(padre, " [style=invis, weight=100]");
      figlio(padre, T.figlioDestro(v), livello);
    }
    return livello < livelli;
  });
  uscita << "  labelloc=b;\n  labeljust=l;\n  label=\"" << didascalia.view() << "\";\n}\n";
}

} // namespace disegnaalbero

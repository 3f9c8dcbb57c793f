//===- verticaledirama.cpp - A tree drawn top down, as in a textbook -----===//

#include "verticaledirama.h"

#include "serviziodirama.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A cell, or a subtree shown as a mark, as the walk reaches it.
struct Voce {
  tipoelem etichetta = 0; // of a cell; nothing for a mark
  std::size_t livello = 0;
  bool segno = false;    // a subtree cut below the measured levels
  bool sinistro = false; // the left child of its parent
};

// Walks the top `livelli` levels of T, as measured in `misure`, in pre-order, and
// tells of each cell in the top `fino` levels, and of each cut subtree if its level
// is among them: `entra(voce)` when the walk reaches it and `esci(livello, celle)`
// when its subtree is done, with the cells the subtree holds. Memory: `fino` counts.
template <class Entra, class Esci>
void percorriConCelle(const Dirama& T, const Misure& misure, std::size_t livelli, std::size_t fino,
                      Entra entra, Esci esci) {
  std::vector<std::uint64_t> aperte; // cells of the subtrees on the path, level by level
  const auto chiudi = [&] {
    const std::uint64_t celle = aperte.back();
    esci(aperte.size(), celle);
    aperte.pop_back();
    if (!aperte.empty()) {
      aperte.back() += celle;
    }
  };
  std::size_t tagliate = 0;
  percorriInPreordine(T.binRadice(), T, [&](Nodo v, std::size_t livello) {
    if (livello <= fino) {
      while (aperte.size() >= livello) {
        chiudi();
      }
      const bool sinistro = livello > 1 && T.figlioSinistro(T.binPadre(v)) == v;
      entra(Voce{T.leggiNodo(v), livello, false, sinistro});
      aperte.push_back(1);
    } else {
      ++aperte.back();
    }
    if (livello < livelli) {
      return true;
    }
    for (Nodo figlio : {T.figlioSinistro(v), T.figlioDestro(v)}) {
      if (figlio != nullptr) {
        const std::uint64_t celle = misure.tagliate.at(tagliate++);
        if (livello < fino) {
          entra(Voce{0, livello + 1, true, figlio == T.figlioSinistro(v)});
          esci(livello + 1, celle);
        }
        aperte.back() += celle;
      }
    }
    return false;
  });
  while (!aperte.empty()) {
    chiudi();
  }
}

struct Tratti {
  std::string_view tagliato; // before the count of a mark
  std::size_t colonneTagliato;
  std::string_view angoloSinistro;
  std::string_view orizzontale;
  std::string_view entrambi; // below a parent with two children
  std::string_view soloSinistro;
  std::string_view soloDestro;
  std::string_view angoloDestro;
};

constexpr Tratti riquadri{"\u2026", 1, "\u250c", "\u2500", "\u2534", "\u2518", "\u2514", "\u2510"};
constexpr Tratti ascii{"...", 3, "+", "-", "+", "+", "+", "+"};

// The columns of a label, without writing it.
std::size_t colonneEtichetta(tipoelem etichetta) {
  const bool negativa = etichetta < 0;
  // The magnitude in 64 bits: the smallest label has none in 32.
  const auto modulo =
      static_cast<std::uint64_t>(negativa ? -static_cast<std::int64_t>(etichetta) : etichetta);
  return (negativa ? 1 : 0) + cifre(modulo);
}

// The columns of a mark for a subtree of `celle` cells.
std::size_t larghezzaSegno(std::uint64_t celle, const Tratti& tratti) {
  return tratti.colonneTagliato + cifre(celle);
}

// The width of the drawing at each number of levels up to `massimo`, from one walk.
std::vector<std::size_t> larghezzePerLivelli(const Dirama& T, const Misure& misure,
                                             std::size_t livelli, std::size_t massimo,
                                             const Tratti& tratti) {
  // The columns, each with the space after it, of the cells on each level, and of
  // the marks that the cells or the cut subtrees of each level would become.
  std::vector<std::size_t> celle(massimo + 2);
  std::vector<std::size_t> segni(massimo + 2);
  percorriConCelle(
      T, misure, livelli, massimo + 1,
      [&](const Voce& voce) {
        if (!voce.segno) {
          celle[voce.livello] += colonneEtichetta(voce.etichetta) + 1;
        }
      },
      [&](std::size_t livello, std::uint64_t sotto) {
        segni[livello] += larghezzaSegno(sotto, tratti) + 1;
      });
  std::vector<std::size_t> larghezze(massimo + 1);
  std::size_t sopra = 0;
  for (std::size_t l = 1; l <= massimo; ++l) {
    sopra += celle[l];
    larghezze[l] = sopra + segni[l + 1] - 1;
  }
  return larghezze;
}

// A cell or a mark of the drawing, with its place.
struct Pezzo {
  std::string testo;
  std::size_t colonne = 0; // of the text: a mark's ellipsis is one column of three bytes
  std::size_t livello = 0;
  std::size_t sotto = 0; // columns of its subtree, each piece with the space after it
  std::size_t sinistro = 0;
  std::size_t destro = 0; // the children's indices, 0 for none (0 is the root)
  std::size_t colonna = 0;

  std::size_t centro() const { return colonna + (colonne - 1) / 2; }
};

// The drawing's pieces in pre-order, for `disegnati` levels and the marks below.
std::vector<Pezzo> pezzi(const Dirama& T, const Misure& misure, std::size_t livelli,
                         std::size_t disegnati, const Tratti& tratti) {
  std::vector<Pezzo> tutti;
  std::vector<std::size_t> percorso;
  percorriConCelle(
      T, misure, livelli, disegnati + 1,
      [&](const Voce& voce) {
        const std::size_t indice = tutti.size();
        if (!percorso.empty()) {
          Pezzo& padre = tutti[percorso.back()];
          (voce.sinistro ? padre.sinistro : padre.destro) = indice;
        }
        Pezzo pezzo;
        pezzo.livello = voce.livello;
        if (voce.livello <= disegnati) {
          pezzo.testo = std::to_string(voce.etichetta);
          pezzo.colonne = pezzo.testo.size();
        }
        tutti.push_back(std::move(pezzo));
        percorso.push_back(indice);
      },
      [&](std::size_t livello, std::uint64_t celle) {
        Pezzo& pezzo = tutti[percorso.back()];
        percorso.pop_back();
        if (livello > disegnati) {
          pezzo.testo = std::string(tratti.tagliato) + std::to_string(celle);
          pezzo.colonne = larghezzaSegno(celle, tratti);
        }
        pezzo.sotto += pezzo.colonne + 1;
        if (!percorso.empty()) {
          tutti[percorso.back()].sotto += pezzo.sotto;
        }
      });
  // Each subtree starts where its parent's left subtree, or its parent, ends.
  for (Pezzo& pezzo : tutti) {
    const std::size_t inizio = pezzo.colonna;
    pezzo.colonna = inizio + (pezzo.sinistro != 0 ? tutti[pezzo.sinistro].sotto : 0);
    if (pezzo.sinistro != 0) {
      tutti[pezzo.sinistro].colonna = inizio;
    }
    if (pezzo.destro != 0) {
      tutti[pezzo.destro].colonna = pezzo.colonna + pezzo.colonne + 1;
    }
  }
  return tutti;
}

// A line written left to right, in columns.
class Riga {
public:
  void a(std::size_t colonna) {
    testo.append(colonna - colonne, ' ');
    colonne = colonna;
  }
  void scrivi(std::string_view pezzo, std::size_t larghe) {
    testo += pezzo;
    colonne += larghe;
  }
  void ripeti(std::string_view pezzo, std::size_t volte) {
    for (std::size_t i = 0; i < volte; ++i) {
      testo += pezzo;
    }
    colonne += volte;
  }
  const std::string& scritta() const { return testo; }

private:
  std::string testo;
  std::size_t colonne = 0;
};

// Under a parent, the line from its left child's centre to its right child's.
void scriviConnettore(const std::vector<Pezzo>& tutti, const Pezzo& padre, const Tratti& tratti,
                      Riga& riga) {
  const std::size_t centro = padre.centro();
  if (padre.sinistro != 0) {
    const std::size_t sinistro = tutti[padre.sinistro].centro();
    riga.a(sinistro);
    riga.scrivi(tratti.angoloSinistro, 1);
    riga.ripeti(tratti.orizzontale, centro - sinistro - 1);
  } else {
    riga.a(centro);
  }
  riga.scrivi(padre.sinistro == 0 ? tratti.soloDestro
              : padre.destro == 0 ? tratti.soloSinistro
                                  : tratti.entrambi,
              1);
  if (padre.destro != 0) {
    const std::size_t destro = tutti[padre.destro].centro();
    riga.ripeti(tratti.orizzontale, destro - centro - 1);
    riga.scrivi(tratti.angoloDestro, 1);
  }
}

void scriviPezzi(const std::vector<Pezzo>& tutti, const Tratti& tratti, std::ostream& uscita) {
  std::size_t livelli = 0;
  for (const Pezzo& pezzo : tutti) {
    livelli = std::max(livelli, pezzo.livello);
  }
  // A line of labels for each level and a line of connectors below each but the last.
  std::vector<Riga> righe(2 * livelli - 1);
  for (const Pezzo& pezzo : tutti) {
    Riga& etichette = righe[2 * (pezzo.livello - 1)];
    etichette.a(pezzo.colonna);
    etichette.scrivi(pezzo.testo, pezzo.colonne);
    if (pezzo.sinistro != 0 || pezzo.destro != 0) {
      scriviConnettore(tutti, pezzo, tratti, righe[2 * pezzo.livello - 1]);
    }
  }
  for (const Riga& riga : righe) {
    uscita << riga.scritta() << '\n';
  }
}

void scriviLivelli(std::size_t livelli, std::ostream& uscita) {
  uscita << (livelli == 1 ? "disegnato 1 livello"
                          : "disegnati " + std::to_string(livelli) + " livelli");
}

} // namespace

void disegnaVerticale(const Dirama& T, const Misure& misure, std::size_t livelli,
                      std::size_t larghezza, Tratto tratto, std::ostream& uscita) {
  if (T.binalberoVuoto()) {
    uscita << "(albero vuoto)\n";
    return;
  }
  const Tratti& tratti = tratto == Tratto::ascii ? ascii : riquadri;
  const auto possibili =
      static_cast<std::size_t>(std::min<std::uint64_t>(livelli, misure.riepilogo.altezza));
  // Each level takes two columns at least, a label and a space, so no more than
  // `larghezza` levels fit; and when some fit, one more is within that bound too.
  const std::size_t massimo = std::min(possibili, larghezza);
  const std::vector<std::size_t> larghezze =
      larghezzePerLivelli(T, misure, livelli, massimo, tratti);
  std::size_t disegnati = 1;
  for (std::size_t l = 1; l <= massimo; ++l) {
    if (larghezze[l] <= larghezza) {
      disegnati = l;
    }
  }
  const std::vector<Pezzo> tutti = pezzi(T, misure, livelli, disegnati, tratti);
  scriviPezzi(tutti, tratti, uscita);
  if (std::any_of(tutti.begin(), tutti.end(),
                  [&](const Pezzo& pezzo) { return pezzo.livello > disegnati; })) {
    uscita << tratti.tagliato << "N: un sottoalbero di N celle, non disegnato\n";
  }
  if (larghezze[disegnati] > larghezza) {
    uscita << "anche un livello solo e' largo " << larghezze[disegnati] << " colonne, piu' di "
           << larghezza << '\n';
  } else if (disegnati < possibili) {
    scriviLivelli(disegnati, uscita);
    uscita << " su " << possibili << ": con " << disegnati + 1 << " servirebbero "
           << larghezze[disegnati + 1] << " colonne, piu' di " << larghezza << '\n';
  }
}

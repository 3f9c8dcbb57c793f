//===- verticaledirama.cpp - A tree drawn top down, as in a textbook -----===//

#include "disegnaalbero/verticaledirama.h"

#include "comune/decimali.h"
#include "serviziodirama.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace disegnaalbero {

// A cell or a mark of the drawing, with its place.
struct PezzoVerticale {
  tipoelem etichetta = 0;
  std::uint64_t celle = 0; // of a mark, the cells of its subtree; 0 for a cell
  std::size_t colonne = 0; // of the text: a mark's ellipsis is one column of three bytes
  std::size_t livello = 0;
  std::size_t sotto = 0; // columns of its subtree, each piece with the space after it
  std::size_t sinistro = 0;
  std::size_t destro = 0; // the children's indices, 0 for none (0 is the root)
  std::size_t colonna = 0;

  std::size_t centro() const { return colonna + (colonne - 1) / 2; }
};

namespace {

// A cell, or a subtree shown as a mark, as the walk reaches it.
struct Incontro {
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
      entra(Incontro{T.leggiNodo(v), livello, false, sinistro});
      aperte.push_back(1);
    } else {
      ++aperte.back();
    }
    if (livello < livelli) {
      return true;
    }
    for (Nodo figlio : {T.figlioSinistro(v), T.figlioDestro(v)}) {
      if (figlio != nullptr) {
        const std::uint64_t celle = misure.tagliata(tagliate++);
        if (livello < fino) {
          entra(Incontro{0, livello + 1, true, figlio == T.figlioSinistro(v)});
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

// The columns of a mark for a subtree of `celle` cells.
std::size_t larghezzaSegno(std::uint64_t celle, const Glifi& tratti) {
  return tratti.colonneTagliato + comune::cifreDecimali(celle);
}

// The width of the drawing at each number of levels up to `massimo`, from one walk.
std::vector<std::size_t> larghezzePerLivelli(const Dirama& T, const Misure& misure,
                                             std::size_t livelli, std::size_t massimo,
                                             const Glifi& tratti) {
  // The columns, each with the space after it, of the cells on each level, and of
  // the marks that the cells or the cut subtrees of each level would become.
  std::vector<std::size_t> celle(massimo + 2);
  std::vector<std::size_t> segni(massimo + 2);
  percorriConCelle(
      T, misure, livelli, massimo + 1,
      [&](const Incontro& voce) {
        if (!voce.segno) {
          celle[voce.livello] += comune::colonneEtichetta(voce.etichetta) + 1;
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

// The most levels whose drawing fits in `colonne`, or 1 when none does, where
// `larghezze[l]` is the width of the drawing of l levels.
std::size_t livelliCheStanno(const std::vector<std::size_t>& larghezze, std::size_t colonne) {
  std::size_t stanno = 1;
  for (std::size_t l = 1; l < larghezze.size(); ++l) {
    if (larghezze[l] <= colonne) {
      stanno = l;
    }
  }
  return stanno;
}

// How many levels are drawn, and the fewest columns that would draw more.
struct Scelta {
  std::size_t possibili = 0; // the levels there are, up to those asked for
  std::size_t disegnati = 0; // the most that fit, or 1 when none does
  std::size_t larga = 0;     // the columns of the drawing
  // When more levels could fit in a wider drawing: the fewest columns that draw
  // more, and how many they draw; else 0.
  std::size_t bastano = 0;
  std::size_t conBastano = 0;
};

Scelta scegli(const Dirama& T, const Misure& misure, std::size_t livelli, std::size_t larghezza,
              const Glifi& tratti) {
  Scelta scelta;
  scelta.possibili =
      static_cast<std::size_t>(std::min<std::uint64_t>(livelli, misure.riepilogo.altezza));
  // Each level takes two columns at least, a label and a space, so the drawing of
  // l levels takes 2l - 1 columns at least. Measured first, as many levels as
  // columns: all those that can fit, and the next one.
  const auto stannoIn = [&](std::size_t colonne) {
    return std::min(scelta.possibili, (colonne + 1) / 2);
  };
  std::size_t misurati = std::min(scelta.possibili, larghezza);
  std::vector<std::size_t> larghezze = larghezzePerLivelli(T, misure, livelli, misurati, tratti);
  scelta.disegnati = livelliCheStanno(larghezze, larghezza);
  scelta.larga = larghezze[scelta.disegnati];
  if (scelta.larga > larghezza || scelta.disegnati == scelta.possibili) {
    return scelta;
  }
  assert(scelta.disegnati < misurati);
  // More levels are not always wider: a mark "…1" is wider than a one-digit label
  // in its place one level down. So the narrowest wider drawing is looked for
  // among all the levels measured, and then among deeper ones that could still
  // fit in fewer columns.
  const auto piuStretta = [&] {
    return *std::min_element(larghezze.begin() + static_cast<std::ptrdiff_t>(scelta.disegnati) + 1,
                             larghezze.end());
  };
  scelta.bastano = piuStretta();
  if (stannoIn(scelta.bastano) > misurati) {
    misurati = stannoIn(scelta.bastano);
    larghezze = larghezzePerLivelli(T, misure, livelli, misurati, tratti);
    scelta.bastano = piuStretta();
  }
  scelta.conBastano = livelliCheStanno(larghezze, scelta.bastano);
  return scelta;
}

// The drawing's pieces in pre-order, for `disegnati` levels and the marks below.
std::vector<PezzoVerticale> pezzi(const Dirama& T, const Misure& misure, std::size_t livelli,
                                  std::size_t disegnati, const Glifi& tratti) {
  std::vector<PezzoVerticale> tutti;
  std::vector<std::size_t> percorso;
  percorriConCelle(
      T, misure, livelli, disegnati + 1,
      [&](const Incontro& voce) {
        const std::size_t indice = tutti.size();
        if (!percorso.empty()) {
          PezzoVerticale& padre = tutti[percorso.back()];
          (voce.sinistro ? padre.sinistro : padre.destro) = indice;
        }
        PezzoVerticale pezzo;
        pezzo.livello = voce.livello;
        if (voce.livello <= disegnati) {
          pezzo.etichetta = voce.etichetta;
          pezzo.colonne = comune::colonneEtichetta(voce.etichetta);
        }
        tutti.push_back(pezzo);
        percorso.push_back(indice);
      },
      [&](std::size_t livello, std::uint64_t celle) {
        PezzoVerticale& pezzo = tutti[percorso.back()];
        percorso.pop_back();
        if (livello > disegnati) {
          pezzo.celle = celle;
          pezzo.colonne = larghezzaSegno(celle, tratti);
        }
        pezzo.sotto += pezzo.colonne + 1;
        if (!percorso.empty()) {
          tutti[percorso.back()].sotto += pezzo.sotto;
        }
      });
  // Each subtree starts where its parent's left subtree, or its parent, ends.
  for (PezzoVerticale& pezzo : tutti) {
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

// The pieces' indices level by level. A pre-order walk meets the pieces of each
// level left to right, so a stable grouping keeps each level's in column order.
std::vector<std::size_t> perLivello(const std::vector<PezzoVerticale>& tutti) {
  std::vector<std::size_t> indici(tutti.size());
  std::iota(indici.begin(), indici.end(), std::size_t{0});
  std::stable_sort(indici.begin(), indici.end(), [&](std::size_t a, std::size_t b) {
    return tutti[a].livello < tutti[b].livello;
  });
  return indici;
}

template <class Riga>
void scriviTesto(const PezzoVerticale& pezzo, const Glifi& tratti, Riga& riga) {
  // Room for the digits of any label or count, and a sign.
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 2> cifre{};
  char* const fine = cifre.data() + cifre.size();
  const bool segno = pezzo.celle > 0;
  const std::to_chars_result scritte = segno ? std::to_chars(cifre.data(), fine, pezzo.celle)
                                             : std::to_chars(cifre.data(), fine, pezzo.etichetta);
  const std::string_view numero(cifre.data(), static_cast<std::size_t>(scritte.ptr - cifre.data()));
  riga.a(pezzo.colonna);
  if (segno) {
    riga.scrivi(tratti.tagliato, tratti.colonneTagliato);
  }
  riga.scrivi(numero, numero.size());
}

// Under a parent, the line from its left child's centre to its right child's.
template <class Riga>
void scriviConnettore(const std::vector<PezzoVerticale>& tutti, const PezzoVerticale& padre,
                      const Glifi& tratti, Riga& riga) {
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

// A line of labels for each level, and under each but the last the line of its
// connectors, one line at a time.
template <class Riga>
void scriviPezzi(const std::vector<PezzoVerticale>& tutti, const std::vector<std::size_t>& indici,
                 const Glifi& tratti, Riga& riga) {
  for (auto livello = indici.begin(); livello != indici.end();) {
    const auto fine = std::find_if(livello, indici.end(), [&](std::size_t i) {
      return tutti[i].livello != tutti[*livello].livello;
    });
    for (auto i = livello; i != fine; ++i) {
      scriviTesto(tutti[*i], tratti, riga);
    }
    riga.chiudi();
    if (fine != indici.end()) {
      for (auto i = livello; i != fine; ++i) {
        if (tutti[*i].sinistro != 0 || tutti[*i].destro != 0) {
          scriviConnettore(tutti, tutti[*i], tratti, riga);
        }
      }
      riga.chiudi();
    }
    livello = fine;
  }
}

// A line as RigaVerticale writes it, only counted: the bytes of the drawing, known
// before it is written.
class MisuraRiga {
public:
  void a(std::size_t colonna) {
    byte += colonna - colonne;
    colonne = colonna;
  }
  void scrivi(std::string_view pezzo, std::size_t larghe) {
    byte += pezzo.size();
    colonne += larghe;
  }
  void ripeti(std::string_view pezzo, std::size_t volte) {
    byte += pezzo.size() * volte;
    colonne += volte;
  }
  void chiudi() {
    ++byte;
    colonne = 0;
  }

  std::uint64_t byte = 0;

private:
  std::size_t colonne = 0;
};

// Whether a byte of UTF-8 starts a character, and so a column of the text.
bool iniziaColonna(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; }

std::size_t colonneDi(std::string_view testo) {
  return static_cast<std::size_t>(std::count_if(testo.begin(), testo.end(), iniziaColonna));
}

// The bytes of the first `colonne` columns of `testo`, or all of it.
std::size_t byteDi(std::string_view testo, std::size_t colonne) {
  std::size_t byte = 0;
  for (std::size_t viste = 0; byte < testo.size(); ++byte) {
    if (iniziaColonna(testo[byte]) && viste++ == colonne) {
      break;
    }
  }
  return byte;
}

// Writes `testo` in lines of at most `larghezza` columns, broken at spaces; a word
// wider than a line, which larghezzaMinima keeps out of the notes, is cut where the
// line ends.
void scriviACapo(std::string_view testo, std::size_t larghezza, std::ostream& uscita) {
  assert(larghezza > 0);
  std::size_t colonne = 0; // of the line being written
  while (!testo.empty()) {
    const std::size_t spazio = std::min(testo.find(' '), testo.size());
    std::string_view parola = testo.substr(0, spazio);
    testo.remove_prefix(std::min(spazio + 1, testo.size()));
    std::size_t larga = colonneDi(parola);
    if (colonne > 0 && colonne + 1 + larga <= larghezza) {
      uscita << ' ';
      ++colonne;
    } else if (colonne > 0) {
      uscita << '\n';
      colonne = 0;
    }
    for (; larga > larghezza; larga -= larghezza) {
      const std::size_t taglio = byteDi(parola, larghezza);
      uscita << parola.substr(0, taglio) << '\n';
      parola.remove_prefix(taglio);
    }
    uscita << parola;
    colonne += larga;
  }
  uscita << '\n';
}

// The lines under the drawing, each a paragraph to wrap: what a mark stands for,
// when there are marks, and why no more levels are drawn, when there are more.
std::vector<std::string> noteSotto(const Scelta& scelta, bool tagliato, std::size_t larghezza,
                                   const Glifi& tratti) {
  std::vector<std::string> righe;
  if (tagliato) {
    righe.push_back(std::string(tratti.tagliato) + "N: un sottoalbero di N celle, non disegnato");
  }
  const std::string oltre = " colonne, piu' di " + std::to_string(larghezza);
  if (scelta.larga > larghezza) {
    righe.push_back("anche un livello solo e' largo " + std::to_string(scelta.larga) + oltre);
  } else if (scelta.bastano > 0) {
    righe.push_back(
        (scelta.disegnati == 1 ? std::string("disegnato 1 livello")
                               : "disegnati " + std::to_string(scelta.disegnati) + " livelli") +
        " su " + std::to_string(scelta.possibili) + ": con " + std::to_string(scelta.conBastano) +
        " servirebbero " + std::to_string(scelta.bastano) + oltre);
  }
  return righe;
}

} // namespace

RigaVerticale::RigaVerticale(std::size_t byte, std::ostream& uscita) : uscita(uscita) {
  testo.reserve(byte);
}

void RigaVerticale::a(std::size_t colonna) {
  assert(colonna >= colonne_ && "a piece starts left of what the line holds");
  const std::size_t spazi = colonna - colonne_;
  assert(entrano(spazi) && "a line outgrows its buffer");
  testo.append(spazi, ' ');
  colonne_ = colonna;
}

void RigaVerticale::scrivi(std::string_view pezzo, std::size_t larghe) {
  assert(entrano(pezzo.size()) && "a line outgrows its buffer");
  testo += pezzo;
  colonne_ += larghe;
}

void RigaVerticale::ripeti(std::string_view pezzo, std::size_t volte) {
  assert(entrano(pezzo.size() * volte) && "a line outgrows its buffer");
  for (std::size_t i = 0; i < volte; ++i) {
    testo += pezzo;
  }
  colonne_ += volte;
}

void RigaVerticale::chiudi() {
  assert(entrano(1) && "a line outgrows its buffer");
  testo += '\n';
  uscita.write(testo.data(), static_cast<std::streamsize>(testo.size()));
  testo.clear();
  colonne_ = 0;
}

DisegnoVerticale::DisegnoVerticale(const Dirama& T, const Misure& misure, std::size_t livelli,
                                   std::size_t larghezza, Tratto tratto)
    : tratti(glifi(tratto)), larghezza(larghezza) {
  if (T.binalberoVuoto()) {
    sotto.emplace_back("(albero vuoto)");
    return;
  }
  const Scelta scelta = scegli(T, misure, livelli, larghezza, tratti);
  tutti = pezzi(T, misure, livelli, scelta.disegnati, tratti);
  indici = perLivello(tutti);
  sotto = noteSotto(scelta, scelta.disegnati < misure.riepilogo.altezza, larghezza, tratti);
  disegnati_ = scelta.disegnati;
  // Three bytes at most a column, the box-drawing characters' and the ellipsis',
  // and the line end.
  byteRiga = 3 * scelta.larga + 1;
}

std::uint64_t DisegnoVerticale::byte() const {
  MisuraRiga misura;
  scriviPezzi(tutti, indici, tratti, misura);
  return misura.byte;
}

void DisegnoVerticale::scrivi(std::ostream& uscita) const {
  RigaVerticale riga(byteRiga, uscita);
  scriviPezzi(tutti, indici, tratti, riga);
  for (const std::string& nota : sotto) {
    scriviACapo(nota, larghezza, uscita);
  }
}

DisegnoVerticale::~DisegnoVerticale() = default;

void disegnaVerticale(const Dirama& T, const Misure& misure, std::size_t livelli,
                      std::size_t larghezza, Tratto tratto, std::ostream& uscita) {
  DisegnoVerticale(T, misure, livelli, larghezza, tratto).scrivi(uscita);
}

} // namespace disegnaalbero

//===- verticaledirama_test.cpp - The top-down drawing, parsed back into a tree -===//

#include "disegnaalbero/verticaledirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"
#include "supporto/modello.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace disegnaalbero;

// The glyphs a drawing is made of, in either style.
struct Segni {
  std::string tagliato;
  std::string orizzontale;
  std::string angoloSinistro;
  std::string angoloDestro;
  std::string entrambi;
  std::string soloSinistro;
  std::string soloDestro;
};

const Segni riquadri{"\u2026", "\u2500", "\u250c", "\u2510", "\u2534", "\u2518", "\u2514"};
const Segni ascii{"...", "-", "+", "+", "+", "+", "+"};

const Segni& segni(Tratto tratto) { return tratto == Tratto::ascii ? ascii : riquadri; }

// A line cut into its columns, one glyph each.
std::vector<std::string> colonne(const std::string& riga) {
  std::vector<std::string> glifi;
  for (std::size_t i = 0; i < riga.size();) {
    const auto c = static_cast<unsigned char>(riga[i]);
    const std::size_t lungo = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    glifi.push_back(riga.substr(i, lungo));
    i += lungo;
  }
  return glifi;
}

// The runs of glyphs other than spaces, with where they start and end.
struct Corsa {
  std::string testo;
  std::size_t inizio;
  std::size_t fine; // the last column
};

std::vector<Corsa> pezziDi(const std::vector<std::string>& glifi) {
  std::vector<Corsa> pezzi;
  for (std::size_t c = 0; c < glifi.size(); ++c) {
    if (glifi[c] == " ") {
      continue;
    }
    if (pezzi.empty() || pezzi.back().fine + 1 != c) {
      pezzi.push_back({"", c, c});
    }
    pezzi.back().testo += glifi[c];
    pezzi.back().fine = c;
  }
  return pezzi;
}

// A tree written as text: "50(30(20,_),70)", a cut subtree as "[N]".
std::string comeTesto(const modello::Cella* u, std::size_t livello, std::size_t livelli) {
  if (u == nullptr) {
    return "_";
  }
  if (livello > livelli) {
    return '[' + std::to_string(modello::celle(u)) + ']';
  }
  std::string testo = std::to_string(u->etichetta);
  if (u->sinistro != nullptr || u->destro != nullptr) {
    testo += '(' + comeTesto(u->sinistro.get(), livello + 1, livelli) + ',' +
             comeTesto(u->destro.get(), livello + 1, livelli) + ')';
  }
  return testo;
}

// The drawing's lines read back into a tree, in the same text: each connector
// belongs to the one label above it that it meets; its ends, left and right of
// that label, stand over the children. Fails the test on any glyph out of place.
class Lettura {
public:
  Lettura(const std::vector<std::string>& righe, const Segni& s) : s(s) {
    for (const std::string& riga : righe) {
      livelli.push_back(pezziDi(colonne(riga)));
    }
  }

  std::string albero() { return testoDi(0, 0); }

  // Whether every label and mark was reached from the root, none left hanging.
  bool tuttiLetti() const {
    std::size_t pezzi = 0;
    for (std::size_t r = 0; r < livelli.size(); r += 2) {
      pezzi += livelli[r].size();
    }
    return pezzi == letti;
  }

private:
  std::string testoDi(std::size_t riga, std::size_t indice) {
    const Corsa& pezzo = livelli[riga][indice];
    if (pezzo.testo.starts_with(s.tagliato)) {
      return '[' + pezzo.testo.substr(s.tagliato.size()) + ']';
    }
    if (riga + 1 >= livelli.size()) {
      return pezzo.testo;
    }
    const std::optional<Corsa> connettore = sotto(riga + 1, pezzo);
    if (!connettore) {
      return pezzo.testo;
    }
    const std::vector<std::string> glifi = colonne(connettore->testo);
    const bool sinistro = connettore->inizio < pezzo.inizio;
    const bool destro = connettore->fine > pezzo.fine;
    EXPECT_TRUE(sinistro || destro) << connettore->testo;
    const std::string& giunto = sinistro && destro ? s.entrambi
                                : sinistro         ? s.soloSinistro
                                                   : s.soloDestro;
    std::size_t giunti = 0;
    for (std::size_t c = 0; c < glifi.size(); ++c) {
      const std::size_t colonna = connettore->inizio + c;
      if (sinistro && c == 0) {
        EXPECT_EQ(glifi[c], s.angoloSinistro);
      } else if (destro && c + 1 == glifi.size()) {
        EXPECT_EQ(glifi[c], s.angoloDestro);
      } else if (colonna >= pezzo.inizio && colonna <= pezzo.fine && glifi[c] == giunto &&
                 giunti == 0) {
        ++giunti;
      } else {
        EXPECT_EQ(glifi[c], s.orizzontale) << connettore->testo;
      }
    }
    EXPECT_EQ(giunti, 1U) << connettore->testo;
    return pezzo.testo + '(' + figlio(riga + 2, sinistro, connettore->inizio) + ',' +
           figlio(riga + 2, destro, connettore->fine) + ')';
  }

  // The connector below a label, taken so that none is read twice.
  std::optional<Corsa> sotto(std::size_t riga, const Corsa& pezzo) {
    for (Corsa& connettore : livelli[riga]) {
      if (connettore.inizio <= pezzo.fine && connettore.fine >= pezzo.inizio) {
        Corsa preso = connettore;
        connettore.inizio = connettore.fine = SIZE_MAX;
        return preso;
      }
    }
    return std::nullopt;
  }

  std::string figlio(std::size_t riga, bool presente, std::size_t colonna) {
    if (!presente) {
      return "_";
    }
    EXPECT_LT(riga, livelli.size());
    for (std::size_t i = 0; riga < livelli.size() && i < livelli[riga].size(); ++i) {
      const Corsa& pezzo = livelli[riga][i];
      if (pezzo.inizio <= colonna && colonna <= pezzo.fine) {
        ++letti;
        return testoDi(riga, i);
      }
    }
    ADD_FAILURE() << "nothing below column " << colonna << " on line " << riga;
    return "?";
  }

  const Segni& s;
  std::vector<std::vector<Corsa>> livelli; // the runs of each line
  std::size_t letti = 1;                   // the labels and marks reached from the root
};

// The width of the drawing of `livelli` levels, each label and mark with its own
// columns and a space between: what the drawing must take.
std::size_t larghezzaAttesa(const modello::Cella* u, std::size_t livello, std::size_t livelli,
                            std::size_t colonneTagliato) {
  if (u == nullptr) {
    return 0;
  }
  if (livello > livelli) {
    return colonneTagliato + std::to_string(modello::celle(u)).size() + 1;
  }
  return std::to_string(u->etichetta).size() + 1 +
         larghezzaAttesa(u->sinistro.get(), livello + 1, livelli, colonneTagliato) +
         larghezzaAttesa(u->destro.get(), livello + 1, livelli, colonneTagliato);
}

// `testo` in lines of at most `larghezza` columns, broken at spaces, a word wider
// than a line cut where the line ends.
std::vector<std::string> aCapo(const std::string& testo, std::size_t larghezza) {
  std::vector<std::string> righe{""};
  std::istringstream parole(testo);
  for (std::string parola; parole >> parola;) {
    const std::size_t riga = colonne(righe.back()).size();
    if (riga > 0 && riga + 1 + colonne(parola).size() > larghezza) {
      righe.emplace_back();
    } else if (riga > 0) {
      righe.back() += ' ';
    }
    for (const std::string& glifo : colonne(parola)) {
      if (colonne(righe.back()).size() == larghezza) {
        righe.emplace_back();
      }
      righe.back() += glifo;
    }
  }
  return righe;
}

struct Caso {
  const char* nome;
  std::vector<std::int32_t> valori;
  std::size_t livelli;
  std::size_t larghezza;
  Tratto tratto = Tratto::riquadri;
  std::vector<std::string> note{}; // the lines under the drawing, when given word for word

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Verticale : public testing::TestWithParam<Caso> {};

TEST_P(Verticale, ReadsBackAsTheTreeWithTheMostLevelsThatFit) {
  const Caso& caso = GetParam();
  const modello::Albero modello(caso.valori);
  Dirama T = alberi::unoAllaVolta(caso.valori);
  std::ostringstream uscita;
  disegnaVerticale(T, misura(T, caso.valori.size(), caso.livelli), caso.livelli, caso.larghezza,
                   caso.tratto, uscita);
  alberi::rilascia(T);
  std::vector<std::string> righe;
  std::istringstream lette(uscita.str());
  for (std::string riga; std::getline(lette, riga);) {
    righe.push_back(riga);
  }
  if (caso.valori.empty()) {
    EXPECT_EQ(uscita.str(), "(albero vuoto)\n");
    return;
  }

  // The levels the drawing should have: the most that fit, or the first alone.
  const std::size_t colonneTagliato = caso.tratto == Tratto::ascii ? 3 : 1;
  const auto larghezza = [&](std::size_t l) {
    return larghezzaAttesa(modello.radice(), 1, l, colonneTagliato) - 1;
  };
  const std::size_t possibili =
      std::min<std::size_t>(caso.livelli, modello::altezza(modello.radice()));
  std::size_t disegnati = 1;
  for (std::size_t l = 1; l <= possibili; ++l) {
    if (larghezza(l) <= caso.larghezza) {
      disegnati = l;
    }
  }
  const bool tagliato = disegnati < modello::altezza(modello.radice());
  std::vector<std::string> paragrafi;
  if (tagliato) {
    paragrafi.push_back(segni(caso.tratto).tagliato +
                        "N: un sottoalbero di N celle, non disegnato");
  }
  if (larghezza(disegnati) > caso.larghezza) {
    paragrafi.push_back("anche un livello solo e' largo " + std::to_string(larghezza(disegnati)) +
                        " colonne, piu' di " + std::to_string(caso.larghezza));
  } else if (disegnati < possibili) {
    // The fewest columns that draw more levels: a deeper drawing can be the
    // narrower, where marks of lone cells give way to narrower labels.
    std::size_t bastano = larghezza(disegnati + 1);
    for (std::size_t l = disegnati + 2; l <= possibili; ++l) {
      bastano = std::min(bastano, larghezza(l));
    }
    std::size_t conBastano = 0;
    for (std::size_t l = 1; l <= possibili; ++l) {
      if (larghezza(l) <= bastano) {
        conBastano = l;
      }
    }
    paragrafi.push_back((disegnati == 1 ? std::string("disegnato 1 livello")
                                        : "disegnati " + std::to_string(disegnati) + " livelli") +
                        " su " + std::to_string(possibili) + ": con " + std::to_string(conBastano) +
                        " servirebbero " + std::to_string(bastano) + " colonne, piu' di " +
                        std::to_string(caso.larghezza));
  }
  std::vector<std::string> note;
  for (const std::string& paragrafo : paragrafi) {
    for (const std::string& riga : aCapo(paragrafo, caso.larghezza)) {
      note.push_back(riga);
    }
  }
  if (!caso.note.empty()) {
    EXPECT_EQ(note, caso.note) << "the model's lines under the drawing";
  }

  const std::size_t righeDisegno = 2 * (disegnati + (tagliato ? 1 : 0)) - 1;
  ASSERT_EQ(righe.size(), righeDisegno + note.size()) << uscita.str();
  const std::vector<std::string> disegno(righe.begin(),
                                         righe.begin() + static_cast<std::ptrdiff_t>(righeDisegno));
  EXPECT_EQ(std::vector<std::string>(righe.begin() + static_cast<std::ptrdiff_t>(righeDisegno),
                                     righe.end()),
            note);
  for (auto riga = righe.begin() + static_cast<std::ptrdiff_t>(righeDisegno); riga != righe.end();
       ++riga) {
    EXPECT_LE(colonne(*riga).size(), caso.larghezza) << *riga;
  }
  std::size_t larga = 0;
  for (const std::string& riga : disegno) {
    EXPECT_FALSE(riga.ends_with(' ')) << riga;
    larga = std::max(larga, colonne(riga).size());
  }
  EXPECT_EQ(larga, larghezza(disegnati)) << uscita.str();

  Lettura lettura(disegno, segni(caso.tratto));
  EXPECT_EQ(lettura.albero(), comeTesto(modello.radice(), 1, disegnati)) << uscita.str();
  EXPECT_TRUE(lettura.tuttiLetti()) << "a label or mark hangs from no connector";
}

std::vector<std::int32_t> daA(std::int32_t da, std::int32_t a) {
  std::vector<std::int32_t> valori;
  for (std::int32_t v = da; da <= a ? v <= a : v >= a; v += da <= a ? 1 : -1) {
    valori.push_back(v);
  }
  return valori;
}

const std::vector<std::int32_t> sessione{50, 30, 70, 20, 40};
const std::vector<std::int32_t> perfetto15{8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
// 1 to 31 level by level: the last level's labels are narrower than the marks
// "…1" they stand for, so five levels take fewer columns than four.
const std::vector<std::int32_t> perfetto31{16, 8,  24, 4,  12, 20, 28, 2,  6, 10, 14,
                                           18, 22, 26, 30, 1,  3,  5,  7,  9, 11, 13,
                                           15, 17, 19, 21, 23, 25, 27, 29, 31};

std::vector<Caso> casi() {
  return {
      {"Empty", {}, 8, 80},
      {"OneCell", {5}, 8, 80},
      {"TheSession", sessione, 8, 80},
      {"TheSessionInAscii", sessione, 8, 80, Tratto::ascii},
      {"TheSessionInTwoLevels", sessione, 2, 80},
      {"AscendingChain", daA(1, 12), 8, 80},
      {"DescendingChain", daA(12, 1), 20, 80, Tratto::ascii},
      {"ZigZag", {1, 9, 2, 8, 3, 7, 4, 6, 5}, 8, 80},
      {"Perfect15", perfetto15, 8, 80},
      {"Complete12", {8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9}, 8, 80},
      {"OneLevelOnly", perfetto15, 1, 80},
      // Too narrow for all the levels asked: the most that fit, and why not more.
      {"Perfect15InTwentyColumns", perfetto15, 8, 20},
      {"Perfect15InAsciiInThirtyColumns", perfetto15, 8, 30, Tratto::ascii},
      // Four levels take 88 columns and five 83: 83 columns draw all five, one
      // fewer only three, and the line under them names five.
      {"Perfect31InAsManyColumnsAsItTakes", perfetto31, 8, 83},
      {"Perfect31OneColumnShort",
       perfetto31,
       8,
       82,
       Tratto::riquadri,
       {"\u2026N: un sottoalbero di N celle, non disegnato",
        "disegnati 3 livelli su 5: con 5 servirebbero 83 colonne, piu' di 82"}},
      // The lines under the drawing wrapped to the narrowest width, the one word
      // wider than it cut.
      {"Perfect15InElevenColumns",
       perfetto15,
       8,
       11,
       Tratto::riquadri,
       {"\u2026N: un", "sottoalbero", "di N celle,", "non", "disegnato", "disegnato 1",
        "livello su", "4: con 2", "servirebber", "o 18", "colonne,", "piu' di 11"}},
      {"WideLabels", campioni::casuali(40, -2147483647, 2147483647, 7), 8, 80},
      {"WideLabelsInAscii", campioni::casuali(40, -2147483647, 2147483647, 8), 8, 60,
       Tratto::ascii},
      // Not even the first level fits: it is drawn all the same, and said so.
      {"TheRootAndTwoMarksPastTheWidth", {-2147483647, -2147483647 - 1, 0}, 8, 11},
      {"Random", campioni::casuali(3000, -1000000, 1000000, 9), 8, 200},
      {"RandomNarrow", campioni::casuali(3000, -1000, 1000, 10), 6, 40},
      {"RandomWide", campioni::casuali(3000, 0, 99, 11), 7, 1000},
  };
}

INSTANTIATE_TEST_SUITE_P(Alberi, Verticale, testing::ValuesIn(casi()),
                         [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// The row writer holds its invariants in Debug builds: a piece that would start
// left of what the line holds, or a line longer than its buffer, stops the program
// instead of writing a run of spaces as long as the address space.
#ifndef NDEBUG
TEST(RigaVerticaleDeathTest, APieceNeverStartsLeftOfWhatIsWritten) {
  const auto aSinistra = [] {
    std::ostringstream uscita;
    RigaVerticale riga(16, uscita);
    riga.a(4);
    riga.scrivi("12", 2);
    riga.a(5);
  };
  EXPECT_DEATH(aSinistra(), "a piece starts left of what the line holds");
  const auto troppoLunga = [] {
    std::ostringstream uscita;
    RigaVerticale riga(64, uscita);
    riga.ripeti("\u2500", 1000);
  };
  EXPECT_DEATH(troppoLunga(), "a line outgrows its buffer");
}
#endif

} // namespace

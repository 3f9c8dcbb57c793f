//===- disegnodirama_test.cpp - Drawings, the summary and the graph's layout -===//

#include "disegnaalbero/disegnodirama.h"
#include "serviziodirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace disegnaalbero;

// Builds the tree of `valori`, inserted one at a time, and returns its drawing cut at `livelli`.
// The same `livelli` goes to `misura` and to `disegnaTesto`, since the drawing relies on what was
// measured for that cut. The count of values read is given as 0 because no summary is written
// here. The tree is released only after the drawing is done, and the text outlives it in the
// stream.
std::string disegno(const std::vector<tipoelem>& valori, std::size_t livelli, Tratto tratto) {
  Dirama T = alberi::unoAllaVolta(valori);
  std::ostringstream uscita;
  disegnaTesto(T, misura(T, 0, livelli), livelli, tratto, uscita);
  alberi::rilascia(T);
  return uscita.str();
}

// One tree and its two expected drawings, which differ only in the characters of the branches.
struct Disegno {
  const char* nome;
  std::vector<tipoelem> valori;
  const char* riquadri;
  const char* ascii;

  // GoogleTest finds this by argument-dependent lookup and names the case in its messages, rather
  // than dumping the bytes of the struct.
  friend void PrintTo(const Disegno& d, std::ostream* os) { *os << d.nome; }
};

class Disegni : public testing::TestWithParam<Disegno> {};

// Eight levels are more than the tallest case has (ZigZag has four: 10, 5, 7, 6), so no drawing
// here is cut.
TEST_P(Disegni, DrawEachChildBelowItsParentWithItsSide) {
  EXPECT_EQ(disegno(GetParam().valori, 8, Tratto::riquadri), GetParam().riquadri);
  EXPECT_EQ(disegno(GetParam().valori, 8, Tratto::ascii), GetParam().ascii);
}

// A lone child gets the branch of a last child whichever side it is on, so only `sx` or `dx` tells
// the two apart.
INSTANTIATE_TEST_SUITE_P(
    Alberi, Disegni,
    testing::Values(
        Disegno{"Empty", {}, "(albero vuoto)\n", "(albero vuoto)\n"},
        Disegno{"RootAlone", {-5}, "-5\n", "-5\n"},
        Disegno{"LoneLeftChild", {5, 3}, "5\n└── sx 3\n", "5\n`-- sx 3\n"},
        Disegno{"LoneRightChild", {5, 8}, "5\n└── dx 8\n", "5\n`-- dx 8\n"},
        Disegno{"Session",
                {50, 30, 70, 20, 40},
                "50\n├── sx 30\n│   ├── sx 20\n│   └── dx 40\n└── dx 70\n",
                "50\n|-- sx 30\n|   |-- sx 20\n|   `-- dx 40\n`-- dx 70\n"},
        Disegno{"AscendingChain",
                {1, 2, 3},
                "1\n└── dx 2\n    └── dx 3\n",
                "1\n`-- dx 2\n    `-- dx 3\n"},
        Disegno{"DescendingChain",
                {3, 2, 1},
                "3\n└── sx 2\n    └── sx 1\n",
                "3\n`-- sx 2\n    `-- sx 1\n"},
        Disegno{"ZigZag",
                {10, 5, 7, 6, 8, 20},
                "10\n├── sx 5\n│   └── dx 7\n│       ├── sx 6\n│       └── dx 8\n└── dx 20\n",
                "10\n|-- sx 5\n|   `-- dx 7\n|       |-- sx 6\n|       `-- dx 8\n`-- dx 20\n"}),
    [](const testing::TestParamInfo<Disegno>& dato) { return dato.param.nome; });

// Cut at 2 levels, 30 and 70 are the last cells drawn. Below 30 hang 20 with its child 10, marked
// "2 celle", and 40 alone, marked "1 cella": the word follows the count. The empty left side of 70
// gets no mark.
TEST(DisegnoTagliato, EachCutSubtreeIsOneMarkWithItsCells) {
  EXPECT_EQ(disegno({50, 30, 70, 20, 40, 10, 80}, 2, Tratto::riquadri),
            "50\n├── sx 30\n│   ├── sx … 2 celle\n│   └── dx … 1 cella\n└── dx 70\n"
            "    └── dx … 1 cella\n");
  EXPECT_EQ(disegno({50, 30, 70}, 1, Tratto::ascii),
            "50\n|-- sx ... 1 cella\n`-- dx ... 1 cella\n");
}

// The levels of an ASCII drawing's lines, and what its marks of cut subtrees count.
struct Lettura {
  // One entry for each cell drawn, the root being at level 1.
  std::vector<std::size_t> livelliCelle;
  std::vector<std::size_t> livelliTagli;
  std::uint64_t celleTagliate = 0;
};

// Tells a mark from a cell by the text "... ", so it reads only drawings made with
// `Tratto::ascii`.
Lettura leggiDisegno(const std::string& testo) {
  Lettura lettura;
  std::istringstream righe(testo);
  for (std::string riga; std::getline(righe, riga);) {
    // Four characters of branches per level below the root.
    const std::size_t livello = riga.find_first_not_of(" |`-") / 4 + 1;
    // The trailing space is part of what is sought, so the count starts four characters on;
    // `stoull` then stops at the space before "cella" or "celle".
    const std::size_t taglio = riga.find("... ");
    if (taglio == std::string::npos) {
      lettura.livelliCelle.push_back(livello);
    } else {
      lettura.livelliTagli.push_back(livello);
      lettura.celleTagliate += std::stoull(riga.substr(taglio + 4));
    }
  }
  return lettura;
}

// A drawing cut at N levels draws the cells of the first N levels, marks what hangs
// below at level N + 1, and the cells it draws and counts are all the tree's.
TEST(DisegnoTagliato, CutsAtTheLevelAskedAndCountsEveryCell) {
  const std::vector<tipoelem> valori = campioni::casuali(2000, -100000, 100000, 7);
  Dirama T = alberi::unoAllaVolta(valori);
  // The reference for every cut below: the summary describes the whole tree although one level is
  // asked for, which MeasuresWhatInsertionBuilds checks against a count made without a tree.
  const Riepilogo riepilogo = misura(T, valori.size(), 1).riepilogo;
  for (std::size_t livelli : {1, 2, 5, 9, 40}) {
    std::ostringstream uscita;
    disegnaTesto(T, misura(T, 0, livelli), livelli, Tratto::ascii, uscita);
    const Lettura lettura = leggiDisegno(uscita.str());
    // A cut deeper than the tree draws it whole, so the deepest cell is then at the tree's own
    // height.
    const std::size_t profondo = std::min<std::size_t>(livelli, riepilogo.altezza);
    EXPECT_EQ(*std::max_element(lettura.livelliCelle.begin(), lettura.livelliCelle.end()), profondo)
        << livelli << " levels";
    // When nothing is cut there are no marks, and this loop checks nothing.
    for (std::size_t livello : lettura.livelliTagli) {
      EXPECT_EQ(livello, livelli + 1);
    }
    EXPECT_EQ(lettura.livelliCelle.size() + lettura.celleTagliate, riepilogo.celle)
        << livelli << " levels";
  }
  alberi::rilascia(T);
}

// The shape of one-by-one insertion computed without a tree: a new value hangs
// below whichever of its nearest smaller and nearest larger values arrived later,
// which is the deeper of the two.
Riepilogo misuraSenzaAlbero(const std::vector<tipoelem>& valori) {
  // What is kept of each distinct value: its level, from 1 at the root, and how many children it
  // has got so far.
  struct Dati {
    std::uint64_t livello;
    int figli;
  };
  std::map<tipoelem, Dati> presenti;
  for (tipoelem v : valori) {
    // A repeat adds no cell; it counts only in `letti`, taken from the size of the input.
    if (presenti.contains(v)) {
      continue;
    }
    // As `v` is not in the map, this is its nearest larger value, and the one before it is its
    // nearest smaller.
    const auto dopo = presenti.lower_bound(v);
    Dati* padre = nullptr;
    if (dopo != presenti.end()) {
      padre = &dopo->second;
    }
    if (dopo != presenti.begin()) {
      Dati& prima = std::prev(dopo)->second;
      // The two neighbours are never at the same level, since one is always an ancestor of the
      // other. With 10, 5, 7: 7 falls between 5 at level 2 and 10 at level 1, so it hangs below 5,
      // at level 3.
      padre = padre == nullptr || prima.livello > padre->livello ? &prima : padre;
    }
    if (padre != nullptr) {
      ++padre->figli;
    }
    // Only the first value finds no neighbour, and it becomes the root at level 1.
    presenti.emplace(v, Dati{padre == nullptr ? 1 : padre->livello + 1, 0});
  }
  Riepilogo atteso;
  atteso.letti = valori.size();
  for (const auto& [valore, dati] : presenti) {
    ++atteso.celle;
    atteso.sommaLivelli += dati.livello;
    atteso.altezza = std::max(atteso.altezza, dati.livello);
    atteso.foglie += dati.figli == 0 ? 1 : 0;
  }
  return atteso;
}

// The ascending values make a chain of 3000 levels with a single leaf, the range 0 to 300 makes
// nearly all of its 20,000 values repeats, and the last input is the empty tree.
TEST(Riepilogo, MeasuresWhatInsertionBuilds) {
  std::vector<tipoelem> crescenti(3000);
  for (std::size_t i = 0; i < crescenti.size(); ++i) {
    crescenti[i] = static_cast<tipoelem>(i);
  }
  for (const std::vector<tipoelem>& valori :
       {campioni::casuali(20'000, -2'000'000, 2'000'000, 11), crescenti,
        campioni::casuali(20'000, 0, 300, 12), std::vector<tipoelem>{}}) {
    Dirama T = alberi::unoAllaVolta(valori);
    const Riepilogo misurato = misura(T, valori.size(), 1).riepilogo;
    const Riepilogo atteso = misuraSenzaAlbero(valori);
    // Compares just the five fields that `misuraSenzaAlbero` fills in.
    EXPECT_EQ(
        std::tie(misurato.letti, misurato.celle, misurato.sommaLivelli, misurato.altezza,
                 misurato.foglie),
        std::tie(atteso.letti, atteso.celle, atteso.sommaLivelli, atteso.altezza, atteso.foglie))
        << valori.size();
    alberi::rilascia(T);
  }
}

// The 7 values read are passed in, because the tree holds only the 5 distinct ones. The levels add
// up to 1 + 2 + 2 + 3 + 3 = 11, and 11 / 5 gives 2,20. Bars are scaled to the fullest level: 2
// cells take 40 marks, so 1 cell takes 20.
TEST(Riepilogo, WritesEachMeasureOnALine) {
  Dirama T = alberi::unoAllaVolta({50, 30, 70, 20, 40, 30, 50});
  std::ostringstream uscita;
  scriviRiepilogo(misura(T, 7, 1).riepilogo, Tratto::ascii, uscita);
  EXPECT_EQ(uscita.str(), "valori letti: 7\n"
                          "valori distinti: 5\n"
                          "altezza (livelli): 3\n"
                          "foglie: 3\n"
                          "profondita' media (livelli): 2,20\n"
                          "altezza di un albero bilanciato: 3\n"
                          "valore minimo: 20\n"
                          "valore massimo: 70\n"
                          "foglia meno profonda (livello): 2\n"
                          "foglia piu' profonda (livello): 3\n"
                          "bilanciato: si'\n"
                          "completo: si'\n"
                          "perfetto: no\n"
                          "stretto: si'\n"
                          "celle per livello:\n"
                          "  livello 1: 1 ####################\n"
                          "  livello 2: 2 ########################################\n"
                          "  livello 3: 2 ########################################\n");
  alberi::rilascia(T);
}

// The average level is rounded to two decimals, carrying into the whole part.
TEST(Riepilogo, AverageLevelRoundsToTwoDecimals) {
  // 1599 / 200 is exactly 7.995 and goes up to 8,00; 1607 / 201 is just above 7.995 and does too,
  // while 1598 / 200 stays at 7,99. With no cells the average is written as 0,00, with no division
  // by zero.
  for (const auto& [celle, somma, media] :
       std::vector<std::tuple<int, int, std::string>>{{0, 0, "0,00"},
                                                      {3, 5, "1,67"},
                                                      {8, 21, "2,63"},
                                                      {201, 1607, "8,00"},
                                                      {200, 1599, "8,00"},
                                                      {200, 1598, "7,99"},
                                                      {2, 3, "1,50"}}) {
    // Only the two fields the average comes from are set; no tree stands behind this summary.
    Riepilogo r;
    r.celle = static_cast<std::uint64_t>(celle);
    r.sommaLivelli = static_cast<std::uint64_t>(somma);
    std::ostringstream uscita;
    scriviRiepilogo(r, Tratto::ascii, uscita);
    EXPECT_NE(uscita.str().find("profondita' media (livelli): " + media + "\n"), std::string::npos)
        << somma << " / " << celle << ":\n"
        << uscita.str();
  }
}

// H levels hold at most 2^H - 1 cells, so the cases sit on both sides of that limit: 7 cells fit
// in 3 levels, 8 need 4. A million needs 20, as 19 levels hold only 524,287.
TEST(Riepilogo, BalancedHeightIsTheFewestLevelsThatHoldTheCells) {
  for (const auto& [celle, altezza] : std::map<std::uint64_t, std::uint64_t>{
           {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {1'000'000, 20}}) {
    EXPECT_EQ(altezzaBilanciata(celle), altezza) << celle;
  }
}

#ifdef ALBERO_DOT
namespace fs = std::filesystem;

// The x coordinate of every node that Graphviz's `dot -Tplain` places.
std::map<std::string, double> posizioni(const std::string& grafo) {
  const fs::path cartella = fs::temp_directory_path();
  // The process id keeps test processes running at the same time from overwriting each other's
  // files.
  const fs::path sorgente = cartella / ("albero-dot-" + std::to_string(getpid()) + ".gv");
  const fs::path piano = sorgente.string() + ".txt";
  // The temporary stream is closed at the end of this statement, so the whole graph is on disk
  // before `dot` reads it.
  std::ofstream(sorgente) << grafo;
  const std::string comando =
      "'" ALBERO_DOT "' -Tplain '" + sorgente.string() + "' > '" + piano.string() + "'";
  // A failure here does not stop the test; the nodes that are then missing make `x.at` throw in
  // the caller.
  EXPECT_EQ(std::system(comando.c_str()), 0) << grafo;
  std::map<std::string, double> x;
  std::ifstream righe(piano);
  for (std::string riga; std::getline(righe, riga);) {
    std::istringstream campi(riga);
    std::string tipo;
    std::string nome;
    double ascissa = 0;
    // Plain output also has lines for the graph, the edges and the end; only those starting with
    // "node" carry a name followed by its x.
    if (campi >> tipo >> nome >> ascissa && tipo == "node") {
      // Names that `dot` writes in quotes lose them, so that the keys match what `std::to_string`
      // gives.
      nome.erase(std::remove(nome.begin(), nome.end(), '"'), nome.end());
      x[nome] = ascissa;
    }
  }
  fs::remove(sorgente);
  fs::remove(piano);
  return x;
}

// Rendered by Graphviz, every left child lies left of its parent and every right
// child right of it, lone children included.
TEST(DisegnoDot, DotPlacesEachChildOnItsSide) {
  for (const std::vector<tipoelem>& valori : {std::vector<tipoelem>{50, 30, 70, 20, 40, 60, 80},
                                              {5, 3},
                                              {5, 8},
                                              {10, 5, 7, 6, 8, 20, -3},
                                              {1, 2, 3, 4},
                                              {4, 3, 2, 1},
                                              campioni::casuali(40, -99, 99, 13)}) {
    Dirama T = alberi::unoAllaVolta(valori);
    std::ostringstream grafo;
    // The inputs have at most 40 values, so no tree reaches 64 levels and every cell is a node of
    // the graph under its own value.
    disegnaDot(T, misura(T, valori.size(), 64), 64, grafo);
    const std::map<std::string, double> x = posizioni(grafo.str());
    std::size_t controllati = 0;
    // Looks up tree values only, so any other node the graph holds to keep a lone child on its
    // side is not compared.
    percorriInPreordine(T.binRadice(), T, [&](Nodo v, std::size_t /*livello*/) {
      const double qui = x.at(std::to_string(T.leggiNodo(v)));
      if (!T.sinistroVuoto(v)) {
        EXPECT_LT(x.at(std::to_string(T.leggiNodo(T.figlioSinistro(v)))), qui);
        ++controllati;
      }
      if (!T.destroVuoto(v)) {
        EXPECT_GT(x.at(std::to_string(T.leggiNodo(T.figlioDestro(v)))), qui);
        ++controllati;
      }
      return true;
    });
    // A tree has one link fewer than its cells. This shows that the visit reached every child, and
    // that the comparisons above did not pass by being skipped.
    EXPECT_EQ(controllati + 1, misura(T, 0, 1).riepilogo.celle);
    alberi::rilascia(T);
  }
}
#endif // ALBERO_DOT: without dot, configuring says the graphs go unchecked

} // namespace

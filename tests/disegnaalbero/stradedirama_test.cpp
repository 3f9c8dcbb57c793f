//===- stradedirama_test.cpp - The roads read off the finished tree --------===//

#include "disegnaalbero/stradedirama.h"

#include "supporto/alberi.h"
#include "supporto/campioni.h"
#include "supporto/modello.h"
#include "supporto/testi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace disegnaalbero;

// The roads as the one-by-one insertion took them, comparison by comparison.
std::string stradeAttese(const std::vector<std::int32_t>& valori, std::size_t mostrati) {
  const modello::Albero albero(valori, mostrati);
  std::string testo;
  for (std::size_t i = 0; i < mostrati; ++i) {
    const modello::Strada& strada = albero.strade[i];
    testo += std::to_string(valori[i]) + ": ";
    // Only the first passiScritti steps are spelled out; the remainder is summed up as a count.
    for (std::size_t p = 0; p < strada.passi.size() && p < passiScritti; ++p) {
      testo += std::to_string(strada.passi[p].etichetta) +
               (strada.passi[p].aSinistra ? " sx, " : " dx, ");
    }
    // Taking the minimum first keeps the unsigned subtraction from wrapping around when the road
    // is shorter than passiScritti.
    const std::size_t altri = strada.passi.size() - std::min(strada.passi.size(), passiScritti);
    if (altri == 1) {
      testo += "un altro confronto, ";
    } else if (altri > 1) {
      testo += "altri " + std::to_string(altri) + " confronti, ";
    }
    // Repeats are settled first, so the two branches below see only values that made a new cell.
    // An empty road then means the root, and the last branch can call back() because at least one
    // step exists.
    if (!strada.nuovo) {
      testo += "gia' presente";
    } else if (strada.passi.empty()) {
      testo += "nuova radice";
    } else {
      // The parent is the last step of the whole road, even when that step was only counted above.
      // In 50, 30, 70, 20, 40 the value 40 goes left at 50 and right at 30, so its line ends with
      // "nuova foglia a destra di 30".
      testo += std::string("nuova foglia a ") +
               (strada.passi.back().aSinistra ? "sinistra" : "destra") + " di " +
               std::to_string(strada.passi.back().etichetta);
    }
    testo += '\n';
  }
  // With 30 values and 5 shown, the closing line counts 25; when all are shown there is no such
  // line.
  if (mostrati < valori.size()) {
    testo += "valori letti dopo questi: " + std::to_string(valori.size() - mostrati) + '\n';
  }
  return testo;
}

// mostrati must not exceed the size of valori, since it bounds both the indexing and the iterator
// range taken from it.
struct Caso {
  const char* nome;
  std::vector<std::int32_t> valori;
  std::size_t mostrati;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Strade : public testing::TestWithParam<Caso> {};

// The tree holds all the values before any road is read, while scriviStrade gets only the first
// ones and the total count.
TEST_P(Strade, AreTheComparisonsOfTheInsertionOneByOne) {
  const Caso& caso = GetParam();
  Dirama T = alberi::unoAllaVolta(caso.valori);
  const std::vector<tipoelem> primi(
      caso.valori.begin(), caso.valori.begin() + static_cast<std::ptrdiff_t>(caso.mostrati));
  std::ostringstream uscita;
  scriviStrade(T, primi, caso.valori.size(), uscita);
  // A mismatch does not end the test here, so the tree is still released.
  EXPECT_TRUE(stessoTesto(uscita.str(), stradeAttese(caso.valori, caso.mostrati)));
  alberi::rilascia(T);
}

std::vector<Caso> casi() {
  std::vector<std::int32_t> discendenti = campioni::crescenti(40);
  std::reverse(discendenti.begin(), discendenti.end());
  const std::vector<std::int32_t> ripetuti = campioni::casuali(300, 0, 40, 5);
  return {
      {"Empty", {}, 0},
      {"OneCell", {5}, 1},
      {"TheRootAgain", {5, 5, 5}, 3},
      {"TheSessionWithARepeat", {50, 30, 70, 20, 40, 30, 50}, 7},
      {"ZigZag", {1, 9, 2, 8, 3, 7, 4, 6, 5}, 9},
      // Roads longer than the steps written: the rest counted, the end still named.
      {"AscendingChain", campioni::crescenti(40), 40},
      {"DescendingChain", discendenti, 40},
      {"RepeatsDeepDown",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 17, 18},
       20},
      {"TheFirstOnly", campioni::crescenti(30), 5},
      {"RandomWithRepeats", ripetuti, 300},
      {"RandomFirstFifty", campioni::casuali(5000, -1000000, 1000000, 6), 50},
      {"ExtremeLabels", {0, -2147483647 - 1, 2147483647, -1, 1}, 5},
  };
}

INSTANTIATE_TEST_SUITE_P(Ingressi, Strade, testing::ValuesIn(casi()),
                         [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

} // namespace

//===- uscitaintera_e2e_test.cpp - What the programs write when the host fails them -===//
//
// Memory that runs out at any allocation leaves standard output made of whole
// parts (the banner and each visit line of albero; the roads, the drawing, the
// summary, each visit, the graph or the page of disegnaalbero), and the messages name every
// part that is missing, or the tree when there is none to write. A write that fails
// is reported with the reason of that write, whatever the program did after it.
//
//===----------------------------------------------------------------------===//

#include "supporto/campioni.h"
#include "supporto/parti.h"
#include "supporto/programma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace programma;
using namespace parti;

struct Caso {
  const char* nome;
  bool compagno; // disegnaalbero rather than albero
  std::string argomenti;
  std::string ingresso;

  std::string programma() const { return compagno ? "disegnaalbero" : "albero"; }
  std::string albero() const {
    return compagno ? "l'albero e' incompleto e non viene disegnato"
                    : "l'albero e' incompleto e non viene stampato";
  }
  std::vector<Parte> parti(const std::string& intera) const {
    return compagno ? partiDelCompagno(intera, argomenti.find("--strada") != std::string::npos)
                    : partiDiAlbero(intera);
  }
  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

const std::string cinqueValori = "50 30 70 20 40 -1\n";
const std::string tremilaSparsi =
    campioni::comeTesto(campioni::casuali(3000, -5000, 5000, 11)) + "-1\n";
const std::string tremilaCrescenti = campioni::comeTesto(campioni::crescenti(3000)) + "-1\n";
// A page makes an allocation or more for each cell it holds: a smaller tree, with repeats.
const std::string trecentoRipetuti =
    campioni::comeTesto(campioni::casuali(300, 0, 150, 12)) + "-1\n";

class UscitaIntera : public Programma, public testing::WithParamInterface<Caso> {};

#ifndef ALBERO_SANITIZE // the sanitizers' runtime must be loaded before any other
TEST_P(UscitaIntera, IsMadeOfWholePartsWhereverMemoryRunsOut) {
  const Caso& caso = GetParam();
  const Opzioni opzioni{
      .comando = comandoNativo(caso.compagno ? ALBERO_DISEGNA : ALBERO_ESEGUIBILE, caso.argomenti)};
  const Esito completo = esegui(caso.ingresso, opzioni);
  ASSERT_EQ(completo.stato, 0) << completo.errori;
  const std::vector<Parte> parti = caso.parti(completo.uscita);

  const std::vector<Esito> esiti = conOgniGuasto(caso.ingresso, opzioni);
  ASSERT_GE(esiti.size(), 2U);
  std::set<std::string> vistiMancare;
  for (std::size_t k = 0; k < esiti.size(); ++k) {
    const Esito& esito = esiti[k];
    const std::vector<std::string> detti = mancanti(esito.errori, caso.programma());
    ASSERT_FALSE(detti.empty()) << "allocation " << k + 1 << " failed and nothing was said";
    EXPECT_EQ(esito.stato, 1) << "allocation " << k + 1;
    if (detti == std::vector{caso.albero()}) {
      // No tree, so nothing of it: albero may have written its banner.
      EXPECT_TRUE(esito.uscita.empty() || (!caso.compagno && esito.uscita == parti[0].testo))
          << "allocation " << k + 1 << ": " << esito.uscita;
      vistiMancare.insert(caso.albero());
      continue;
    }
    std::vector<std::string> attesi;
    const std::string attesa = senzaLeMancanti(parti, detti, attesi);
    vistiMancare.insert(attesi.begin(), attesi.end());
    EXPECT_EQ(detti, attesi) << "allocation " << k + 1;
    EXPECT_TRUE(stessoTesto(esito.uscita, attesa)) << "allocation " << k + 1;
  }
  // Every part met a failure of its own somewhere, or the table proves little.
  for (const Parte& parte : parti) {
    if (!parte.mancante.empty() && parte.prende) {
      EXPECT_TRUE(vistiMancare.contains(parte.mancante)) << parte.mancante;
    }
  }
  EXPECT_TRUE(vistiMancare.contains(caso.albero()));
}

INSTANTIATE_TEST_SUITE_P(
    Corse, UscitaIntera,
    testing::Values(
        Caso{"Albero", false, "", cinqueValori}, Caso{"AlberoLarge", false, "", tremilaSparsi},
        Caso{"Drawing", true, "", cinqueValori},
        Caso{"RoadsTopDown", true, "--strada 3 --verticale", cinqueValori},
        Caso{"TopDownLarge", true, "--verticale", tremilaSparsi},
        Caso{"ChainSummary", true, "--livelli 2", tremilaCrescenti},
        Caso{"Everything", true, "--ascii --strada --verticale --visite", tremilaSparsi},
        Caso{"Visits", true, "--visite", cinqueValori}, Caso{"Graph", true, "--dot", tremilaSparsi},
        Caso{"Page", true, "--pagina --strada 200", trecentoRipetuti}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });
#endif

// The reason of a write that failed is that write's, taken at once: what the
// program does after it (asking the terminal its width, allocating) must not change
// it. "uscita 1>&-" redirects standard output to a file, then closes it.
struct Scrittura {
  const char* nome;
  bool compagno;
  std::string argomenti;
  std::string verso;
  std::string motivo;
  friend void PrintTo(const Scrittura& c, std::ostream* os) { *os << c.nome; }
};

class ScrittureFallite : public Programma, public testing::WithParamInterface<Scrittura> {};

TEST_P(ScrittureFallite, GiveTheReasonOfTheWriteThatFailed) {
  const Scrittura& caso = GetParam();
  const std::string programma = caso.compagno ? "disegnaalbero" : "albero";
  const Esito esito = esegui(
      tremilaSparsi,
      {.comando = comandoNativo(caso.compagno ? ALBERO_DISEGNA : ALBERO_ESEGUIBILE, caso.argomenti),
       .uscita = caso.verso});
  EXPECT_EQ(esito.stato, 1);
  EXPECT_EQ(esito.errori,
            programma + ": impossibile scrivere sull'output standard (" + caso.motivo + ")\n");
}

INSTANTIATE_TEST_SUITE_P(
    Uscite, ScrittureFallite,
    testing::Values(Scrittura{"AlberoFull", false, "", "/dev/full", "No space left on device"},
                    Scrittura{"AlberoClosed", false, "", "uscita 1>&-", "Bad file descriptor"},
                    Scrittura{"RoadsThenTheWidthFull", true, "--strada 200 --verticale",
                              "/dev/full", "No space left on device"},
                    Scrittura{"CompanionClosed", true, "--visite", "uscita 1>&-",
                              "Bad file descriptor"}),
    [](const testing::TestParamInfo<Scrittura>& dato) { return dato.param.nome; });

} // namespace

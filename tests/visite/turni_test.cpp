//===- turni_test.cpp - The visits' walks in turns, on a store of any size -===//

#include "visite/turni.h"

#include "serviziodirama.h"
#include "supporto/campioni.h"
#include "supporto/modello.h"
#include "supporto/testi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The visit of `T` written by the engine, fed as the visits feed it: the top down to
// `cima` by the plain walk, each subtree below it handed over; with `cima` 0, the
// whole tree as one subtree.
template <visite::Ordine ordine>
std::string conITurni(const Dirama& T, std::size_t cima, std::size_t pezzi) {
  std::ostringstream uscita;
  visite::Turni<ordine> turni(T, uscita, pezzi);
  const auto sotto = [&](Nodo v) {
    turni.sottoalbero(T.figlioSinistro(v));
    turni.sottoalbero(T.figlioDestro(v));
  };
  if (cima == 0) {
    turni.sottoalbero(T.binRadice());
  } else if constexpr (ordine == visite::Ordine::preordine) {
    percorriInPreordine(T.binRadice(), T, [&](Nodo v, std::size_t livello) {
      turni.etichetta(T.leggiNodo(v));
      if (livello == cima) {
        sotto(v);
      }
      return livello < cima;
    });
  } else {
    percorriInPostordine(
        T.binRadice(), T, [&](Nodo /*v*/, std::size_t livello) { return livello < cima; },
        [&](Nodo v, std::size_t livello) {
          if (livello == cima) {
            sotto(v);
          }
          turni.etichetta(T.leggiNodo(v));
        });
  }
  turni.finisci();
  return uscita.str();
}

struct Forma {
  const char* nome;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Forma& f, std::ostream* os) { *os << f.nome; }
};

class Turni : public testing::TestWithParam<Forma> {};

// However few labels may wait, and wherever the top ends, the walks write in the
// visit's order: the first part's walk then sends its own labels out to go on, the
// others wait, and walks hand their work on to free turns, in stacks deep and
// shallow.
TEST_P(Turni, WriteTheVisitsInOrderWithAStoreOfAnySize) {
  Dirama T;
  for (tipoelem v : GetParam().valori) {
    inserimentOrdinato(v, T.binRadice(), T);
  }
  const modello::Visite attese = modello::visiteDi(GetParam().valori);
  for (std::size_t pezzi :
       {std::size_t{2}, std::size_t{3}, std::size_t{40}, visite::pezziInAttesa}) {
    for (std::size_t cima :
         {std::size_t{0}, std::size_t{1}, std::size_t{4}, visite::livelloDellaCima}) {
      EXPECT_TRUE(
          stessoTesto(conITurni<visite::Ordine::preordine>(T, cima, pezzi), attese.preordine))
          << "pre-order, " << pezzi << " pieces, the top to level " << cima;
      EXPECT_TRUE(
          stessoTesto(conITurni<visite::Ordine::postordine>(T, cima, pezzi), attese.postordine))
          << "post-order, " << pezzi << " pieces, the top to level " << cima;
    }
  }
  T.cancSottoBinalbero(T.binRadice());
}

INSTANTIATE_TEST_SUITE_P(
    Alberi, Turni,
    testing::Values(Forma{"One", {7}},
                    Forma{"Random", campioni::casuali(150'000, -1'000'000'000, 1'000'000'000, 51)},
                    Forma{"RandomWithAChainUnderIt",
                          [] {
                            std::vector<tipoelem> valori =
                                campioni::casuali(60'000, 0, 1 << 30, 52);
                            for (tipoelem i = 1; i < 5000; ++i) {
                              valori.push_back((1 << 30) + i); // below the largest
                            }
                            return valori;
                          }()},
                    Forma{"Caterpillar", campioni::bruco(3000)}),
    [](const testing::TestParamInfo<Forma>& dato) { return dato.param.nome; });

} // namespace

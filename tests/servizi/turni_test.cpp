//===- turni_test.cpp - The visits' walks in turns, on a store of any size -===//

#include "servizi/turni.h"

#include "serviziodirama.h"
#include "supporto/campioni.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both visits by the definitions, with an explicit stack.
std::pair<std::string, std::string> visiteDelModello(const Dirama& T) {
  std::string pre;
  std::string post;
  std::vector<std::pair<Nodo, bool>> pila{{T.binRadice(), false}};
  while (!pila.empty()) {
    const auto [u, figliFatti] = pila.back();
    pila.pop_back();
    if (figliFatti) {
      post += std::to_string(T.leggiNodo(u)) + ' ';
      continue;
    }
    pre += std::to_string(T.leggiNodo(u)) + ' ';
    pila.emplace_back(u, true);
    for (Nodo figlio : {T.figlioDestro(u), T.figlioSinistro(u)}) {
      if (figlio != nullptr) {
        pila.emplace_back(figlio, false);
      }
    }
  }
  return {pre, post};
}

template <class Visita> std::string scritto(Visita visita) {
  std::ostringstream catturato;
  std::streambuf* precedente = std::cout.rdbuf(catturato.rdbuf());
  visita();
  std::cout.rdbuf(precedente);
  return catturato.str();
}

struct Forma {
  const char* nome;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Forma& f, std::ostream* os) { *os << f.nome; }
};

class Turni : public testing::TestWithParam<Forma> {};

// However few labels may wait, the walks write in the visit's order: the first
// part's walk then sends its own labels out to go on, the others wait, and walks
// hand their work on to free turns, in stacks deep and shallow.
TEST_P(Turni, WriteTheVisitsInOrderWithAStoreOfAnySize) {
  Dirama T;
  for (tipoelem v : GetParam().valori) {
    inserimentOrdinato(v, T.binRadice(), T);
  }
  const auto [pre, post] = visiteDelModello(T);
  for (std::size_t pezzi :
       {std::size_t{2}, std::size_t{3}, std::size_t{40}, servizi::pezziInAttesa}) {
    EXPECT_TRUE(pre == scritto([&] { servizi::scriviInPreordine(T.binRadice(), T, pezzi); }))
        << "pre-order, " << pezzi << " pieces";
    EXPECT_TRUE(post == scritto([&] { servizi::scriviInPostordine(T.binRadice(), T, pezzi); }))
        << "post-order, " << pezzi << " pieces";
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
    [](const testing::TestParamInfo<Forma>& info) { return info.param.nome; });

} // namespace

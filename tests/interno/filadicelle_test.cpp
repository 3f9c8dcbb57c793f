//===- filadicelle_test.cpp - A run of cells, made at once, as a tree -----===//

#include "interno/filadicelle.h"

#include "verifiche/strutturadirama.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <cerrno>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

// A run's cells, made in any order and from several threads, make a tree, whose
// cells are released like any other, the run with the last of them.
TEST(FilaDiCelle, MakesATreeOfCellsLikeAnyOther) {
  constexpr std::size_t quanti = 40'001;
  FilaDiCelle fila(quanti);
  // A chain to the right, each cell with a left leaf: cell 2i has 2i + 1 on its left
  // and 2i + 2 on its right.
  const auto crea = [&](std::size_t k) {
    const bool conFigli = k % 2 == 0 && k + 2 < quanti;
    const Nodo padre = k == 0 ? nullptr : fila.cella(k % 2 == 1 ? k - 1 : k - 2);
    fila.crea(k, static_cast<tipoelem>(k), padre, conFigli ? fila.cella(k + 1) : nullptr,
              conFigli ? fila.cella(k + 2) : nullptr);
  };
  std::vector<std::thread> fili;
  for (std::size_t f = 0; f < 4; ++f) {
    fili.emplace_back([&, f] {
      for (std::size_t k = quanti - 1 - f; k < quanti; k -= 4) {
        crea(k);
      }
    });
  }
  for (std::thread& filo : fili) {
    filo.join();
  }
  Dirama T;
  fila.radice(T, 0, quanti);
  ASSERT_EQ(verifiche::difettiDi(T, quanti), "");
  std::size_t visti = 0;
  for (Nodo u = T.binRadice(); u != nullptr; u = T.figlioDestro(u)) {
    ASSERT_EQ(u, fila.cella(2 * visti));
    ASSERT_EQ(T.leggiNodo(u), static_cast<tipoelem>(2 * visti));
    if (!T.sinistroVuoto(u)) {
      EXPECT_EQ(T.leggiNodo(T.figlioSinistro(u)), static_cast<tipoelem>(2 * visti + 1));
    }
    ++visti;
  }
  EXPECT_EQ(visti, (quanti + 1) / 2);
  T.cancSottoBinalbero(T.binRadice());
#ifndef _WIN32
  // The run went back to the host with its last cell, rather than staying the
  // store's for good: its range is no longer mapped.
  EXPECT_NE(msync(fila.memoria(), quanti * FilaDiCelle::byteDiCella, MS_ASYNC), 0);
  EXPECT_EQ(errno, ENOMEM);
#endif
  Dirama nuovo;
  nuovo.insRadice();
  EXPECT_FALSE(nuovo.binalberoVuoto());
  nuovo.cancSottoBinalbero(nuovo.binRadice());
}

#ifndef NDEBUG
// Links that do not agree would make a tree that releases the wrong cells.
TEST(FilaDiCelle, LinksThatDoNotAgreeAreCaught) {
  const auto sbagliata = [] {
    FilaDiCelle fila(2);
    fila.crea(0, 1, nullptr, fila.cella(1), nullptr);
    fila.crea(1, 0, nullptr, nullptr, nullptr); // its parent is not named
    Dirama T;
    fila.radice(T, 0, 2);
  };
  EXPECT_DEATH(sbagliata(), "the links of the run's cells agree");
}
#endif

} // namespace

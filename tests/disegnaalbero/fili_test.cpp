//===- fili_test.cpp - The pool of threads ---------------------------------===//

#include "disegnaalbero/fili.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using disegnaalbero::Fili;

// Every task of every work runs once, however many threads and tasks, one work after
// another on the same pool.
TEST(Fili, RunEveryTaskOnce) {
  for (unsigned quanti : {1U, 2U, 4U, 15U}) {
    Fili fili(quanti);
    for (std::size_t compiti : {0, 1, 2, 7, 1000}) {
      const auto volte = std::make_unique<std::atomic<int>[]>(compiti + 1);
      auto compito = [&](std::size_t i) { volte[i].fetch_add(1); };
      fili.perOgni(compiti, compito);
      for (std::size_t i = 0; i < compiti; ++i) {
        ASSERT_EQ(volte[i].load(), 1) << quanti << " threads, task " << i << " of " << compiti;
      }
    }
  }
}

// Work of one task, or a pool of one thread, runs on the caller's thread and starts
// no other; work of more tasks starts every helper.
TEST(Fili, StartHelpersOnlyForWorkOfMoreThanOneTask) {
  const std::thread::id chiamante = std::this_thread::get_id();
  Fili fili(6);
  std::thread::id dove;
  auto unico = [&](std::size_t /*i*/) { dove = std::this_thread::get_id(); };
  fili.perOgni(1, unico);
  EXPECT_EQ(dove, chiamante);
  EXPECT_EQ(fili.aiutantiAvviati(), 0U);
  auto nulla = [](std::size_t /*i*/) {};
  fili.perOgni(2, nulla);
  EXPECT_EQ(fili.aiutantiAvviati(), 5U);

  Fili solo(1);
  std::vector<std::thread::id> dovi(100);
  auto ovunque = [&](std::size_t i) { dovi[i] = std::this_thread::get_id(); };
  solo.perOgni(dovi.size(), ovunque);
  EXPECT_EQ(solo.aiutantiAvviati(), 0U);
  for (const std::thread::id d : dovi) {
    EXPECT_EQ(d, chiamante);
  }
}

// Handed to the helpers, the work goes on while the caller does something else: here
// the first task waits for what the caller does after `avvia` and before `attendi`.
TEST(Fili, LetTheCallerWorkWhileTheHelpersDo) {
  for (unsigned quanti : {1U, 3U}) {
    Fili fili(quanti);
    std::atomic<bool> fatto{false};
    std::atomic<bool> atteso{true};
    auto compito = [&](std::size_t i) {
      if (i == 0) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fatto.load() && std::chrono::steady_clock::now() < limite) {
          std::this_thread::yield();
        }
        atteso = fatto.load();
      }
    };
    Fili::InCorso inCorso = fili.avvia(4, compito);
    fatto = true;
    inCorso.attendi();
    EXPECT_TRUE(atteso.load()) << quanti << " threads";
  }
}

// An exception that leaves the caller's scope between `avvia` and `attendi` waits for
// the tasks: they may use what the scope frees as it is left.
TEST(Fili, WaitForTheirTasksWhenTheCallersScopeIsLeft) {
  Fili fili(4);
  std::atomic<int> attivi{0};
  bool fermiAllaFine = false;
  // Ends after the work, as the memory of a scope that the tasks write into.
  struct Guardia {
    std::atomic<int>& attivi;
    bool& fermi;
    ~Guardia() { fermi = attivi.load() == 0; }
  };
  try {
    const Guardia guardia{attivi, fermiAllaFine};
    auto compito = [&](std::size_t /*i*/) {
      attivi.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      attivi.fetch_sub(1);
    };
    const Fili::InCorso inCorso = fili.avvia(64, compito);
    throw std::runtime_error("il chiamante esce");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(fermiAllaFine);
}

// The first exception of a task reaches the caller once every task has stopped; the
// tasks not begun are skipped, and the pool takes more work.
TEST(Fili, ThrowTheFirstExceptionOfATaskAndSkipTheRest) {
  for (unsigned quanti : {1U, 4U}) {
    Fili fili(quanti);
    std::atomic<std::size_t> fatti{0};
    auto compito = [&](std::size_t i) {
      if (i == 3) {
        throw std::runtime_error("il compito 3");
      }
      fatti.fetch_add(1);
    };
    try {
      fili.perOgni(100'000, compito);
      ADD_FAILURE() << "no exception, " << quanti << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "il compito 3");
    }
    EXPECT_LT(fatti.load(), 100'000U - 1);
    if (quanti == 1) {
      EXPECT_EQ(fatti.load(), 3U);
    }
    std::atomic<std::size_t> dopo{0};
    auto seguente = [&](std::size_t /*i*/) { dopo.fetch_add(1); };
    fili.perOgni(50, seguente);
    EXPECT_EQ(dopo.load(), 50U);
  }
}

} // namespace

//===- fili.cpp - A pool of threads for work split into tasks --------------===//

#include "disegnaalbero/fili.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace disegnaalbero {

Fili::Fili(unsigned quanti) : numero(std::max(quanti, 1U)) {}

Fili::~Fili() {
  {
    const std::lock_guard<std::mutex> chiusa(guardia);
    finito = true;
  }
  nuovoLavoro.notify_all();
  for (std::thread& aiutante : aiutanti) {
    aiutante.join();
  }
}

void Fili::avviaLavoro(const Lavoro& nuovo) {
  if (nuovo.compiti > 1 && aiutanti.empty()) {
    avviaAiutanti();
  }
  {
    // A helper that woke late for the last work may still be looking at it.
    std::unique_lock<std::mutex> chiusa(guardia);
    uscitiTutti.wait(chiusa, [&] { return dentro == 0; });
    lavoro = nuovo;
    errore = nullptr;
    prossimo.store(0, std::memory_order_relaxed);
    ++generazione;
  }
  nuovoLavoro.notify_all();
}

// All at once: the first piece of work worth a pool is followed by others.
void Fili::avviaAiutanti() {
  aiutanti.reserve(numero - 1);
  try {
    while (aiutanti.size() + 1 < numero) {
      aiutanti.emplace_back([this] { aiuta(); });
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the work goes on those there are.
  } catch (const std::bad_alloc&) {
  }
}

void Fili::aiuta() {
  std::size_t vista = 0;
  std::unique_lock<std::mutex> chiusa(guardia);
  for (;;) {
    nuovoLavoro.wait(chiusa, [&] { return finito || generazione != vista; });
    if (finito) {
      return;
    }
    vista = generazione;
    const Lavoro mio = lavoro;
    ++dentro;
    chiusa.unlock();
    esegui(mio);
    chiusa.lock();
    if (--dentro == 0) {
      uscitiTutti.notify_all();
    }
  }
}

void Fili::esegui(const Lavoro& da) {
  for (std::size_t i = prossimo.fetch_add(1); i < da.compiti; i = prossimo.fetch_add(1)) {
    try {
      da.esegui(da.contesto, i);
    } catch (...) {
      const std::lock_guard<std::mutex> chiusa(guardia);
      if (!errore) {
        errore = std::current_exception();
      }
      prossimo.store(da.compiti);
    }
  }
}

Fili::InCorso::~InCorso() {
  if (fili != nullptr) {
    try {
      fili->attendi();
    } catch (...) { // NOLINT(bugprone-empty-catch): the caller's scope is left anyway
    }
  }
}

void Fili::InCorso::attendi() { std::exchange(fili, nullptr)->attendi(); }

void Fili::attendi() {
  Lavoro mio;
  {
    const std::lock_guard<std::mutex> chiusa(guardia);
    mio = lavoro;
  }
  esegui(mio);
  std::unique_lock<std::mutex> chiusa(guardia);
  uscitiTutti.wait(chiusa, [&] { return dentro == 0; });
  if (errore) {
    std::rethrow_exception(std::exchange(errore, nullptr));
  }
}

} // namespace disegnaalbero

//===- fili.h - A pool of threads for work split into tasks ----------------===//
//
// `Fili` runs the tasks of a piece of work on up to `quanti` threads, the caller's
// among them. Its helpers are started by the first piece of work with more than one
// task, so a run that never has one starts none, and they end with the pool: they
// never outlive the work they were made for. A helper the host cannot start is done
// without, and the work goes on the threads there are, the caller's at least.
//
// One piece of work at a time: `perOgni` runs it with the caller taking part and
// returns when every task is done; `avvia` hands it to the helpers alone, so that
// the caller can do something else meanwhile, and `attendi` then joins in and waits.
// Tasks are taken in order of their index, each by one thread, and must not depend
// on each other. The first exception a task throws is kept, the tasks not yet begun
// are skipped, and `attendi` (or `perOgni`) throws it once every task has stopped.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_FILI_H
#define ALBERO_FILI_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace comune {
class Fili {
public:
  // Up to `quanti` threads at work, at least the caller's.
  explicit Fili(unsigned quanti);
  // Waits for the helpers to leave the last piece of work, and ends them.
  ~Fili();
  Fili(const Fili&) = delete;
  Fili& operator=(const Fili&) = delete;

  unsigned quanti() const { return numero; }
  // The helpers started so far: none until some work has had more than one task.
  std::size_t aiutantiAvviati() const { return aiutanti.size(); }

  // Calls `compito(i)` for every i in [0, compiti) and returns when all are done.
  template <class F> void perOgni(std::size_t compiti, F& compito) {
    avvia(compiti, compito);
    attendi();
  }
  // Hands the tasks to the helpers and returns at once; `compito` must live until
  // `attendi`, which must be called before the next piece of work.
  template <class F> void avvia(std::size_t compiti, F& compito) {
    avviaLavoro({compiti, &compito, [](void* f, std::size_t i) { (*static_cast<F*>(f))(i); }});
  }
  // Takes the tasks that are left, waits for those the helpers are doing, and
  // throws the first exception of a task, if there was one.
  void attendi();

private:
  struct Lavoro {
    std::size_t compiti = 0;
    void* contesto = nullptr;
    void (*esegui)(void* contesto, std::size_t compito) = nullptr;
  };

  void avviaLavoro(const Lavoro& nuovo);
  void avviaAiutanti();
  void aiuta();
  void esegui(const Lavoro& da);

  const unsigned numero;
  std::vector<std::thread> aiutanti;
  std::mutex guardia;
  std::condition_variable nuovoLavoro;
  std::condition_variable uscitiTutti;
  // Guarded by `guardia`: the work, its number, the helpers in it, the end.
  Lavoro lavoro;
  std::size_t generazione = 0;
  unsigned dentro = 0;
  bool finito = false;
  std::exception_ptr errore;
  // The next task of the work to take; past the last once an exception is kept.
  std::atomic<std::size_t> prossimo{0};
};

} // namespace comune

#endif // ALBERO_FILI_H

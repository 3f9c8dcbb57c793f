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
// the caller can do something else meanwhile, and the `InCorso` it returns then
// joins in and waits, at `attendi` or, on any other way out of the caller's scope,
// as it is destroyed: the tasks never outlive what they use. Tasks are taken in
// order of their index, each by one thread, and must not depend on each other. The
// first exception a task throws is kept, the tasks not yet begun are skipped, and
// `attendi` (or `perOgni`) throws it once every task has stopped.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DISEGNAALBERO_FILI_H
#define ALBERO_DISEGNAALBERO_FILI_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace disegnaalbero {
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

  // The work that `avvia` handed to the helpers, until it is waited for.
  class [[nodiscard]] InCorso {
  public:
    explicit InCorso(Fili& fili) : fili(&fili) {}
    InCorso(const InCorso&) = delete;
    InCorso& operator=(const InCorso&) = delete;
    // Waits for the tasks, if `attendi` has not: an exception already on its way
    // out of the caller's scope goes on, and a task's is dropped.
    ~InCorso();
    // Takes the tasks that are left, waits for those the helpers are doing, and
    // throws the first exception of a task, if there was one.
    void attendi();

  private:
    Fili* fili; // null once waited for
  };

  // Calls `compito(i)` for every i in [0, compiti) and returns when all are done.
  template <class F> void perOgni(std::size_t compiti, F& compito) {
    avvia(compiti, compito).attendi();
  }
  // Hands the tasks to the helpers and returns at once; `compito` must outlive the
  // `InCorso`, which must end before the next piece of work.
  template <class F> InCorso avvia(std::size_t compiti, F& compito) {
    avviaLavoro({compiti, &compito, [](void* f, std::size_t i) { (*static_cast<F*>(f))(i); }});
    return InCorso(*this);
  }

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
  void attendi();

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

} // namespace disegnaalbero

#endif // ALBERO_DISEGNAALBERO_FILI_H

//===- scritturaetichette.h - Labels to a stream in large pieces -----------===//
//
// `ScritturaEtichette` writes labels as the visits write them, each followed by one
// space, through a buffer of its own that goes to the stream in pieces of 64 KiB:
// the digits are written with `scriviEtichetta`, which waits for nothing, and the
// stream is called once a piece. The buffer is taken when the writer is made, so
// that a visit that takes it first has its memory before it writes anything.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_SERVIZI_SCRITTURAETICHETTE_H
#define ALBERO_SERVIZI_SCRITTURAETICHETTE_H

#include "servizi/decimali.h"
#include "tipoelem.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <span>

namespace servizi {

class ScritturaEtichette {
public:
  // std::bad_alloc when there is no memory for the buffer.
  explicit ScritturaEtichette(std::ostream& flusso)
      : flusso(flusso),
        testo(std::make_unique_for_overwrite<char[]>(capienza + spazioPerEtichetta)),
        libero(testo.get()) {}
  ScritturaEtichette(const ScritturaEtichette&) = delete;
  ScritturaEtichette& operator=(const ScritturaEtichette&) = delete;
  // What is held is not written: a visit writes it out with `svuota` when it ends.
  ~ScritturaEtichette() = default;

  void scrivi(tipoelem etichetta) {
    if (libero >= testo.get() + capienza) {
      svuota();
    }
    libero = scriviEtichetta(libero, etichetta);
  }
  // The same for each of `etichette`, with room looked for a block at a time.
  void scrivi(std::span<const tipoelem> etichette) {
    while (!etichette.empty()) {
      const std::size_t posto =
          static_cast<std::size_t>(testo.get() + capienza - libero) / spazioPerEtichetta;
      if (posto == 0) {
        svuota();
        continue;
      }
      for (const tipoelem etichetta : etichette.first(std::min(posto, etichette.size()))) {
        libero = scriviEtichetta(libero, etichetta);
      }
      etichette = etichette.subspan(std::min(posto, etichette.size()));
    }
  }
  void svuota() {
    flusso.write(testo.get(), libero - testo.get());
    libero = testo.get();
  }

private:
  static constexpr std::size_t capienza = std::size_t{64} << 10U;

  std::ostream& flusso;
  std::unique_ptr<char[]> testo; // NOLINT(*-avoid-c-arrays): its size is known, not its use
  char* libero;
};

} // namespace servizi

#endif // ALBERO_SERVIZI_SCRITTURAETICHETTE_H

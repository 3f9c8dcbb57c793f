//===- scritturaetichette.h - Labels to a stream in large pieces -----------===//
//
// `ScritturaEtichette` writes labels as the visits write them, each followed by one
// space, through a buffer of its own that goes to the stream in pieces of 64 KiB:
// the digits are written with `scriviEtichetta` and `scriviEtichette`, which wait
// for nothing, and the stream is called once a piece. The buffer is taken when the
// writer is made, so that a visit that takes it first has its memory before it
// writes anything.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_COMUNE_SCRITTURAETICHETTE_H
#define ALBERO_COMUNE_SCRITTURAETICHETTE_H

#include "comune/decimali.h"
#include "tipoelem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <span>

namespace comune {

class ScritturaEtichette {
public:
  // std::bad_alloc when there is no memory for the buffer.
  explicit ScritturaEtichette(std::ostream& flusso)
      : flusso(flusso), testo(std::make_unique_for_overwrite<Caratteri>()), libero(testo->data()) {}
  ScritturaEtichette(const ScritturaEtichette&) = delete;
  ScritturaEtichette& operator=(const ScritturaEtichette&) = delete;
  // What is held is not written: a visit writes it out with `svuota` when it ends.
  ~ScritturaEtichette() = default;

  void scrivi(tipoelem etichetta) {
    if (libero >= testo->data() + capienza) {
      svuota();
    }
    libero = scriviEtichetta(libero, etichetta);
  }
  // The same for each of `etichette`, with room looked for a block at a time.
  void scrivi(std::span<const tipoelem> etichette) {
    while (!etichette.empty()) {
      const std::size_t posto =
          static_cast<std::size_t>(testo->data() + capienza - libero) / spazioPerEtichetta;
      if (posto == 0) {
        svuota();
        continue;
      }
      const std::size_t prese = std::min(posto, etichette.size());
      libero = scriviEtichette(libero, etichette.first(prese));
      etichette = etichette.subspan(prese);
    }
  }
  void svuota() {
    flusso.write(testo->data(), libero - testo->data());
    libero = testo->data();
  }

private:
  static constexpr std::size_t capienza = std::size_t{64} << 10U;

  std::ostream& flusso;
  // On the free store, untouched until used.
  using Caratteri = std::array<char, capienza + spazioPerEtichetta>;
  std::unique_ptr<Caratteri> testo;
  char* libero;
};

} // namespace comune

#endif // ALBERO_COMUNE_SCRITTURAETICHETTE_H

//===- precarica.h - A hint to fetch memory that will be wanted soon ------===//
//
// A compiler hint, not a host service: the same code on every host.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_PRECARICA_H
#define ALBERO_PRECARICA_H

namespace comune {
// Asks the processor to start fetching the memory at `indirizzo`, which need not be
// valid: a hint that changes nothing else. Inline, as it is worth a single
// instruction; a no-op where the compiler offers none.
inline void precarica(const void* indirizzo) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(indirizzo);
#else
  static_cast<void>(indirizzo);
#endif
}

} // namespace comune

#endif // ALBERO_PRECARICA_H

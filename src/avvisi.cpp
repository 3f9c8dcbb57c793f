//===- avvisi.cpp - The console programs' messages on standard error ------===//

#include "avvisi.h"

#include <cstdio>
#include <ios>

namespace avvisi {

// Goes by the view's length, so `testo` needs no terminating null and an empty one writes nothing.
void scrivi(std::string_view testo) { std::fwrite(testo.data(), 1, testo.size(), stderr); }

void memoriaEsaurita(std::string_view programma, std::string_view conseguenza) {
  scrivi(programma);
  scrivi(": memoria esaurita, ");
  scrivi(conseguenza);
  scrivi("\n");
}

void letturaFallita(std::string_view programma, std::error_code guasto,
                    std::string_view conseguenza) {
  scrivi(programma);
  scrivi(": impossibile leggere l'input standard");
  // The iostream category says only that a stream failed, so its text is left out; another
  // category's message goes in parentheses.
  if (guasto.category() != std::iostream_category()) {
    scrivi(" (");
    // The temporary string lives until the call returns, so the view stays valid.
    scrivi(guasto.message());
    scrivi(")");
  }
  scrivi(", ");
  scrivi(conseguenza);
  scrivi("\n");
}

void scritturaFallita(std::string_view programma) {
  scrivi(programma);
  scrivi(": impossibile scrivere sull'output standard\n");
}

} // namespace avvisi

//===- avvisi.cpp - The console programs' messages on standard error ------===//

#include "comune/avvisi.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <ios>
#include <string>

namespace comune::avvisi {
namespace {

// One line composed in place, with no allocation, and written at once. A part that
// does not fit is cut: a reason longer than a line is not worth losing the line for.
class Messaggio {
public:
  Messaggio(std::initializer_list<std::string_view> parti) {
    for (std::string_view parte : parti) {
      aggiungi(parte);
    }
  }
  void aggiungi(std::string_view parte) {
    const std::size_t quanti = std::min(parte.size(), testo.size() - lunghezza);
    std::copy_n(parte.data(), quanti, testo.data() + lunghezza);
    lunghezza += quanti;
  }
  // Ends the line, keeping room for its end however long the rest was.
  void scrivi() {
    lunghezza = std::min(lunghezza, testo.size() - 1);
    testo[lunghezza++] = '\n';
    avvisi::scrivi({testo.data(), lunghezza});
  }

private:
  std::array<char, 1024> testo{};
  std::size_t lunghezza = 0;
};

// The system's reason, or nothing for the streams' own code, which says only that
// a stream failed.
std::string motivo(std::error_code guasto) {
  return guasto && guasto.category() != std::iostream_category() ? guasto.message() : "";
}

// Adds " (<motivo>)" when there is a reason.
void aggiungiMotivo(Messaggio& riga, std::string_view motivo) {
  if (!motivo.empty()) {
    riga.aggiungi(" (");
    riga.aggiungi(motivo);
    riga.aggiungi(")");
  }
}

struct Terminazione {
  std::string_view programma;
  std::string_view conseguenza;
  void (*poi)() = nullptr;
};
Terminazione terminazione;

[[noreturn]] void terminaSenzaMemoria() {
  // std::terminate with no exception in flight: in these programs, the runtime
  // failing to allocate the exception it was about to throw.
  if (std::current_exception() != nullptr) {
    std::abort();
  }
  memoriaEsaurita(terminazione.programma, terminazione.conseguenza);
  if (terminazione.poi != nullptr) {
    terminazione.poi();
  }
  std::_Exit(EXIT_FAILURE);
}

} // namespace

void scrivi(std::string_view testo) { std::fwrite(testo.data(), 1, testo.size(), stderr); }

void memoriaEsaurita(std::string_view programma, std::string_view conseguenza) {
  Messaggio{programma, ": memoria esaurita, ", conseguenza}.scrivi();
}

void letturaFallita(std::string_view programma, std::error_code guasto,
                    std::string_view conseguenza) {
  const std::string perche = motivo(guasto);
  Messaggio riga{programma, ": impossibile leggere l'input standard"};
  aggiungiMotivo(riga, perche);
  riga.aggiungi(", ");
  riga.aggiungi(conseguenza);
  riga.scrivi();
}

void scritturaFallita(std::string_view programma, std::error_code guasto) {
  const std::string perche = motivo(guasto);
  Messaggio riga{programma, ": impossibile scrivere sull'output standard"};
  aggiungiMotivo(riga, perche);
  riga.scrivi();
}

void allaMemoriaEsaurita(std::string_view programma, std::string_view conseguenza, void (*poi)()) {
  terminazione = {programma, conseguenza, poi};
  std::set_terminate(terminaSenzaMemoria);
}

} // namespace comune::avvisi

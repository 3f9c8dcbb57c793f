//===- avvisi.cpp - The console programs' messages on standard error ------===//

#include "comune/avvisi.h"

#include "comune/citazione.h"
#include "comune/testocomposto.h"
#include "piattaforma/piattaforma.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <ios>
#include <utility>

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

// Adds " (<motivo>)" for the system's reason: in its words, or, where it has none,
// its number. The streams' own code says only that a stream failed, and adds nothing.
void aggiungiMotivo(Messaggio& riga, std::error_code guasto) {
  if (!guasto || guasto.category() == std::iostream_category()) {
    return;
  }
  std::array<char, 256> spazio{};
  const std::string_view parole = piattaforma::descriviGuasto(guasto, spazio);
  riga.aggiungi(" (");
  if (parole.empty()) {
    riga.aggiungi("errore ");
    riga.aggiungi(testocomposto::Cifre(static_cast<unsigned>(guasto.value())).testo());
  } else {
    riga.aggiungi(parole);
  }
  riga.aggiungi(")");
}

bool cifra(char c) { return c >= '0' && c <= '9'; }

// Calls `f` with each value of `testo`, tokens of digits after an optional sign as
// the readers take them: "1-2+007" is 1, -2 and 7.
template <class F> void perOgniValore(std::string_view testo, F f) {
  for (std::size_t i = 0; i < testo.size();) {
    const bool negativo = testo[i] == '-';
    i += negativo || testo[i] == '+' ? 1 : 0;
    std::int64_t modulo = 0;
    for (; i < testo.size() && cifra(testo[i]); ++i) {
      modulo = std::min<std::int64_t>(modulo * 10 + (testo[i] - '0'), std::int64_t{1} << 40U);
    }
    f(negativo ? -modulo : modulo);
  }
}

// "letto 3", or "letti 1, -2 e 7": what the values of a word were read as.
void aggiungiValori(Messaggio& riga, std::string_view testo) {
  std::size_t quanti = 0;
  perOgniValore(testo, [&](std::int64_t /*valore*/) { ++quanti; });
  riga.aggiungi(quanti == 1 ? "letto " : "letti ");
  std::size_t detti = 0;
  perOgniValore(testo, [&](std::int64_t valore) {
    if (detti > 0) {
      riga.aggiungi(detti + 1 == quanti ? " e " : ", ");
    }
    ++detti;
    std::array<char, 24> cifre{};
    const char* const fine = std::to_chars(cifre.begin(), cifre.end(), valore).ptr;
    riga.aggiungi({cifre.data(), static_cast<std::size_t>(fine - cifre.data())});
  });
}

// Why a token was skipped.
std::string_view motivoSaltata(const ParolaSaltata& parola) {
  return parola.fuoriIntervallo ? "fuori dall'intervallo a 32 bit" : "non e' un intero";
}

// A word quoted, as Citazione quotes it; a function of its own, so that the
// quotation takes a frame of its own and not the message's.
void aggiungiCitata(Messaggio& riga, std::string_view parola, bool continua) {
  riga.aggiungi(Citazione(parola, continua).testo());
}

void parolaSaltata(std::string_view programma, const ParolaSaltata& parola) {
  Messaggio riga{programma, ": "};
  aggiungiCitata(riga, parola.parola(), parola.tagliata);
  if (parola.prefisso == 0) {
    riga.aggiungi(" saltato: ");
    riga.aggiungi(motivoSaltata(parola));
  } else if (parola.prefisso == parola.lunghezza) {
    riga.aggiungi(": letti dei valori, saltato cio' che segue");
  } else {
    riga.aggiungi(": ");
    aggiungiValori(riga, parola.parola().substr(0, parola.prefisso));
    riga.aggiungi(", saltato ");
    aggiungiCitata(riga, parola.saltato(), parola.tagliata);
    if (parola.fuoriIntervallo) {
      riga.aggiungi(", ");
      riga.aggiungi(motivoSaltata(parola));
    }
  }
  riga.scrivi();
}

// What the guard made last says.
Terminazione inVigore;

[[noreturn]] void terminaSenzaMemoria() {
  // std::terminate with no exception in flight: in these programs, the runtime
  // failing to allocate the exception it was about to throw.
  if (std::current_exception() != nullptr) {
    std::abort();
  }
  memoriaEsaurita(inVigore.programma, inVigore.conseguenza);
  if (inVigore.poi != nullptr) {
    inVigore.poi();
  }
  std::_Exit(EXIT_FAILURE);
}

} // namespace

void scrivi(std::string_view testo) { std::fwrite(testo.data(), 1, testo.size(), stderr); }

void memoriaEsaurita(std::string_view programma, std::string_view conseguenza) {
  Messaggio{programma, ": memoria esaurita, ", conseguenza}.scrivi();
}

void letturaFallita(std::string_view programma, std::error_code guasto,
                    std::string_view conseguenza, std::string_view sorgente) {
  Messaggio riga{programma, ": impossibile leggere ", sorgente};
  aggiungiMotivo(riga, guasto);
  riga.aggiungi(", ");
  riga.aggiungi(conseguenza);
  riga.scrivi();
}

void aperturaFallita(std::string_view programma, std::string_view file, std::error_code guasto) {
  Messaggio riga{programma, ": impossibile aprire ", file};
  aggiungiMotivo(riga, guasto);
  riga.scrivi();
}

void scritturaFallita(std::string_view programma, std::error_code guasto) {
  Messaggio riga{programma, ": impossibile scrivere sull'output standard"};
  aggiungiMotivo(riga, guasto);
  riga.scrivi();
}

void paroleSaltate(std::string_view programma, const Saltate& saltate) {
  for (const ParolaSaltata& parola : saltate.prime()) {
    parolaSaltata(programma, parola);
  }
  const std::size_t altre = saltate.quante() - saltate.prime().size();
  if (altre == 0) {
    return;
  }
  Messaggio riga{programma, altre == 1 ? ": e un'altra parola saltata" : ": e altre "};
  if (altre > 1) {
    riga.aggiungi(testocomposto::Cifre(altre).testo());
    riga.aggiungi(" parole saltate");
  }
  riga.scrivi();
}

AllaMemoriaEsaurita::AllaMemoriaEsaurita(const Terminazione& terminazione) noexcept
    : precedente(std::exchange(inVigore, terminazione)),
      gestorePrecedente(std::set_terminate(terminaSenzaMemoria)) {}

AllaMemoriaEsaurita::~AllaMemoriaEsaurita() {
  inVigore = precedente;
  std::set_terminate(gestorePrecedente);
}

} // namespace comune::avvisi

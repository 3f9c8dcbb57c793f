//===- flussistandard.cpp - Standard input and output as stream buffers ----===//

#include "comune/flussistandard.h"

#include "comune/lettoreinteri.h"
#include "piattaforma/piattaforma.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <span>

namespace comune {

IngressoStandard::IngressoStandard()
    : spazio(std::make_unique_for_overwrite<std::array<char, capienza>>()) {
  setg(spazio->data(), spazio->data(), spazio->data());
}

std::streamsize IngressoStandard::showmanyc() {
  return static_cast<std::streamsize>(piattaforma::ingressoPronto());
}

IngressoStandard::int_type IngressoStandard::underflow() {
  const piattaforma::Letti letti = piattaforma::leggiIngresso({spazio->data(), capienza});
  if (letti.guasto) {
    throw LetturaFallita(letti.guasto);
  }
  setg(spazio->data(), spazio->data(), spazio->data() + letti.byte);
  return letti.byte == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

// What is held, then, when nothing was, one read straight into `dove`: a caller asks
// for no more than `in_avail` promised, so the read does not wait.
std::streamsize IngressoStandard::xsgetn(char* dove, std::streamsize quanti) {
  const std::streamsize tenuti = std::min<std::streamsize>(egptr() - gptr(), quanti);
  if (tenuti > 0 || quanti == 0) {
    std::memcpy(dove, gptr(), static_cast<std::size_t>(tenuti));
    gbump(static_cast<int>(tenuti));
    return tenuti;
  }
  const piattaforma::Letti letti =
      piattaforma::leggiIngresso({dove, static_cast<std::size_t>(quanti)});
  if (letti.guasto) {
    throw LetturaFallita(letti.guasto);
  }
  return static_cast<std::streamsize>(letti.byte);
}

UscitaStandard::UscitaStandard()
    : spazio(std::make_unique_for_overwrite<std::array<char, capienza>>()) {
  setp(spazio->data(), spazio->data() + capienza);
  precedente = std::cout.rdbuf(this);
}

UscitaStandard::~UscitaStandard() { std::cout.rdbuf(precedente); }

UscitaStandard::int_type UscitaStandard::overflow(int_type c) {
  if (!svuota()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// A piece larger than the room left goes after what is held, straight to the host
// when it is larger than the whole buffer.
std::streamsize UscitaStandard::xsputn(const char* testo, std::streamsize quanti) {
  const auto byte = static_cast<std::size_t>(quanti);
  if (byte > static_cast<std::size_t>(epptr() - pptr())) {
    if (!svuota()) {
      return 0;
    }
    if (byte >= capienza) {
      return scrivi(testo, byte) ? quanti : 0;
    }
  }
  std::memcpy(pptr(), testo, byte);
  pbump(static_cast<int>(byte));
  return quanti;
}

int UscitaStandard::sync() { return svuota() ? 0 : -1; }

bool UscitaStandard::svuota() {
  const bool scritto = scrivi(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(pbase(), epptr());
  return scritto;
}

bool UscitaStandard::scrivi(const char* testo, std::size_t quanti) {
  if (!errore && quanti > 0) {
    errore = piattaforma::scriviUscita({testo, quanti});
  }
  return !errore;
}

} // namespace comune

//===- fuzz_esecuzione.cpp - A whole run on any bytes, checked by properties -===//
//
// Runs the program's own loop on any bytes (values read ahead, in a large tree
// their paths walked while they wait, each inserted from the root, up to -1 or the
// end), and checks
// the two visit lists as properties of search trees: each accepted value once in
// the pre-order list; the post-order list the one that the pre-order list
// determines; and the pre-order list, inserted into a new tree, gives both lists
// again. The text of each list must be every label followed by one space.
//
//===----------------------------------------------------------------------===//

#include "anticipo/letturaanticipata.h"
#include "anticipo/percorsi.h"
#include "comune/lettoreinteri.h"
#include "serviziodirama.h"
#include "supporto/proprieta.h"
#include "supporto/sorgenti.h"
#include "supporto/visite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

void verifica(bool condizione) {
  if (!condizione) {
    __builtin_trap();
  }
}

// The labels of a visit's text, which must be exactly each label and one space.
std::vector<tipoelem> etichette(const std::string& testo) {
  std::istringstream in(testo);
  std::vector<tipoelem> valori;
  std::string ricomposto;
  for (tipoelem v = 0; in >> v;) {
    valori.push_back(v);
    ricomposto += std::to_string(v) + ' ';
  }
  verifica(ricomposto == testo);
  return valori;
}

struct Visite {
  std::string preordine;
  std::string postordine;
};

// The two visits of `T`, whose cells are then released.
Visite scriviERilascia(Dirama& T) {
  Visite scritte{scrittoDa(previsita, T.binRadice(), T), scrittoDa(postvisita, T.binRadice(), T)};
  T.cancSottoBinalbero(T.binRadice());
  return scritte;
}

// The program's run on `testo`, handed over a few bytes at a time.
Visite esecuzione(const std::string& testo, std::size_t pezzo) {
  sorgenti::SorgenteAPezzi sorgente(testo, pezzo);
  comune::LettoreInteri lettore(sorgente);
  Dirama T;
  anticipo::LetturaAnticipata valori(lettore, T);
  for (tipoelem info = 0; valori.prossimo(info);) {
    inserimentOrdinato(info, T.binRadice(), T);
  }
  return scriviERilascia(T);
}

// Inserts `valori` a batch of `lotto` at a time, the batch's paths walked ahead.
Visite inserisciEVisita(const std::vector<tipoelem>& valori, std::size_t lotto) {
  Dirama T;
  for (std::size_t inizio = 0; inizio < valori.size(); inizio += lotto) {
    const std::span<const tipoelem> prossimi =
        std::span(valori).subspan(inizio, std::min(lotto, valori.size() - inizio));
    verifica(anticipo::preparaPercorsi(prossimi, T, lotto) <= lotto * prossimi.size());
    for (tipoelem v : prossimi) {
      inserimentOrdinato(v, T.binRadice(), T);
    }
  }
  return scriviERilascia(T);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::string testo(reinterpret_cast<const char*>(dati), n);
  sorgenti::SorgenteAPezzi sorgente(testo, n % 7 + 1);
  comune::LettoreInteri lettore(sorgente);
  std::vector<tipoelem> accettati;
  for (tipoelem v = 0; lettore.leggi(v) && v != -1;) {
    accettati.push_back(v);
  }

  const Visite scritte = esecuzione(testo, n % 5 + 1);
  const std::vector<tipoelem> preordine = etichette(scritte.preordine);
  const std::vector<tipoelem> postordine = etichette(scritte.postordine);
  verifica(proprieta::stessiValoriUnaVolta(accettati, preordine));
  bool valido = false;
  verifica(proprieta::postordineDaPreordine(preordine, valido) == postordine && valido);

  const Visite ricostruite = inserisciEVisita(preordine, n % anticipo::massimoPercorsi + 1);
  verifica(ricostruite.preordine == scritte.preordine);
  verifica(ricostruite.postordine == scritte.postordine);
  return 0;
}

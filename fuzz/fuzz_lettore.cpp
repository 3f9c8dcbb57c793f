//===- fuzz_lettore.cpp - The reader against std::istream on any bytes -----===//
//
// The first byte sets how many bytes the source hands out at a time, so that values
// straddle refills, or (from 128 up) the whole input at once, so that the reader's
// path for tokens that lie whole in its block is taken; the rest is the input. Up to
// -1 or the end, the reader must yield exactly what `>>` into an int yields with
// unreadable tokens skipped, and skip as many words; handed the input at once, it
// keeps the first of them as they were typed.
//
//===----------------------------------------------------------------------===//

#include "comune/lettoreinteri.h"
#include "supporto/sorgenti.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n == 0) {
    return 0;
  }
  const std::string testo(reinterpret_cast<const char*>(dati) + 1, n - 1);
  const std::size_t pezzo = dati[0] >= 128 ? testo.size() + 1 : dati[0] % 16U + 1;
  sorgenti::SorgenteAPezzi sorgente(testo, pezzo);
  comune::LettoreInteri lettore(sorgente);
  std::istringstream riferimento(testo);
  for (;;) {
    tipoelem valore = 0;
    int atteso = 0;
    const bool letto = lettore.leggi(valore);
    if (letto != sorgenti::estraiComeIstream(riferimento, atteso) || (letto && valore != atteso)) {
      __builtin_trap();
    }
    if (!letto || valore == -1) {
      break;
    }
  }
  const std::vector<sorgenti::Saltata> saltate = sorgenti::saltateDi(testo);
  const comune::Saltate& tenute = lettore.saltate();
  if (tenute.quante() != saltate.size()) {
    __builtin_trap();
  }
  for (std::size_t i = 0; pezzo > testo.size() && i < tenute.prime().size(); ++i) {
    const comune::ParolaSaltata& tenuta = tenute.prime()[i];
    const std::string& parola = saltate[i].parola;
    if (tenuta.parola() != std::string_view(parola).substr(0, tenuta.lunghezza) ||
        tenuta.tagliata != (parola.size() > tenuta.lunghezza) ||
        tenuta.prefisso != std::min(saltate[i].prefisso, tenuta.lunghezza) ||
        tenuta.fuoriIntervallo != saltate[i].fuoriIntervallo) {
      __builtin_trap();
    }
  }
  return 0;
}

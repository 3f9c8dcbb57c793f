//===- fuzz_operazioni.cpp - Any sequence of tree operations on valid positions -===//
//
// Bytes decode into operations on a tree: root and child insertions, label writes,
// subtree removals, ordered insertions, look-aheads over any labels, copies written
// through and ended, and creaBinalbero. Positions are always cells of the tree. After every step,
// the links must agree both ways and every cell must hold the label last written to it, all read
// through the public operations. At the end everything is released, and every cell handed out must
// be back in the store exactly once.
//
//===----------------------------------------------------------------------===//

#include "anticipo/percorsi.h"
#include "serviziodirama.h"
#include "verifiche/strutturadirama.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

void verifica(bool condizione) {
  if (!condizione) {
    __builtin_trap();
  }
}

class Decodifica {
public:
  Decodifica(const std::uint8_t* dati, std::size_t n) : dati(dati), resto(n) {}
  bool finita() const { return resto == 0; }
  std::uint8_t byte() {
    if (resto == 0) {
      return 0;
    }
    --resto;
    return *dati++;
  }
  std::uint16_t corto() { return static_cast<std::uint16_t>(byte() << 8U | byte()); }
  tipoelem intero() { return static_cast<tipoelem>(std::uint32_t{corto()} << 16U | corto()); }

private:
  const std::uint8_t* dati;
  std::size_t resto;
};

// A tree and what it must hold: the label of each of its cells.
struct Osservato {
  Dirama albero;
  std::map<Nodo, tipoelem> etichette;
};

std::vector<Nodo> figli(const Dirama& T, Nodo v) {
  std::vector<Nodo> trovati;
  for (Nodo figlio : {T.figlioSinistro(v), T.figlioDestro(v)}) {
    if (figlio != nullptr) {
      trovati.push_back(figlio);
    }
  }
  return trovati;
}

// The cells of the subtree at `u`, reached through the public operations.
std::vector<Nodo> sottoalbero(const Dirama& T, Nodo u) {
  std::vector<Nodo> celle;
  for (std::vector<Nodo> daVedere{u}; !daVedere.empty();) {
    const Nodo v = daVedere.back();
    daVedere.pop_back();
    celle.push_back(v);
    for (Nodo figlio : figli(T, v)) {
      daVedere.push_back(figlio);
    }
  }
  return celle;
}

// The links agree and the tree has the cells it must (verifiche::difettiDi), each
// holding the label last written to it.
void verificaCoerenza(const Osservato& o) {
  const Dirama& T = o.albero;
  verifica(verifiche::difettiDi(T, o.etichette.size()).empty());
  if (!T.binalberoVuoto()) {
    for (Nodo v : sottoalbero(T, T.binRadice())) {
      const auto attesa = o.etichette.find(v);
      verifica(attesa != o.etichette.end() && attesa->second == T.leggiNodo(v));
    }
  }
}

class Sequenza {
public:
  explicit Sequenza(Decodifica& ingresso) : ingresso(ingresso) {}

  void passo() {
    switch (ingresso.byte() % 9) {
    case 0:
      inserisciRadice();
      break;
    case 1:
      inserisciFiglio(&Dirama::insFiglioSinistro, &Dirama::figlioSinistro);
      break;
    case 2:
      inserisciFiglio(&Dirama::insFiglioDestro, &Dirama::figlioDestro);
      break;
    case 3:
      scrivi(o.albero);
      break;
    case 4:
      rimuovi();
      break;
    case 5:
      scriviAttraversoUnaCopia();
      break;
    case 6:
      stacca();
      break;
    case 7:
      inserisciInOrdine();
      break;
    default:
      anticipa();
      break;
    }
    verificaCoerenza(o);
  }

  // Releases every tree, then takes back as many cells as were handed out: the
  // store reuses the latest released first, so they must be exactly those.
  void chiudi() {
    staccati.push_back(o);
    for (Osservato& s : staccati) {
      verificaCoerenza(s);
      s.albero.cancSottoBinalbero(s.albero.binRadice());
    }
    if (consegnate.empty()) {
      return;
    }
    Dirama prova;
    prova.insRadice();
    std::set<Nodo> riavute{prova.binRadice()};
    for (Nodo fondo = prova.binRadice(); riavute.size() < consegnate.size();) {
      prova.insFiglioDestro(fondo);
      fondo = prova.figlioDestro(fondo);
      verifica(riavute.insert(fondo).second);
    }
    verifica(riavute == consegnate);
    prova.cancSottoBinalbero(prova.binRadice());
  }

private:
  // A cell of the tree, or null when it is empty.
  Nodo posizione() {
    if (o.etichette.empty()) {
      return nullptr;
    }
    return std::next(o.etichette.begin(), ingresso.corto() % o.etichette.size())->first;
  }

  void nuova(Nodo cella, tipoelem etichetta) {
    verifica(cella != nullptr);
    o.etichette[cella] = etichetta;
    consegnate.insert(cella);
  }

  void inserisciRadice() {
    const Nodo prima = o.albero.binRadice();
    o.albero.insRadice();
    if (prima == nullptr) {
      nuova(o.albero.binRadice(), 0);
    } else {
      verifica(o.albero.binRadice() == prima);
    }
  }

  void inserisciFiglio(void (Dirama::*inserisci)(Nodo), Nodo (Dirama::*figlio)(Nodo) const) {
    const Nodo u = posizione();
    const Nodo prima = u == nullptr ? nullptr : (o.albero.*figlio)(u);
    (o.albero.*inserisci)(u);
    if (u == nullptr) {
      return; // an empty tree: nothing happens
    }
    if (prima == nullptr) {
      nuova((o.albero.*figlio)(u), 0);
    } else {
      verifica((o.albero.*figlio)(u) == prima);
    }
  }

  void scrivi(Dirama& attraverso) {
    if (const Nodo u = posizione()) {
      const tipoelem etichetta = ingresso.intero();
      attraverso.scriviNodo(etichetta, u);
      o.etichette[u] = etichetta;
    }
  }

  void rimuovi() {
    const Nodo u = posizione();
    if (u != nullptr) {
      for (Nodo cella : sottoalbero(o.albero, u)) {
        o.etichette.erase(cella);
      }
    }
    o.albero.cancSottoBinalbero(u);
  }

  void scriviAttraversoUnaCopia() {
    Dirama copia = o.albero;
    verifica(copia.binRadice() == o.albero.binRadice());
    scrivi(copia);
    copia.creaBinalbero();
    verifica(copia.binalberoVuoto());
  }

  // The tree's handle becomes empty; its cells stay, reached through a copy that is
  // released at the end.
  void stacca() {
    staccati.push_back(o);
    o.albero.creaBinalbero();
    o.etichette.clear();
  }

  void inserisciInOrdine() {
    const tipoelem valore = ingresso.intero();
    inserimentOrdinato(valore, o.albero.binRadice(), o.albero);
    if (o.albero.binalberoVuoto()) {
      return;
    }
    std::size_t nuove = 0;
    for (Nodo cella : sottoalbero(o.albero, o.albero.binRadice())) {
      if (o.etichette.count(cella) == 0) {
        nuova(cella, valore);
        ++nuove;
      }
    }
    verifica(nuove <= 1);
  }

  // The look-ahead reads any tree, ordered or not, and must change nothing.
  void anticipa() {
    std::vector<tipoelem> valori(ingresso.byte() % (anticipo::massimoPercorsi + 8));
    for (tipoelem& v : valori) {
      v = ingresso.intero();
    }
    const std::size_t profondita = ingresso.byte();
    const std::size_t livelli = anticipo::preparaPercorsi(valori, o.albero, profondita);
    verifica(livelli <= profondita * std::min(valori.size(), anticipo::massimoPercorsi));
  }

  Decodifica& ingresso;
  Osservato o;
  std::vector<Osservato> staccati;
  std::set<Nodo> consegnate;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  Decodifica ingresso(dati, n);
  Sequenza sequenza(ingresso);
  while (!ingresso.finita()) {
    sequenza.passo();
  }
  sequenza.chiudi();
  return 0;
}

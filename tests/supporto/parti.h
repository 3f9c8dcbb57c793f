//===- parti.h - The parts a program's output is made of, and what is missing -===//
//
// When memory runs out, each part of a program's output is written whole or not at
// all, and a message names each part that is missing. These cut a complete output
// into its parts and read the messages back, for tests that check the rule.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_PARTI_H
#define ALBERO_TESTS_PARTI_H

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace parti {

// A part of a complete output, the end of the message that says it is missing,
// and whether it takes memory of its own (else no failure can leave it out).
struct Parte {
  std::string testo;
  std::string mancante;
  bool prende = true;
};

// albero's parts: the banner, which only a failure before it can keep out (and
// then with the tree's message), and the two visit lines.
inline std::vector<Parte> partiDiAlbero(const std::string& intera) {
  const std::size_t pre = intera.find("\nALBERO IN PRE VISITA: ");
  const std::size_t post = intera.find("ALBERO IN POSTVISITA: ");
  return {{intera.substr(0, pre), ""},
          {intera.substr(pre, post - pre), "la visita in preordine non viene stampata"},
          {intera.substr(post), "la visita in postordine non viene stampata"}};
}

// disegnaalbero's parts, cut where each begins: the graph and the page are one
// part each; the roads end at the first blank line, the summary begins with a blank line and
// "valori letti:", the visits with a blank line and their first title.
inline std::vector<Parte> partiDelCompagno(const std::string& intera, bool strade) {
  if (intera.starts_with("digraph")) {
    return {{intera, "il grafo non viene scritto"}};
  }
  if (intera.starts_with("<!DOCTYPE html>")) {
    return {{intera, "la pagina non viene scritta"}};
  }
  std::vector<Parte> parti;
  std::size_t inizio = 0;
  const auto fino = [&](std::size_t fine, const char* mancante, bool prende = true) {
    parti.push_back({intera.substr(inizio, fine - inizio), mancante, prende});
    inizio = fine;
  };
  if (strade) {
    fino(intera.find("\n\n") + 2, "le strade non vengono scritte");
  }
  fino(intera.find("\nvalori letti: "), "il disegno non viene scritto");
  const std::size_t visite = intera.find("\nvisita in preordine: ");
  fino(std::min(visite, intera.size()), "il riepilogo non viene scritto");
  if (visite != std::string::npos) {
    fino(intera.find("visita simmetrica: "), "la visita in preordine non viene scritta");
    // The parents' links take it back up: it needs no memory.
    fino(intera.find("visita in postordine: "), "la visita simmetrica non viene scritta", false);
    fino(intera.find("visita per livelli: "), "la visita in postordine non viene scritta");
    fino(intera.size(), "la visita per livelli non viene scritta");
  }
  return parti;
}

// The messages of a run, one a line, less the program's name and "memoria esaurita, ";
// a line that is not such a message is kept whole, to fail the comparison.
inline std::vector<std::string> mancanti(const std::string& errori, const std::string& programma) {
  std::vector<std::string> righe;
  std::istringstream testo(errori);
  const std::string inizio = programma + ": memoria esaurita, ";
  for (std::string riga; std::getline(testo, riga);) {
    righe.push_back(riga.starts_with(inizio) ? riga.substr(inizio.size()) : riga);
  }
  return righe;
}

// What a run whose messages named `detti` must have written: the parts not named, in
// order; `nominate` gets the names of the parts that are missing, in order, which
// are all of `detti` when the messages are right.
inline std::string senzaLeMancanti(const std::vector<Parte>& parti,
                                   const std::vector<std::string>& detti,
                                   std::vector<std::string>& nominate) {
  std::string resto;
  for (const Parte& parte : parti) {
    if (!parte.mancante.empty() &&
        std::find(detti.begin(), detti.end(), parte.mancante) != detti.end()) {
      nominate.push_back(parte.mancante);
    } else {
      resto += parte.testo;
    }
  }
  return resto;
}

} // namespace parti

#endif // ALBERO_TESTS_PARTI_H

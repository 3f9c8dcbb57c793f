//===- paginadirama.cpp - The tree as one HTML page that shows it grow ----===//

#include "disegnaalbero/paginadirama.h"

#include "comune/decimali.h"
#include "disegnaalbero/costruzionedirama.h"
#include "disegnaalbero/disegnodirama.h"
#include "disegnaalbero/pagina/incorporata.h"
#include "serviziodirama.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace disegnaalbero {

namespace {

constexpr std::uint32_t nessuno = CellePagina::nessuno;

// The index of `chiave`, which `indici` holds.
template <class Chiave>
std::uint32_t indiceDi(const std::unordered_map<Chiave, std::uint32_t>& indici, Chiave chiave) {
  const auto trovato = indici.find(chiave);
  assert(trovato != indici.end() && "a cell the page holds");
  return trovato->second;
}

// The top levels of `T` whose cells, all together, are at most `massimo`: at least
// the root's. Returns the cells, level by level, and how many levels they make.
std::pair<std::vector<std::pair<Nodo, std::uint32_t>>, std::uint32_t>
livelliInCima(const Dirama& T, std::size_t massimo) {
  std::vector<std::pair<Nodo, std::uint32_t>> celle;
  std::uint32_t livelli = 0;
  std::vector<Nodo> livello{T.binRadice()};
  while (!livello.empty() && (livelli == 0 || celle.size() + livello.size() <= massimo)) {
    ++livelli;
    std::vector<Nodo> sotto;
    for (Nodo u : livello) {
      celle.emplace_back(u, livelli);
      for (Nodo figlio : {T.figlioSinistro(u), T.figlioDestro(u)}) {
        if (figlio != nullptr) {
          sotto.push_back(figlio);
        }
      }
    }
    livello = std::move(sotto);
  }
  return {std::move(celle), livelli};
}

// The cell of `valore`, which `T` holds, reached from the root as the insertion
// went; `passo(cella, livello)` for each cell on the way, the last included.
template <class Passo> Nodo cercaConStrada(const Dirama& T, tipoelem valore, Passo passo) {
  Nodo u = T.binRadice();
  for (std::uint32_t livello = 1;; ++livello) {
    passo(u, livello);
    const tipoelem etichetta = T.leggiNodo(u);
    if (etichetta == valore) {
      return u;
    }
    u = valore < etichetta ? T.figlioSinistro(u) : T.figlioDestro(u);
    assert(u != nullptr && "the value is in the tree");
  }
}

// The cells of the subtree at `u`, by walking it.
std::uint64_t celleSotto(const Dirama& T, Nodo u) {
  std::uint64_t celle = 0;
  percorriInPreordine(u, T, [&](Nodo /*v*/, std::size_t /*livello*/) {
    ++celle;
    return true;
  });
  return celle;
}

// The two children of each cell held, by index, or `nessuno`.
std::vector<std::array<std::uint32_t, 2>> figliDi(const CellePagina& celle) {
  std::vector<std::array<std::uint32_t, 2>> figli(celle.size(), {nessuno, nessuno});
  for (std::uint32_t i = 1; i < celle.size(); ++i) {
    figli[celle.padre[i]][celle.lato[i]] = i;
  }
  return figli;
}

// Text as HTML's, in an element or in a quoted attribute.
void scriviHtml(std::string_view testo, std::ostream& uscita) {
  for (const char c : testo) {
    switch (c) {
    case '"':
      uscita << "&quot;";
      break;
    case '<':
      uscita << "&lt;";
      break;
    case '>':
      uscita << "&gt;";
      break;
    case '&':
      uscita << "&amp;";
      break;
    default:
      uscita << c;
    }
  }
}

// `"nome":[...]`, the numbers of a JSON array.
template <class Vettore>
void scriviNumeri(std::string_view nome, const Vettore& numeri, std::ostream& uscita) {
  uscita << '"' << nome << "\":[";
  bool primo = true;
  for (const auto n : numeri) {
    uscita << (primo ? "" : ",") << +n;
    primo = false;
  }
  uscita << ']';
}

// The root's parent is -1 in the data.
void scriviPadri(const std::vector<std::uint32_t>& padri, std::ostream& uscita) {
  uscita << "\"padre\":[";
  for (std::size_t i = 0; i < padri.size(); ++i) {
    uscita << (i == 0 ? "" : ",");
    if (padri[i] == nessuno) {
      uscita << -1;
    } else {
      uscita << padri[i];
    }
  }
  uscita << ']';
}

// The picture: sizes in the units of the SVG, which the script's layout shares.
constexpr int larghezzaCifra = 9;
constexpr int margineCella = 16;
constexpr int cellaMinima = 32;
constexpr int segnoMinimo = 36;
constexpr int spazioTraVoci = 12;
constexpr int altezzaRiga = 72;

int larghezzaCella(tipoelem etichetta) {
  return std::max(cellaMinima,
                  static_cast<int>(comune::colonneEtichetta(etichetta)) * larghezzaCifra +
                      margineCella);
}

int larghezzaSegno(std::uint64_t celle) {
  return std::max(segnoMinimo,
                  static_cast<int>(comune::cifreDecimali(celle)) * larghezzaCifra + 20);
}

// The cells of the subtree of the child of `i` on `lato`, held or not.
std::uint64_t celleDelLato(const CellePagina& celle, std::uint32_t i, std::uint8_t lato) {
  return lato == 0 ? celle.sinistro[i] : celle.sottoalbero[i] - 1 - celle.sinistro[i];
}

// A cell or a mark of the picture, in order from left to right.
struct Voce {
  std::uint32_t cella; // the cell, or the parent of the mark
  bool segno;
  std::uint8_t lato; // of a mark below its parent
  int x;
  int y;
};

// The picture of the cells of the top `livelli` levels: the cells in order, each
// with the marks of its children not drawn on either side.
std::vector<Voce> disponi(const CellePagina& celle, std::uint32_t livelli) {
  std::vector<std::uint32_t> inOrdine;
  for (std::uint32_t i = 0; i < celle.size() && celle.livello[i] <= livelli; ++i) {
    inOrdine.push_back(i);
  }
  std::sort(inOrdine.begin(), inOrdine.end(),
            [&](std::uint32_t a, std::uint32_t b) { return celle.colonna[a] < celle.colonna[b]; });
  const std::vector<std::array<std::uint32_t, 2>> figli = figliDi(celle);
  // A child subtree not drawn is a mark.
  const auto piegato = [&](std::uint32_t i, std::uint8_t lato) {
    const std::uint32_t figlio = figli[i][lato];
    return celleDelLato(celle, i, lato) > 0 &&
           (figlio == nessuno || celle.livello[figlio] > livelli);
  };
  std::vector<Voce> voci;
  int sinistra = 0;
  const auto metti = [&](std::uint32_t i, bool segno, std::uint8_t lato, int larga) {
    const int livello = static_cast<int>(celle.livello[i]) + (segno ? 1 : 0);
    voci.push_back({i, segno, lato, sinistra + larga / 2, (livello - 1) * altezzaRiga});
    sinistra += larga + spazioTraVoci;
  };
  for (const std::uint32_t i : inOrdine) {
    if (piegato(i, 0)) {
      metti(i, true, 0, larghezzaSegno(celleDelLato(celle, i, 0)));
    }
    metti(i, false, 0, larghezzaCella(celle.etichetta[i]));
    if (piegato(i, 1)) {
      metti(i, true, 1, larghezzaSegno(celleDelLato(celle, i, 1)));
    }
  }
  return voci;
}

void scriviArco(std::uint32_t padre, std::uint8_t lato, std::pair<int, int> da, int x, int y,
                std::ostream& uscita) {
  uscita << R"(<path class="arco" data-padre=")" << padre << "\" data-lato=\"" << +lato
         << "\" d=\"M" << da.first << ',' << da.second << 'L' << x << ',' << y << "\"/>";
}

// A lone child's empty side: a stub ending in a bar, as a null pointer is drawn.
// Both sides of every cell with a child are there, for the steps, where a cell may
// have one child for a while; those that the whole tree has not are put out.
void scriviVuoti(const CellePagina& celle, const Voce& voce, std::ostream& uscita) {
  const std::uint32_t i = voce.cella;
  const bool conSinistro = celleDelLato(celle, i, 0) > 0;
  const bool conDestro = celleDelLato(celle, i, 1) > 0;
  for (const std::uint8_t lato : {0, 1}) {
    const bool acceso = lato == 0 ? !conSinistro && conDestro : conSinistro && !conDestro;
    const int verso = lato == 0 ? -1 : 1;
    uscita << "<path class=\"vuoto" << (acceso ? "" : " spento") << "\" data-padre=\"" << i
           << "\" data-lato=\"" << +lato << "\" d=\"M" << voce.x + verso * 10 << ',' << voce.y + 12
           << "l" << verso * 14 << ",20m-6,0h12\"/>";
  }
}

void scriviCella(const CellePagina& celle, const Voce& voce, std::ostream& uscita) {
  const std::uint32_t i = voce.cella;
  const int larga = larghezzaCella(celle.etichetta[i]);
  uscita << R"(<g class="cella" data-i=")" << i << "\" data-etichetta=\"" << celle.etichetta[i]
         << "\" data-arrivo=\"" << celle.arrivo[i] << "\" transform=\"translate(" << voce.x << ','
         << voce.y << ")\"><rect x=\"" << -larga / 2 << R"(" y="-14" width=")" << larga
         << R"(" height="28" rx="14"/><text>)" << celle.etichetta[i] << "</text></g>";
}

void scriviSegno(const CellePagina& celle, const Voce& voce, std::ostream& uscita) {
  const std::uint64_t sotto = celleDelLato(celle, voce.cella, voce.lato);
  const int meta = larghezzaSegno(sotto) / 2;
  uscita << R"(<g class="segno" data-padre=")" << voce.cella << "\" data-lato=\"" << +voce.lato
         << "\" data-celle=\"" << sotto << "\" transform=\"translate(" << voce.x << ',' << voce.y
         << ")\"><path d=\"M0,-16L" << meta << ",14H" << -meta << R"(Z"/><text y="5">)" << sotto
         << "</text></g>";
}

// The picture as SVG, shown as it is with scripts off: edges and the stubs of empty
// sides under the cells, the marks last, each element with what the script needs of
// it. The script draws it again, the same, with what the keyboard and a reader need.
void scriviDisegno(const CellePagina& celle, std::uint32_t livelli, std::ostream& uscita) {
  const std::vector<Voce> voci = disponi(celle, livelli);
  std::vector<std::pair<int, int>> posti(celle.size()); // of the cells drawn
  int larga = 0;
  int alta = 0;
  for (const Voce& voce : voci) {
    if (!voce.segno) {
      posti[voce.cella] = {voce.x, voce.y};
    }
    larga = std::max(larga, voce.x + 60);
    alta = std::max(alta, voce.y + 40);
  }
  uscita << R"(<svg id="disegno" xmlns="http://www.w3.org/2000/svg" viewBox="-40 -40 )"
         << larga + 40 << ' ' << alta + 40
         << "\" preserveAspectRatio=\"xMidYMid meet\" role=\"img\" aria-label=\"L'albero "
            "dall'alto: ogni figlio sinistro a sinistra del padre, ogni destro a destra\">"
            "<g id=\"vista\"><g id=\"archi\">";
  for (const Voce& voce : voci) {
    const std::uint32_t i = voce.cella;
    if (voce.segno) {
      scriviArco(i, voce.lato, posti[i], voce.x, voce.y - 16, uscita);
    } else if (celle.padre[i] != nessuno) {
      scriviArco(celle.padre[i], celle.lato[i], posti[celle.padre[i]], voce.x, voce.y, uscita);
    }
  }
  for (const Voce& voce : voci) {
    if (!voce.segno && celle.sottoalbero[voce.cella] > 1) {
      scriviVuoti(celle, voce, uscita);
    }
  }
  uscita << "</g><g id=\"celle\">";
  for (const Voce& voce : voci) {
    if (!voce.segno) {
      scriviCella(celle, voce, uscita);
    }
  }
  uscita << "</g><g id=\"segni\">";
  for (const Voce& voce : voci) {
    if (voce.segno) {
      scriviSegno(celle, voce, uscita);
    }
  }
  uscita << "</g></g></svg>";
}

// The summary as a table, and the cells per level with their bars: the figures of
// the text summary, from the same lines.
void scriviRiepilogoHtml(const Riepilogo& riepilogo, std::ostream& uscita) {
  const RigheRiepilogo righe = righeRiepilogo(riepilogo);
  uscita << "<table id=\"misure\"><tbody>";
  for (const RigheRiepilogo::Misura& misura : righe.misure) {
    uscita << "<tr><th scope=\"row\">";
    scriviHtml(misura.nome, uscita);
    uscita << "</th><td data-voce=\"";
    scriviHtml(misura.nome, uscita);
    uscita << "\">";
    scriviHtml(misura.valore, uscita);
    uscita << "</td></tr>";
  }
  uscita << "</tbody></table>";
  if (righe.gruppi.empty()) {
    return;
  }
  uscita << "<h3>" << titoloLivelli << "</h3><table id=\"livelli\"><tbody>";
  for (const RigheRiepilogo::Gruppo& gruppo : righe.gruppi) {
    uscita << "<tr><th scope=\"row\">" << gruppo.nome << "</th><td data-voce=\"" << gruppo.nome
           << "\">" << gruppo.celle << R"(</td><td class="barra"><span style="width:)"
           << static_cast<double>(gruppo.barra) * 2.5 << "%\"></span></td></tr>";
  }
  uscita << "</tbody></table>";
}

// The words of the input that were no integer, when there were any.
void scriviSaltate(std::uint64_t saltate, std::ostream& uscita) {
  if (saltate > 0) {
    uscita << "<p id=\"saltate\">parole dell'input saltate, non intere: <span data-saltate>"
           << saltate << "</span></p>";
  }
}

// The data the script shows, as JSON, an array a field: the cells held, the cell
// each of `primi` ends at and whether it arrived there, and the picture's bounds:
// the levels it draws, at most `livelli`.
void scriviDati(const Riepilogo& riepilogo, const CellePagina& celle,
                std::span<const tipoelem> primi, std::uint32_t disegnati, std::size_t livelli,
                std::ostream& uscita) {
  // The cell of each label held, for the roads.
  std::unordered_map<tipoelem, std::uint32_t> indici;
  for (std::uint32_t i = 0; i < celle.size(); ++i) {
    indici.emplace(celle.etichetta[i], i);
  }
  uscita << "{\"celle\":{";
  scriviNumeri("etichetta", celle.etichetta, uscita);
  uscita << ',';
  scriviNumeri("livello", celle.livello, uscita);
  uscita << ',';
  scriviNumeri("colonna", celle.colonna, uscita);
  uscita << ',';
  scriviNumeri("arrivo", celle.arrivo, uscita);
  uscita << ',';
  scriviPadri(celle.padre, uscita);
  uscita << ',';
  scriviNumeri("lato", celle.lato, uscita);
  uscita << ',';
  scriviNumeri("sottoalbero", celle.sottoalbero, uscita);
  uscita << ',';
  scriviNumeri("sinistro", celle.sinistro, uscita);
  uscita << "},\"letti\":" << riepilogo.letti << ",\"celleAlbero\":" << riepilogo.celle
         << ",\"livelliDisegnati\":" << disegnati << ",\"livelliMassimi\":" << livelli
         << ",\"celleDisegnate\":" << celleDisegnate << ",\"vociDisegnate\":" << vociDisegnate
         << ",\"strade\":{";
  std::vector<std::uint32_t> dove;
  std::vector<std::uint8_t> nuove;
  for (std::size_t k = 0; k < primi.size(); ++k) {
    dove.push_back(indiceDi(indici, primi[k]));
    nuove.push_back(celle.arrivo[dove.back()] == k + 1 ? 1 : 0);
  }
  scriviNumeri("cella", dove, uscita);
  uscita << ',';
  scriviNumeri("nuova", nuove, uscita);
  uscita << "}}";
}

// The source of the insertion, a line an element, as the script lights them.
void scriviCodice(std::ostream& uscita) {
  for (const std::string_view pezzo : pagina::codice) {
    std::string_view resto = pezzo;
    for (std::size_t fine = resto.find('\n'); fine != std::string_view::npos;
         fine = resto.find('\n')) {
      uscita << "<span class=\"riga\">";
      scriviHtml(resto.substr(0, fine), uscita);
      uscita << "</span>";
      resto.remove_prefix(fine + 1);
    }
    assert(resto.empty() && "the pieces are cut at line ends");
  }
}

// The levels that the picture draws: the top ones whose cells fit `celleDisegnate`
// and whose cells and marks fit `vociDisegnate` side by side, at most `livelli`, at
// least the root's.
std::uint32_t livelliDisegnati(const CellePagina& celle, std::size_t livelli) {
  std::uint32_t disegnati = 0;
  std::size_t contate = 0;
  while (disegnati < celle.livelliPieni && disegnati < livelli) {
    std::size_t prossime = contate;
    std::size_t segni = 0; // the children of the next level's cells, its marks
    for (; prossime < celle.size() && celle.livello[prossime] == disegnati + 1; ++prossime) {
      const std::uint64_t sinistro = celle.sinistro[prossime];
      segni += (sinistro > 0 ? 1U : 0U) + (celle.sottoalbero[prossime] - 1 > sinistro ? 1U : 0U);
    }
    if (disegnati > 0 && (prossime > celleDisegnate || prossime + segni > vociDisegnate)) {
      break;
    }
    contate = prossime;
    ++disegnati;
  }
  return disegnati;
}

// The pieces of a file of the page, with the text of `segnaposti` in place of each
// "<!--NOME-->" line.
template <class Segnaposti>
void scriviPezzi(std::span<const std::string_view> pezzi, Segnaposti segnaposti,
                 std::ostream& uscita) {
  for (std::string_view pezzo : pezzi) {
    for (std::size_t da = pezzo.find("<!--"); da != std::string_view::npos;
         da = pezzo.find("<!--")) {
      const std::size_t a = pezzo.find("-->", da);
      uscita << pezzo.substr(0, da);
      if (!segnaposti(pezzo.substr(da + 4, a - da - 4), uscita)) {
        uscita << pezzo.substr(da, a + 3 - da);
      }
      pezzo.remove_prefix(a + 3);
    }
    uscita << pezzo;
  }
}

// The cells held, each with its level, by levels and each level in order: the top
// levels that fit `celleNelFile`, whose count goes to `pieni`, and below them the
// cells of the roads of `primi`.
std::vector<std::pair<Nodo, std::uint32_t>>
celleTenute(const Dirama& T, std::span<const tipoelem> primi, std::uint32_t& pieni) {
  std::vector<std::pair<Nodo, std::uint32_t>> scelte;
  std::tie(scelte, pieni) = livelliInCima(T, celleNelFile);
  std::unordered_map<Nodo, std::uint32_t> sotto; // once each
  for (const tipoelem valore : primi) {
    cercaConStrada(T, valore, [&](Nodo u, std::uint32_t livello) {
      if (livello > pieni) {
        sotto.emplace(u, livello);
      }
    });
  }
  scelte.insert(scelte.end(), sotto.begin(), sotto.end());
  // In a search tree the order of a level is that of its labels.
  std::sort(scelte.begin(), scelte.end(), [&](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : T.leggiNodo(a.first) < T.leggiNodo(b.first);
  });
  return scelte;
}

// Each held cell's subtree and left subtree: the subtrees not held counted by
// walking them, then each cell's from its children's, deepest first.
void contaSottoalberi(const Dirama& T, const std::unordered_map<Nodo, std::uint32_t>& indici,
                      CellePagina& celle) {
  celle.sottoalbero.assign(celle.size(), 1);
  celle.sinistro.assign(celle.size(), 0);
  for (std::uint32_t i = 0; i < celle.size(); ++i) {
    for (const std::uint8_t lato : {0, 1}) {
      const Nodo figlio =
          lato == 0 ? T.figlioSinistro(celle.nodi[i]) : T.figlioDestro(celle.nodi[i]);
      if (figlio != nullptr && !indici.contains(figlio)) {
        const std::uint64_t n = celleSotto(T, figlio);
        celle.sottoalbero[i] += n;
        celle.sinistro[i] += lato == 0 ? n : 0;
      }
    }
  }
  for (auto i = static_cast<std::uint32_t>(celle.size()) - 1; i > 0; --i) {
    celle.sottoalbero[celle.padre[i]] += celle.sottoalbero[i];
    celle.sinistro[celle.padre[i]] += celle.lato[i] == 0 ? celle.sottoalbero[i] : 0;
  }
}

void scriviTutti(std::span<const std::string_view> pezzi, std::ostream& uscita) {
  for (const std::string_view pezzo : pezzi) {
    uscita << pezzo;
  }
}

} // namespace

CellePagina celleDellaPagina(const Dirama& T, std::span<const tipoelem> primi) {
  CellePagina celle;
  if (T.binalberoVuoto()) {
    return celle;
  }
  std::vector<std::pair<Nodo, std::uint32_t>> scelte = celleTenute(T, primi, celle.livelliPieni);
  std::unordered_map<Nodo, std::uint32_t> indici;
  for (const auto& [u, livello] : scelte) {
    indici.emplace(u, static_cast<std::uint32_t>(celle.size()));
    celle.nodi.push_back(u);
    celle.etichetta.push_back(T.leggiNodo(u));
    celle.livello.push_back(livello);
    const Nodo padre = T.binPadre(u);
    celle.padre.push_back(padre == nullptr ? nessuno : indiceDi(indici, padre));
    celle.lato.push_back(padre != nullptr && T.figlioDestro(padre) == u ? 1 : 0);
  }
  std::vector<std::uint32_t> perColonna(celle.size());
  std::iota(perColonna.begin(), perColonna.end(), 0U);
  std::sort(perColonna.begin(), perColonna.end(), [&](std::uint32_t a, std::uint32_t b) {
    return celle.etichetta[a] < celle.etichetta[b];
  });
  celle.colonna.resize(celle.size());
  for (std::uint32_t c = 0; c < perColonna.size(); ++c) {
    celle.colonna[perColonna[c]] = c;
  }
  contaSottoalberi(T, indici, celle);
  celle.arrivo.assign(celle.size(), 0);
  return celle;
}

void scriviPagina(const Dirama& T, const Riepilogo& riepilogo, std::span<const tipoelem> primi,
                  const ArriviLetti& arrivi, std::uint64_t saltate, std::size_t livelli,
                  std::ostream& uscita) {
  CellePagina celle = celleDellaPagina(T, primi);
  celle.arrivo = arrivi.primi(celle.etichetta);
  const std::uint32_t disegnati = livelliDisegnati(celle, livelli);
  scriviPezzi(
      pagina::html,
      [&](std::string_view nome, std::ostream& os) {
        if (nome == "STILE") {
          scriviTutti(pagina::css, os);
        } else if (nome == "RIEPILOGO") {
          scriviRiepilogoHtml(riepilogo, os);
        } else if (nome == "SALTATE") {
          scriviSaltate(saltate, os);
        } else if (nome == "DISEGNO") {
          scriviDisegno(celle, disegnati, os);
        } else if (nome == "DATI") {
          scriviDati(riepilogo, celle, primi, disegnati, livelli, os);
        } else if (nome == "CODICE") {
          scriviCodice(os);
        } else if (nome == "SCRIPT") {
          scriviTutti(pagina::js, os);
        } else {
          return false;
        }
        return true;
      },
      uscita);
}

} // namespace disegnaalbero

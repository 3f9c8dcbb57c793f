//===- maindisegnaalbero.cpp - The companion run: read integers, draw and measure the tree -===//
//
// Reads standard input as albero does (the same reader, up to -1 or the end of the
// input), builds the same binary search tree, and writes a drawing of it and a
// summary of its shape: the height beside that of a balanced tree shows a chain for
// what it is. It writes nothing before the input ends, so it builds the tree in
// linear time rather than by one descent per value; albero keeps its own road.
//
//   disegnaalbero [--ascii | --dot] [--livelli N]
//
// Bad arguments get a usage line on standard error and status 2; memory, read and
// write failures behave as in albero, with status 1.
//
//===----------------------------------------------------------------------===//

#include "avvisi.h"
#include "costruzionedirama.h"
#include "dirama.h"
#include "disegnodirama.h"
#include "lettoreinteri.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <iostream>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view programma = "disegnaalbero";
constexpr std::string_view nonDisegnato = "l'albero e' incompleto e non viene disegnato";
constexpr std::string_view uso = "uso: disegnaalbero [--ascii | --dot] [--livelli N]\n";
constexpr int statoUso = 2;

// Enough levels to show any small tree whole and the shape of a large one, in at
// most 255 cells and 256 marks of cut subtrees.
constexpr std::size_t livelliPredefiniti = 8;

enum class Forma { riquadri, ascii, dot };

struct Richiesta {
  Forma forma = Forma::riquadri;
  std::size_t livelli = livelliPredefiniti;
};

// A count of levels: digits only, at least 1.
std::optional<std::size_t> livelliDa(std::string_view testo) {
  std::size_t livelli = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), livelli);
  if (errore != std::errc() || fine != testo.data() + testo.size() || livelli == 0) {
    return std::nullopt;
  }
  return livelli;
}

std::optional<Richiesta> interpreta(std::span<char* const> argomenti) {
  Richiesta richiesta;
  bool formaScelta = false;
  for (std::size_t i = 0; i < argomenti.size(); ++i) {
    const std::string_view argomento = argomenti[i];
    if (argomento == "--livelli" && i + 1 < argomenti.size()) {
      const std::optional<std::size_t> livelli = livelliDa(argomenti[++i]);
      if (!livelli) {
        return std::nullopt;
      }
      richiesta.livelli = *livelli;
    } else if ((argomento == "--ascii" || argomento == "--dot") && !formaScelta) {
      richiesta.forma = argomento == "--ascii" ? Forma::ascii : Forma::dot;
      formaScelta = true;
    } else {
      return std::nullopt;
    }
  }
  return richiesta;
}

int esegui(const Richiesta& richiesta) {
  LettoreInteri ingresso(*std::cin.rdbuf());
  std::vector<tipoelem> valori;
  for (tipoelem valore = 0; prossimoDellaLista(ingresso, valore);) {
    valori.push_back(valore);
  }
  if (ingresso.guasto()) {
    avvisi::letturaFallita(programma, ingresso.guasto(), nonDisegnato);
    return EXIT_FAILURE;
  }

  const std::uint64_t letti = valori.size();
  Dirama T;
  costruisciInOrdine(std::move(valori), T);
  const Riepilogo riepilogo = riepiloga(T, letti);
  if (richiesta.forma == Forma::dot) {
    disegnaDot(T, richiesta.livelli, riepilogo, std::cout);
  } else {
    disegnaTesto(T, richiesta.livelli,
                 richiesta.forma == Forma::ascii ? Tratto::ascii : Tratto::riquadri, std::cout);
    std::cout << '\n';
    scriviRiepilogo(riepilogo, std::cout);
  }
  std::cout.flush();
  if (std::cout.fail()) {
    avvisi::scritturaFallita(programma, avvisi::ultimoGuasto());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

// The arguments after the program's name; none when the program was started with
// none at all, not even its name, as execve allows.
std::span<char* const> argomentiDi(int argc, char** argv) {
  const std::span<char* const> tutti(argv, static_cast<std::size_t>(std::max(argc, 0)));
  return tutti.empty() ? tutti : tutti.subspan(1);
}

} // namespace

int main(int argc, char** argv) {
  avvisi::allaMemoriaEsaurita(programma, nonDisegnato);
  const std::optional<Richiesta> richiesta = interpreta(argomentiDi(argc, argv));
  if (!richiesta) {
    avvisi::scrivi(uso);
    return statoUso;
  }
  try {
    // The program uses the streams alone, so they need not keep step with stdio.
    std::ios::sync_with_stdio(false);
    return esegui(*richiesta);
  } catch (const std::bad_alloc&) {
    avvisi::memoriaEsaurita(programma, nonDisegnato);
  } catch (const std::length_error&) {
    // More values than the program can hold: as good as no memory for them.
    avvisi::memoriaEsaurita(programma, nonDisegnato);
  }
  return EXIT_FAILURE;
}

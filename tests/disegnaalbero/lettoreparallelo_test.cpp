//===- lettoreparallelo_test.cpp - The list parsed on a pool, against the reader -===//

#include "disegnaalbero/lettoreparallelo.h"

#include "supporto/campioni.h"
#include "supporto/sorgenti.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using namespace comune;
using namespace disegnaalbero;

// What the parallel reader hands on from `sorgente`, on a pool of `fili` threads.
std::vector<tipoelem> lista(std::streambuf& sorgente, unsigned fili) {
  Fili pool(fili);
  LettoreParallelo lettore(sorgente, pool);
  std::vector<tipoelem> valori;
  lettore.leggiLista([&](std::span<const tipoelem> presi) {
    valori.insert(valori.end(), presi.begin(), presi.end());
  });
  return valori;
}

std::vector<tipoelem> lista(const std::string& testo, unsigned fili) {
  std::stringbuf sorgente(testo);
  return lista(sorgente, fili);
}

// The list as the one-thread reader reads it.
std::vector<tipoelem> listaInOrdine(const std::string& testo) {
  std::stringbuf sorgente(testo);
  LettoreInteri lettore(sorgente);
  std::vector<tipoelem> valori;
  for (tipoelem v = 0; prossimoDellaLista(lettore, v);) {
    valori.push_back(v);
  }
  return valori;
}

constexpr std::size_t blocco = std::size_t{4} << 20U;

// Tokens of every kind glued in any way, none of them the end mark: numbers of
// every length with and without signs and leading zeros, words, fractions, every
// white space, runs of white space.
std::string testoCasuale(std::size_t lunghezza, std::uint32_t seme) {
  const std::array<const char*, 18> pezzi{"-",     "+",  "0",  "00000", "7",        "1234",
                                          "99999", "21", "x",  ".",     " ",        "\n",
                                          "\t",    "\r", "\v", "\f",    "        ", "-2147483648"};
  std::mt19937 caso(seme);
  return sorgenti::testoDiPezzi(pezzi, lunghezza, caso);
}

// Larger than two blocks, so that the blocks take turns, and cut into many pieces:
// tokens fall across blocks and at every kind of cut.
TEST(LettoreParallelo, ReadsWhatTheReaderReadsOnAnyPool) {
  const std::string testo = testoCasuale(3 * blocco + 12345, 7);
  const std::vector<tipoelem> attesi = listaInOrdine(testo);
  ASSERT_GT(attesi.size(), 500'000U);
  for (unsigned fili : {1U, 4U, 15U}) {
    EXPECT_EQ(lista(testo, fili), attesi) << fili << " threads";
  }
}

// The end mark ends the list wherever it falls, a block's end included, and the
// values after it are not handed on.
TEST(LettoreParallelo, EndsTheListAtTheEndMarkWhereverItFalls) {
  const std::string prima = testoCasuale(blocco + 100, 8);
  for (std::size_t dove : {std::size_t{0}, std::size_t{1}, blocco - 3, blocco - 2, blocco - 1,
                           blocco, blocco + 1, prima.size()}) {
    const std::string testo = prima.substr(0, dove) + " -1 5 6 7 " + prima;
    const std::vector<tipoelem> attesi = listaInOrdine(testo);
    EXPECT_EQ(lista(testo, 4), attesi) << "end mark at " << dove;
    EXPECT_EQ(lista(testo, 1), attesi) << "end mark at " << dove;
  }
  EXPECT_EQ(lista("3 4-1 9", 4), (std::vector<tipoelem>{3, 4}));
  EXPECT_EQ(lista("3 -0001 9", 4), (std::vector<tipoelem>{3}));
}

// A token longer than a block: the rest is read a token at a time, by the same
// rules, glued values and the end mark included.
TEST(LettoreParallelo, ReadsATokenLongerThanABlock) {
  std::string lungo = "2";
  while (lungo.size() < blocco + 10) {
    lungo += "-3";
  }
  for (const std::string& testo :
       {"5 " + lungo + " 8 -1 9", "5 1" + std::string(blocco + 10, '0') + " 8 9",
        std::string(blocco - 5, ' ') + lungo + " 8"}) {
    const std::vector<tipoelem> attesi = listaInOrdine(testo);
    EXPECT_EQ(lista(testo, 4), attesi);
  }
}

// From a pipe, what has arrived is taken: blocks of a few bytes, or of one.
TEST(LettoreParallelo, ReadsTextThatComesInPieces) {
  const std::string testo = testoCasuale(200'000, 9) + " -1 4";
  const std::vector<tipoelem> attesi = listaInOrdine(testo);
  for (std::size_t pezzo : {1, 3, 4096, 1 << 20}) {
    sorgenti::SorgenteAPezzi aPezzi(testo, pezzo);
    EXPECT_EQ(lista(aPezzi, 4), attesi) << "pieces of " << pezzo;
  }
}

using sorgenti::Righe;

// Each line's values are handed on before the next line is asked for, and nothing is
// asked once the end mark is handed on.
TEST(LettoreParallelo, AnswersATerminalLineByLine) {
  Righe terminale({"50 30\n", "70 ", "8", "0\n", "-1 9\n", "11\n"});
  Fili pool(4);
  LettoreParallelo lettore(terminale, pool);
  std::vector<std::pair<tipoelem, std::size_t>> consegnati; // each value, and the lines read then
  lettore.leggiLista([&](std::span<const tipoelem> presi) {
    for (const tipoelem v : presi) {
      consegnati.emplace_back(v, terminale.lette());
    }
  });
  EXPECT_EQ(consegnati,
            (std::vector<std::pair<tipoelem, std::size_t>>{{50, 1}, {30, 1}, {70, 2}, {80, 4}}));
  EXPECT_EQ(terminale.lette(), 5U);
  EXPECT_TRUE(lettore.finisceACapo());
  EXPECT_FALSE(lettore.guasto());
}

const std::error_code ingressoUscita(EIO, std::generic_category());

// A stream that fails ends the list with the reason, after the values before it,
// unless the end mark came first: then its failure is never met.
TEST(LettoreParallelo, FailsWithTheStreamOnlyBeforeTheEndMark) {
  const auto fallisce = [] { throw std::system_error(ingressoUscita, "read"); };
  {
    Righe guasto({"5 3\n", "7 1"}, fallisce);
    Fili pool(4);
    LettoreParallelo lettore(guasto, pool);
    std::vector<tipoelem> valori;
    lettore.leggiLista(
        [&](std::span<const tipoelem> p) { valori.insert(valori.end(), p.begin(), p.end()); });
    EXPECT_EQ(valori, (std::vector<tipoelem>{5, 3, 7, 1}));
    EXPECT_EQ(lettore.guasto(), ingressoUscita);
    EXPECT_FALSE(lettore.finisceACapo());
  }
  {
    Righe finito({"5 -1\n"}, fallisce);
    Fili pool(4);
    LettoreParallelo lettore(finito, pool);
    std::vector<tipoelem> valori;
    lettore.leggiLista(
        [&](std::span<const tipoelem> p) { valori.insert(valori.end(), p.begin(), p.end()); });
    EXPECT_EQ(valori, (std::vector<tipoelem>{5}));
    EXPECT_FALSE(lettore.guasto());
    EXPECT_EQ(finito.oltre(), 0);
  }
}

// A block's worth of values at once, then, as the next is taken while the pool parses
// that block, memory running out in the stream buffer (as when it makes the report of a
// failed read).
class MemoriaFinitaDopoUnBlocco final : public std::streambuf {
public:
  explicit MemoriaFinitaDopoUnBlocco(std::string testo) : testo(std::move(testo)) {}

protected:
  std::streamsize showmanyc() override { return 1; }
  int_type underflow() override {
    if (dato) {
      throw std::bad_alloc();
    }
    dato = true;
    setg(testo.data(), testo.data(), testo.data() + testo.size());
    return traits_type::to_int_type(testo.front());
  }

private:
  std::string testo;
  bool dato = false;
};

// The exception leaves the reader only once the pool has stopped parsing into its
// blocks: under AddressSanitizer, a use after free otherwise.
TEST(LettoreParallelo, LetsAnExceptionOutOnlyOnceThePoolHasStopped) {
  std::string testo = campioni::comeTesto(campioni::casuali(600'000, 0, 1 << 30, 6));
  testo.resize(blocco);
  testo.back() = ' ';
  MemoriaFinitaDopoUnBlocco sorgente(testo);
  Fili pool(16);
  std::size_t consegnati = 0;
  {
    LettoreParallelo lettore(sorgente, pool);
    EXPECT_THROW(lettore.leggiLista([&](std::span<const tipoelem> p) { consegnati += p.size(); }),
                 std::bad_alloc);
  }
  EXPECT_EQ(consegnati, 0U);
  EXPECT_GT(pool.aiutantiAvviati(), 0U);
}

// Where the text ends decides whether a terminal's cursor stands at a line's start.
TEST(LettoreParallelo, TellsWhetherTheTextEndsAtALineEnd) {
  for (const auto& [testo, aCapo] : {std::pair<std::string, bool>{"", true},
                                     {"5 3", false},
                                     {"5 3\n", true},
                                     {"5 3\n ", false}}) {
    std::stringbuf sorgente(testo);
    Fili pool(2);
    LettoreParallelo lettore(sorgente, pool);
    lettore.leggiLista([](std::span<const tipoelem> /*presi*/) {});
    EXPECT_EQ(lettore.finisceACapo(), aCapo) << '"' << testo << '"';
  }
}

// Text of less than a block's worth of work is parsed by the caller alone.
TEST(LettoreParallelo, StartsNoThreadForSmallInput) {
  const std::string piccolo = campioni::comeTesto(campioni::casuali(20'000, -1000, 1000, 3));
  const std::string grande = campioni::comeTesto(campioni::casuali(400'000, 0, 1 << 30, 4));
  for (const auto& [testo, avviati] : {std::pair{piccolo, false}, std::pair{grande, true}}) {
    std::stringbuf sorgente(testo);
    Fili pool(4);
    LettoreParallelo lettore(sorgente, pool);
    lettore.leggiLista([](std::span<const tipoelem> /*presi*/) {});
    EXPECT_EQ(pool.aiutantiAvviati() > 0, avviati) << testo.size() << " bytes";
  }
}

} // namespace

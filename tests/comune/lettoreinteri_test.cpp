//===- lettoreinteri_test.cpp - The reader against std::istream -----------===//

#include "comune/lettoreinteri.h"

#include "supporto/sorgenti.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <ios>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using namespace comune;

std::vector<tipoelem> letti(std::streambuf& sorgente) {
  LettoreInteri lettore(sorgente);
  std::vector<tipoelem> valori;
  for (tipoelem v = 0; lettore.leggi(v);) {
    valori.push_back(v);
  }
  return valori;
}

std::vector<tipoelem> letti(const std::string& testo) {
  std::stringbuf sorgente(testo);
  return letti(sorgente);
}

std::vector<tipoelem> estrattiDaIstream(const std::string& testo) {
  std::istringstream in(testo);
  std::vector<tipoelem> valori;
  for (int v = 0; sorgenti::estraiComeIstream(in, v);) {
    valori.push_back(v);
  }
  return valori;
}

struct Caso {
  const char* nome;
  std::string testo;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Letture : public testing::TestWithParam<Caso> {};

TEST_P(Letture, YieldsWhatStreamExtractionYields) {
  EXPECT_EQ(estrattiDaIstream(GetParam().testo), GetParam().valori) << "the table is wrong";
  EXPECT_EQ(letti(GetParam().testo), GetParam().valori);
}

// Long input is taken many characters at a time: each case again, after 0 to 70
// spaces, so that its tokens fall at every place of such a piece and across two.
TEST_P(Letture, YieldTheSameAtEveryPlaceOfALongText) {
  std::string testo;
  std::vector<tipoelem> attesi;
  for (std::size_t spazi = 0; spazi <= 70; ++spazi) {
    testo += std::string(spazi, ' ') + GetParam().testo + "\n";
    attesi.insert(attesi.end(), GetParam().valori.begin(), GetParam().valori.end());
  }
  EXPECT_EQ(letti(testo), attesi);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Letture,
    testing::Values(Caso{"Empty", "", {}}, Caso{"OnlySpace", " \t\n\v\f\r", {}},
                    Caso{"Separators", "1 2\n3\t4\r\n5\v6\f7", {1, 2, 3, 4, 5, 6, 7}},
                    Caso{"Signs", "+4 -4 -0 +0", {4, -4, 0, 0}},
                    Caso{"LeadingZeros", "007 -0012 0000000000000000000042", {7, -12, 42}},
                    Caso{"Limits",
                         "2147483647 -2147483648 2147483648 -2147483649 99999999999999999999999",
                         {2147483647, -2147483647 - 1}},
                    // Runs of digits longer than their last sixteen, which alone are small.
                    Caso{"LongRunsOfDigits",
                         "0000000000000007 10000000000000005 -100000000000000000000003 "
                         "00000000000000000000000000000000004",
                         {7, 4}},
                    Caso{"OverflowSkipsTheRestOfItsToken", "99999999999-1 3", {3}},
                    // The digits are read eight at a time: runs on either side of a word.
                    Caso{"DigitsAroundAWord",
                         "1234567 12345678 123456789 1234567890 -12345678 +123456789x "
                         "0000000012345678 00000000002147483647 12345678901 "
                         "123456789012345678901 4294967296 -2147483649 8x 87654321-1",
                         {1234567, 12345678, 123456789, 1234567890, -12345678, 123456789, 12345678,
                          2147483647, 8, 87654321, -1}},
                    Caso{"Fraction", "12.5 8", {12, 8}}, Caso{"Glued", "5-1", {5, -1}},
                    Caso{"Words", "abc 3 x4 4x 5", {3, 4, 5}},
                    Caso{"LoneSigns", "- + -- +-3 -+3 - 9 +", {9}},
                    Caso{"Hexadecimal", "0x1F 10", {0, 10}},
                    Caso{"NoNewlineAtEnd", "6 -7", {6, -7}},
                    Caso{"HighBytes", "\xc3\xa8 2 \x80\xff", {2}},
                    // 0xFF is the end mark's value as a char: it must not end the input.
                    Caso{"ByteFFInTheMiddle", "1 \xff 2 3\xff 4", {1, 2, 3, 4}},
                    Caso{"NulBytes", std::string("1\0 2", 4), {1, 2}},
                    // The bytes just outside the white space are no white space: a value
                    // glued to one by them is part of its token.
                    Caso{"NextToWhiteSpace",
                         "5\x08"
                         "3 6\x0e"
                         "4 7\x1f"
                         "1 8!2",
                         {5, 6, 7, 8}}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// Values longer than the reader's block, and tokens split across its refills.
TEST(LettoreInteriBlocchi, ValuesAcrossBlockBoundariesAreWhole) {
  std::string testo;
  std::vector<tipoelem> attesi;
  for (tipoelem i = 0; testo.size() < 300'000; ++i) {
    const tipoelem v = (i % 2 == 0 ? 1 : -1) * (i * 7919 % 1'000'003);
    testo += std::to_string(v) + (i % 3 == 0 ? "\n" : " ");
    attesi.push_back(v);
  }
  testo += std::string(70'000, ' ') + "5";
  attesi.push_back(5);
  EXPECT_EQ(letti(testo), attesi);
  for (std::size_t pezzo : {1, 2, 3, 7}) {
    sorgenti::SorgenteAPezzi aPezzi(testo, pezzo);
    EXPECT_EQ(letti(aPezzi), attesi) << "in pieces of " << pezzo;
  }
}

// Texts of a few kinds of token in any order and any glue: numbers of every length
// with and without signs and leading zeros, words, fractions, every white space.
TEST(LettoreInteriBlocchi, RandomTextsYieldWhatStreamExtractionYields) {
  const std::array<const char*, 16> pezzi{"-", "+", "0", "00000", "7",  "1234", "99999", "21",
                                          "x", ".", " ", " ",     "\n", "\t",   "\r",    "\v"};
  std::mt19937 caso(20261222);
  for (int prova = 0; prova < 300; ++prova) {
    const std::size_t lunghezza = caso() % 2000;
    const std::string testo = sorgenti::testoDiPezzi(pezzi, lunghezza, caso);
    ASSERT_EQ(letti(testo), estrattiDaIstream(testo)) << '"' << testo << '"';
  }
}

using sorgenti::Righe;

TEST(LettoreInteriTerminale, TakesEachValueWithoutWaitingForMoreLines) {
  Righe terminale({"50 30\n", "70\n", "-1\n"});
  LettoreInteri lettore(terminale);
  std::vector<tipoelem> valori;
  for (tipoelem v = 0; valori.size() < 4 && lettore.leggi(v);) {
    valori.push_back(v);
  }
  EXPECT_EQ(valori, (std::vector<tipoelem>{50, 30, 70, -1}));
  EXPECT_EQ(terminale.oltre(), 0);
}

TEST(LettoreInteriTerminale, ValueSplitAcrossReadsIsJoined) {
  Righe terminale({"12", "34 -", "1\n"});
  LettoreInteri lettore(terminale);
  tipoelem v = 0;
  ASSERT_TRUE(lettore.leggi(v));
  EXPECT_EQ(v, 1234);
  ASSERT_TRUE(lettore.leggi(v));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(terminale.oltre(), 0);
}

// At a terminal the end is Ctrl-D, and asking again waits for the user: the end,
// once reported, is final.
TEST(LettoreInteriTerminale, TheEndIsAskedForOnce) {
  Righe terminale({"5 3"});
  EXPECT_EQ(letti(terminale), (std::vector<tipoelem>{5, 3}));
  EXPECT_EQ(terminale.oltre(), 1);
}

// Where the text read ends decides whether a terminal's cursor stands at a line's
// start: nothing read yet leaves it there.
TEST(LettoreInteriTerminale, TellsWhetherTheTextEndsAtALineEnd) {
  for (const auto& [testo, aCapo] : {std::pair<std::string, bool>{"", true},
                                     {"5 3", false},
                                     {"5 3\n", true},
                                     {"5 3\n ", false}}) {
    std::stringbuf sorgente(testo);
    LettoreInteri lettore(sorgente);
    for (tipoelem v = 0; lettore.leggi(v);) {
    }
    EXPECT_EQ(lettore.finisceACapo(), aCapo) << '"' << testo << '"';
  }
}

// A stream buffer that throws, as the standard file buffer does on a failed read,
// ends the input with the reason, after the values before it; it is not asked again.
struct Guasto {
  const char* nome;
  std::vector<std::string> righe; // what it gives before it fails
  std::function<void()> guasto;
  std::vector<tipoelem> valori;
  std::error_code motivo;

  friend void PrintTo(const Guasto& g, std::ostream* os) { *os << g.nome; }
};

class Guasti : public testing::TestWithParam<Guasto> {};

TEST_P(Guasti, EndTheInputWithTheReason) {
  Righe terminale(GetParam().righe, GetParam().guasto);
  LettoreInteri lettore(terminale);
  std::vector<tipoelem> valori;
  for (tipoelem v = 0; lettore.leggi(v);) {
    valori.push_back(v);
  }
  EXPECT_EQ(valori, GetParam().valori);
  EXPECT_EQ(lettore.guasto(), GetParam().motivo);
  tipoelem v = 0;
  EXPECT_FALSE(lettore.leggi(v));
  EXPECT_EQ(terminale.oltre(), 1);
}

const std::error_code ingressoUscita(EIO, std::generic_category());

void erroreDiSistema() { throw std::system_error(ingressoUscita, "read"); }
void letturaFallita() { throw LetturaFallita(ingressoUscita); }
void erroreDelFlusso() { throw std::ios_base::failure("read"); }
void altroErrore() { throw std::runtime_error("read"); }

INSTANTIATE_TEST_SUITE_P(
    Letture, Guasti,
    testing::Values(
        Guasto{"AtTheFirstRead", {}, erroreDiSistema, {}, ingressoUscita},
        Guasto{"AfterValues", {"5 3\n", "7 "}, erroreDiSistema, {5, 3, 7}, ingressoUscita},
        Guasto{"InsideAValue", {"5 1", "2"}, erroreDiSistema, {5, 12}, ingressoUscita},
        Guasto{"TheProgramsOwnStream", {"5 "}, letturaFallita, {5}, ingressoUscita},
        Guasto{"StreamFailureWithoutAReason", {"4 "}, erroreDelFlusso, {4}, std::io_errc::stream},
        Guasto{"AnyOtherException", {"4 "}, altroErrore, {4}, std::io_errc::stream},
        Guasto{"NoneAtTheEnd", {"4 "}, {}, {4}, {}}),
    [](const testing::TestParamInfo<Guasto>& dato) { return dato.param.nome; });

} // namespace

//===- lettoreinteri_test.cpp - The reader against std::istream -----------===//

#include "lettoreinteri.h"

#include "sorgenti.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks that LettoreInteri reads the same integers as std::istream extraction does. A small pair
// of overloads drains a reader over a stream buffer until `leggi` returns false, and a table of
// texts compares that result, and the stream's own, with expected values. Further tests pass long
// text through the same overloads, whole and in small pieces. The last ones read from a buffer
// that hands out one string per refill and counts the requests made after its strings run out.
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

// `nome` becomes the test's name suffix, so it must be unique in the table and made of letters,
// digits or underscores. `testo` is a std::string because a row may hold NUL bytes.
struct Caso {
  const char* nome;
  std::string testo;
  std::vector<tipoelem> valori;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Letture : public testing::TestWithParam<Caso> {};

TEST_P(Letture, YieldsWhatStreamExtractionYields) {
  // The stream judges the row first, so a mistaken expectation is told apart from a reader that
  // differs.
  EXPECT_EQ(estrattiDaIstream(GetParam().testo), GetParam().valori) << "the table is wrong";
  EXPECT_EQ(letti(GetParam().testo), GetParam().valori);
}

// In "99999999999-1 3" the overflowing number takes the "-1" glued to it along, leaving 3, while
// "5-1" gives both 5 and -1. The NUL row passes its length, 4, since a plain literal would end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Casi, Letture,
    testing::Values(Caso{"Empty", "", {}}, Caso{"OnlySpace", " \t\n\v\f\r", {}},
                    Caso{"Separators", "1 2\n3\t4\r\n5\v6\f7", {1, 2, 3, 4, 5, 6, 7}},
                    Caso{"Signs", "+4 -4 -0 +0", {4, -4, 0, 0}},
                    Caso{"LeadingZeros", "007 -0012 0000000000000000000042", {7, -12, 42}},
                    Caso{"Limits",
                         "2147483647 -2147483648 2147483648 -2147483649 99999999999999999999999",
                         {2147483647, -2147483647 - 1}},
                    Caso{"OverflowSkipsTheRestOfItsToken", "99999999999-1 3", {3}},
                    Caso{"Fraction", "12.5 8", {12, 8}}, Caso{"Glued", "5-1", {5, -1}},
                    Caso{"Words", "abc 3 x4 4x 5", {3, 4, 5}},
                    Caso{"LoneSigns", "- + -- +-3 -+3 - 9 +", {9}},
                    Caso{"Hexadecimal", "0x1F 10", {0, 10}},
                    Caso{"NoNewlineAtEnd", "6 -7", {6, -7}},
                    Caso{"HighBytes", "\xc3\xa8 2 \x80\xff", {2}},
                    Caso{"NulBytes", std::string("1\0 2", 4), {1, 2}}),
    [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

// Values longer than the reader's block, and tokens split across its refills.
TEST(LettoreInteriBlocchi, ValuesAcrossBlockBoundariesAreWhole) {
  std::string testo;
  std::vector<tipoelem> attesi;
  for (tipoelem i = 0; testo.size() < 300'000; ++i) {
    // Signs alternate and lengths vary: i = 1 gives -7919, i = 127 gives -5710. About 40,000
    // values fill the text, so the product stays near 320 million, within 32 bits.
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

// A terminal: each read returns one typed line; once the lines run out, a real one
// would wait for the user, so asking for more is counted.
class Terminale : public std::streambuf {
public:
  explicit Terminale(std::vector<std::string> righe) : righe(std::move(righe)) {}
  int attese() const { return richiesteOltre; }

protected:
  // The get area points straight into the stored string, so `righe` must not change while reading.
  // Strings must not be empty, because `front()` needs a character.
  int_type underflow() override {
    if (prossima == righe.size()) {
      ++richiesteOltre;
      return traits_type::eof();
    }
    std::string& riga = righe[prossima++];
    setg(riga.data(), riga.data(), riga.data() + riga.size());
    return traits_type::to_int_type(riga.front());
  }

private:
  std::vector<std::string> righe;
  std::size_t prossima = 0;
  int richiesteOltre = 0;
};

TEST(LettoreInteriTerminale, TakesEachValueWithoutWaitingForMoreLines) {
  Terminale terminale({"50 30\n", "70\n", "-1\n"});
  LettoreInteri lettore(terminale);
  std::vector<tipoelem> valori;
  // The size is tested first: a fifth `leggi` would ask for another line and spoil the count.
  for (tipoelem v = 0; valori.size() < 4 && lettore.leggi(v);) {
    valori.push_back(v);
  }
  EXPECT_EQ(valori, (std::vector<tipoelem>{50, 30, 70, -1}));
  EXPECT_EQ(terminale.attese(), 0);
}

TEST(LettoreInteriTerminale, ValueSplitAcrossReadsIsJoined) {
  Terminale terminale({"12", "34 -", "1\n"});
  LettoreInteri lettore(terminale);
  tipoelem v = 0;
  ASSERT_TRUE(lettore.leggi(v));
  EXPECT_EQ(v, 1234);
  ASSERT_TRUE(lettore.leggi(v));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(terminale.attese(), 0);
}

} // namespace

//===- citazione_test.cpp - Words quoted for a message, as a shell takes them back -===//

#include "comune/citazione.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using comune::Citazione;

// One word and its quotation: `parola` holds raw bytes, which need not be valid UTF-8, and
// `citata` the exact text expected, quotes included.
struct Caso {
  const char* nome;
  std::string parola;
  std::string citata;
  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Citazioni : public testing::TestWithParam<Caso> {};

TEST_P(Citazioni, AreOneLineThatAShellReadsBack) {
  EXPECT_EQ(Citazione(GetParam().parola).testo(), GetParam().citata);
}

// `parola` between quotes, as a word with nothing to escape is quoted.
std::string traApici(std::string parola) {
  // Nothing is escaped here, so this suits only words without quotes or controls.
  parola.insert(0, 1, '\'');
  parola += '\'';
  return parola;
}

// Each letter is two bytes in UTF-8, so a cut counted in bytes would keep half as many letters as
// one counted in characters.
const std::string e200 = [] {
  std::string testo;
  for (int i = 0; i < 200; ++i) {
    testo += "\u00e8";
  }
  return testo;
}();

INSTANTIATE_TEST_SUITE_P(
    Parole, Citazioni,
    testing::Values(Caso{"Plain", "valori.txt", "'valori.txt'"}, Caso{"Empty", "", "''"},
                    Caso{"ANumber", "-5", "'-5'"}, Caso{"Spaces", "a b", "'a b'"},
                    Caso{"AQuote", "l'albero", "'l'\\''albero'"},
                    Caso{"AccentedLetters", "perch\u00e9", "'perch\u00e9'"},
                    Caso{"ALineEnd", "--x\nfoo", "$'--x\\nfoo'"},
                    Caso{"AnEscapeSequence", "--\x1b[31mrosso", "$'--\\e[31mrosso'"},
                    Caso{"OtherControls", std::string("\0\a\x7f", 3), "$'\\x00\\a\\x7f'"},
                    Caso{"QuoteAndBackslashWhenEscaped", "'\\\t", "$'\\'\\\\\\t'"},
                    Caso{"AC1Control", "a\u0085b", "$'a\\u0085b'"},
                    Caso{"NotUtf8", "a\xe8z", "$'a\\xe8z'"},
                    Caso{"ACutCharacter", "\xc3", "$'\\xc3'"},
                    Caso{"AnOverlongForm", "\xc0\xaf", "$'\\xc0\\xaf'"},
                    Caso{"ASurrogate", "\xed\xa0\x80", "$'\\xed\\xa0\\x80'"},
                    Caso{"FourBytes", "\U0001F333", "'\U0001F333'"},
                    Caso{"CutAtACharacter", e200,
                         traApici(e200.substr(0, 2 * Citazione::caratteriMassimi)) + "..."},
                    Caso{"JustFits", std::string(Citazione::caratteriMassimi, 'x'),
                         traApici(std::string(Citazione::caratteriMassimi, 'x'))}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// The longest quotation still fits: every character a C1 control.
TEST(Citazione, HoldsTheLongestQuotation) {
  std::string controlli;
  // One control more than is kept, so that the cut and its "..." count too. Each kept one takes
  // six characters, which makes 2 + 6 * caratteriMassimi + 4 in all.
  for (std::size_t i = 0; i <= Citazione::caratteriMassimi; ++i) {
    controlli += "\u009b";
  }
  std::string attesa = "$'";
  for (std::size_t i = 0; i < Citazione::caratteriMassimi; ++i) {
    attesa += "\\u009b";
  }
  EXPECT_EQ(Citazione(controlli).testo(), attesa + "'...");
}

} // namespace

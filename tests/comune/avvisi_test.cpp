//===- avvisi_test.cpp - The programs' messages, exactly ------------------===//

#include "comune/avvisi.h"

#include "supporto/sorgenti.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ios>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace comune;

// One message to check. `scrivi` is a callable, not a text, so that the message function runs
// inside the test, after the capture has begun; `atteso` is all that standard error must hold,
// line end included.
struct Caso {
  const char* nome;
  std::function<void()> scrivi;
  std::string atteso;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Messaggi : public testing::TestWithParam<Caso> {};

TEST_P(Messaggi, AreWrittenWholeOnOneLine) {
  // Reading the capture below also ends it. The comparison is exact, so an extra line or a missing
  // line end fails.
  testing::internal::CaptureStderr();
  GetParam().scrivi();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().atteso);
}

// A reason the host has no words for.
class SenzaParole final : public std::error_category {
public:
  const char* name() const noexcept override { return "senza parole"; }
  // The case with code 232 expects "errore 232", so these words must not reach the message.
  std::string message(int /*codice*/) const override { return "non detto"; }
};
// An error_code keeps a pointer to its category, and categories compare by address, so this object
// has to outlive the codes made from it.
const SenzaParole senzaParole;

const std::error_code cartella(EISDIR, std::generic_category());
const std::error_code discoPieno(ENOSPC, std::generic_category());

// An empty error_code means no reason and must leave out the parentheses. In the last case
// "albero: memoria esaurita, " takes 26 characters and the line end 1, so 1024 - 27 = 997 of the
// 5000 letters remain in a line of 1024.
INSTANTIATE_TEST_SUITE_P(
    Avvisi, Messaggi,
    testing::Values(
        Caso{"Memory", [] { avvisi::memoriaEsaurita("albero", "niente visite"); },
             "albero: memoria esaurita, niente visite\n"},
        Caso{"ReadWithTheSystemsReason",
             [] { avvisi::letturaFallita("albero", cartella, "niente visite"); },
             "albero: impossibile leggere l'input standard (Is a directory), niente visite\n"},
        // The streams' own code says only that a stream failed: no reason to give.
        Caso{"ReadWithoutAReason",
             [] { avvisi::letturaFallita("albero", std::io_errc::stream, "niente visite"); },
             "albero: impossibile leggere l'input standard, niente visite\n"},
        Caso{"WriteWithTheSystemsReason", [] { avvisi::scritturaFallita("albero", discoPieno); },
             "albero: impossibile scrivere sull'output standard (No space left on device)\n"},
        Caso{"WriteWithTheReasonsNumber",
             [] { avvisi::scritturaFallita("albero", std::error_code(232, senzaParole)); },
             "albero: impossibile scrivere sull'output standard (errore 232)\n"},
        Caso{"WriteWithoutAReason", [] { avvisi::scritturaFallita("albero", {}); },
             "albero: impossibile scrivere sull'output standard\n"},
        // Too long for the line: cut, but still one line with its end.
        Caso{"TooLongIsCutAndStillEndsTheLine",
             [] { avvisi::memoriaEsaurita("albero", std::string(5000, 'x')); },
             "albero: memoria esaurita, " + std::string(1024 - 27, 'x') + "\n"}),
    [](const testing::TestParamInfo<Caso>& dato) { return dato.param.nome; });

// The words skipped, each said as it was typed: what of it was read, what was not.
struct Parole {
  const char* nome;
  // `prefisso` counts the characters at the front of a word that were read as values: in
  // {"1-2+007x", 7} the first seven gave 1, -2 and 7, and only 'x' was skipped.
  std::vector<sorgenti::Saltata> parole;
  std::string dette;
  friend void PrintTo(const Parole& p, std::ostream* os) { *os << p.nome; }
};

class ParoleSaltate : public testing::TestWithParam<Parole> {};

TEST_P(ParoleSaltate, AreSaidOneALineThenHowManyMore) {
  Saltate saltate;
  for (const sorgenti::Saltata& s : GetParam().parole) {
    // The pointers mark the word's start, the end of what was read and the word's end: for "3o"
    // with `prefisso` 1 the second points at 'o'. They point into the parameter's own strings,
    // which outlive the report.
    const char* const parola = s.parola.data();
    saltate.aggiungi({}, parola, parola + s.prefisso, parola + s.parola.size(), s.fuoriIntervallo);
  }
  testing::internal::CaptureStderr();
  avvisi::paroleSaltate("disegnaalbero", saltate);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().dette);
}

// `quante` times "x" skipped: the first ten said, then how many more.
Parole ripetute(const char* nome, std::size_t quante, const std::string& dopo) {
  std::string dette;
  // Only the first `registrabili` words get a line, so `quante` must not be smaller, or the
  // expected text would hold too many.
  for (std::size_t i = 0; i < Saltate::registrabili; ++i) {
    dette += "disegnaalbero: 'x' saltato: non e' un intero\n";
  }
  return {nome, std::vector<sorgenti::Saltata>(quante, {"x"}), dette + dopo};
}

// One word beyond those listed has a singular wording, two a number. In ValuesLongerThanKept the
// 200 zeros outrun the characters kept, so the message names no values and says only that some
// were read.
INSTANTIATE_TEST_SUITE_P(
    Avvisi, ParoleSaltate,
    testing::Values(
        Parole{"None", {}, ""},
        Parole{"NotAnInteger", {{"abc"}}, "disegnaalbero: 'abc' saltato: non e' un intero\n"},
        Parole{"OutOfRange",
               {{"99999999999", 0, true}},
               "disegnaalbero: '99999999999' saltato: fuori dall'intervallo a 32 bit\n"},
        Parole{"AfterAValue", {{"3o", 1}}, "disegnaalbero: '3o': letto 3, saltato 'o'\n"},
        Parole{"AfterValues",
               {{"1-2+007x", 7}},
               "disegnaalbero: '1-2+007x': letti 1, -2 e 7, saltato 'x'\n"},
        Parole{"OutOfRangeAfterAValue",
               {{"3-99999999999", 1, true}},
               "disegnaalbero: '3-99999999999': letto 3, saltato '-99999999999', fuori "
               "dall'intervallo a 32 bit\n"},
        Parole{"Escaped", {{"\x1b[31m"}}, "disegnaalbero: $'\\e[31m' saltato: non e' un intero\n"},
        Parole{"ValuesLongerThanKept",
               {{std::string(200, '0') + "x", 200}},
               "disegnaalbero: '" + std::string(Citazione::caratteriMassimi, '0') +
                   "'...: letti dei valori, saltato cio' che segue\n"},
        ripetute("OneMore", Saltate::registrabili + 1,
                 "disegnaalbero: e un'altra parola saltata\n"),
        ripetute("MoreThanOne", Saltate::registrabili + 2,
                 "disegnaalbero: e altre 2 parole saltate\n")),
    [](const testing::TestParamInfo<Parole>& dato) { return dato.param.nome; });

} // namespace

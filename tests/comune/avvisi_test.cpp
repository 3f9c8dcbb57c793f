//===- avvisi_test.cpp - The programs' messages, exactly ------------------===//

#include "comune/avvisi.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ios>
#include <ostream>
#include <string>
#include <system_error>

namespace {

using namespace comune;

// Runs each message function of avvisi with standard error captured and compares the whole text,
// newline included, with the expected string. Each case pairs a deferred call with its exact
// output, so a change of one character in the wording, or in the system's reason, fails the test.
struct Caso {
  const char* nome;
  // Kept as a callable because the message must be written inside the test body, after the capture
  // has begun, not while the parameters are built.
  std::function<void()> scrivi;
  std::string atteso;

  friend void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
};

class Messaggi : public testing::TestWithParam<Caso> {};

TEST_P(Messaggi, AreWrittenWholeOnOneLine) {
  // The capture works on the file descriptor, so text that bypasses std::cerr is caught too;
  // GetCapturedStderr ends it.
  testing::internal::CaptureStderr();
  GetParam().scrivi();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().atteso);
}

const std::error_code cartella(EISDIR, std::generic_category());
const std::error_code discoPieno(ENOSPC, std::generic_category());

// In the last case the prefix takes 26 bytes and the newline 1, so 1024 - 27 = 997 of the 5000 x's
// remain and the line totals 1024 bytes.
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
        Caso{"WriteWithoutAReason", [] { avvisi::scritturaFallita("albero", {}); },
             "albero: impossibile scrivere sull'output standard\n"},
        // Too long for the line: cut, but still one line with its end.
        Caso{"TooLongIsCutAndStillEndsTheLine",
             [] { avvisi::memoriaEsaurita("albero", std::string(5000, 'x')); },
             "albero: memoria esaurita, " + std::string(1024 - 27, 'x') + "\n"}),
    [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

} // namespace

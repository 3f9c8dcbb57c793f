//===- piattaforma_test.cpp - The host seam, where a test can stand in for the host -===//

#include "piattaforma/piattaforma.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The terminal's columns with standard output on descriptor `uscita`.
std::size_t colonneCon(int uscita) {
  // Text still buffered by stdio would otherwise be written to `uscita` once the descriptor is
  // replaced.
  std::fflush(stdout);
  const int salvata = dup(STDOUT_FILENO);
  dup2(uscita, STDOUT_FILENO);
  const std::size_t colonne = piattaforma::colonneTerminale();
  dup2(salvata, STDOUT_FILENO);
  close(salvata);
  return colonne;
}

TEST(ColonneTerminale, AreThoseOfTheTerminalThatOutputGoesTo) {
  // O_NOCTTY keeps the new terminal from becoming the test process's controlling one. `grantpt`
  // and `unlockpt` must come before the other side is opened.
  const int principale = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(principale, 0);
  ASSERT_EQ(grantpt(principale), 0);
  ASSERT_EQ(unlockpt(principale), 0);
  const int terminale = open(ptsname(principale), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminale, 0);
  winsize finestra{};
  finestra.ws_row = 24;
  finestra.ws_col = 57;
  ASSERT_EQ(ioctl(terminale, TIOCSWINSZ, &finestra), 0);
  EXPECT_EQ(colonneCon(terminale), 57U);
  close(terminale);
  close(principale);
}

TEST(ColonneTerminale, AreNoneForAPipe) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  // A pipe has no window size to ask for, so the answer must be zero rather than a guessed width.
  EXPECT_EQ(colonneCon(tubo[1]), 0U);
  close(tubo[0]);
  close(tubo[1]);
}

} // namespace

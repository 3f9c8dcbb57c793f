//===- terminale.h - A program run as a user at a terminal runs it ---------===//
//
// `Interattivo` starts a program, through ALBERO_ESEGUI_CON when it is set, with
// its standard input a pipe or a pseudo-terminal, types into it and reads what it
// writes, as it comes.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_TERMINALE_H
#define ALBERO_TESTS_TERMINALE_H

#include "supporto/programma.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace programma {

// A program as a child process, for what a user at a terminal sees while typing.
// Its standard input is a pipe, or the other side of a pseudo-terminal in canonical
// mode, as at a shell, where Ctrl-D sends the line typed so far and, on an empty
// line, the end of the input. Its standard output and standard error are one pipe,
// as both go to one screen.
class Interattivo {
public:
  enum class Ingresso { tubo, terminale };

  // With `nonBloccanti`, the program's pipes are non-blocking, as a parent that
  // shares them may leave them: a read finds them momentarily empty, a write full.
  Interattivo(const char* eseguibile, Ingresso tipo, bool nonBloccanti = false) {
    const std::string comando = "exec " + comandoNativo(eseguibile);
    int uscita[2];
    int tubo[2] = {-1, -1};
    if (pipe(uscita) != 0 || !apriIngresso(tipo, tubo)) {
      return;
    }
    if (nonBloccanti && (fcntl(uscita[1], F_SETFL, O_NONBLOCK) != 0 ||
                         (tubo[0] >= 0 && fcntl(tubo[0], F_SETFL, O_NONBLOCK) != 0))) {
      return;
    }
    pid = fork();
    if (pid == 0) {
      if (tipo == Ingresso::terminale) {
        setsid(); // the terminal becomes the child's own, as a shell's is
        tubo[0] = open(ptsname(scrittura), O_RDWR);
      }
      dup2(tubo[0], STDIN_FILENO);
      dup2(uscita[1], STDOUT_FILENO);
      dup2(uscita[1], STDERR_FILENO);
      close(scrittura);
      close(uscita[0]);
      execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (tubo[0] >= 0) {
      close(tubo[0]);
    }
    close(uscita[1]);
    lettura = uscita[0];
  }
  Interattivo(const Interattivo&) = delete;
  Interattivo& operator=(const Interattivo&) = delete;
  ~Interattivo() {
    close(scrittura);
    close(lettura);
    if (pid > 0) {
      waitpid(pid, nullptr, 0);
    }
  }

  static constexpr char fineIngresso = '\x04'; // Ctrl-D

  bool avviato() const { return pid > 0; }
  void digita(const std::string& testo) {
    ASSERT_EQ(write(scrittura, testo.data(), testo.size()), static_cast<ssize_t>(testo.size()));
  }
  // What the program writes until `fine` has appeared, or until a deadline.
  std::string attendi(const std::string& fine) {
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ricevuto.find(fine) == std::string::npos &&
           std::chrono::steady_clock::now() < scadenza) {
      pollfd attesa{lettura, POLLIN, 0};
      if (poll(&attesa, 1, 100) > 0) {
        char blocco[4096];
        const ssize_t n = read(lettura, blocco, sizeof blocco);
        if (n <= 0) {
          break;
        }
        ricevuto.append(blocco, static_cast<std::size_t>(n));
      }
    }
    return ricevuto;
  }
  // Whether the program ends within the deadline while its input stays open.
  bool terminaDaSolo() {
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < scadenza) {
      int stato = 0;
      if (waitpid(pid, &stato, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
      }
      usleep(10'000);
    }
    return false;
  }

private:
  // Opens the side that the test writes to; a pipe's other side goes to `tubo`.
  bool apriIngresso(Ingresso tipo, int (&tubo)[2]) {
    if (tipo == Ingresso::tubo) {
      if (pipe(tubo) != 0) {
        return false;
      }
      scrittura = tubo[1];
      return true;
    }
    scrittura = posix_openpt(O_RDWR | O_NOCTTY);
    return scrittura >= 0 && grantpt(scrittura) == 0 && unlockpt(scrittura) == 0;
  }

  pid_t pid = -1;
  int scrittura = -1;
  int lettura = -1;
  std::string ricevuto;
};

} // namespace programma

#endif // ALBERO_TESTS_TERMINALE_H

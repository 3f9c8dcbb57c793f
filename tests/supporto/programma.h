//===- programma.h - Running the real binary from a test ------------------===//
//
// A fixture that runs the program through the shell in a directory of its own,
// with the exact texts it must write, in the line-end form of the program under
// test.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_PROGRAMMA_H
#define ALBERO_TESTS_PROGRAMMA_H

#include "supporto/testi.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace programma {

namespace fs = std::filesystem;

// The program under test: the native binary, run through the command in
// ALBERO_ESEGUI_CON when it is set (valgrind, say); or, when ALBERO_EXE_WINDOWS names a
// Windows build, that build under Wine. A Windows console in text mode writes "\r\n"
// for each line end, and its interpreter has a pause of its own, which prints its
// message after the visits.
struct Bersaglio {
  std::string comando;
  std::string aCapo;
  bool windows = false;
};

// Whether the native binaries run through ALBERO_ESEGUI_CON: valgrind's memcheck, in
// its leg of the tests (ctest -L valgrind). Each leg runs every test of a program; a
// test that a leg cannot take skips itself there, saying why.
inline bool sottoValgrind() { return std::getenv("ALBERO_ESEGUI_CON") != nullptr; }

// The command that runs the native binary `eseguibile` with `argomenti`, through
// ALBERO_ESEGUI_CON when it is set.
inline std::string comandoNativo(const std::string& eseguibile, const std::string& argomenti = "") {
  const char* involucro = std::getenv("ALBERO_ESEGUI_CON");
  return std::string(involucro != nullptr ? involucro : "") + " '" + eseguibile + "' " + argomenti;
}

inline const Bersaglio& bersaglio() {
  static const Bersaglio scelto = [] {
    if (const char* exe = std::getenv("ALBERO_EXE_WINDOWS")) {
      // Wine's own diagnostics would be taken for the program's; a fixed layout keeps
      // Wine's fixed mappings free (see cmake/mingw-w64.cmake).
      return Bersaglio{"setarch x86_64 -R env WINEDEBUG=-all wine '" + std::string(exe) + "'",
                       "\r\n", true};
    }
    return Bersaglio{comandoNativo(ALBERO_ESEGUIBILE), "\n", false};
  }();
  return scelto;
}

// `testo` with each line end in the form the program under test writes.
inline std::string righe(const std::string& testo) {
  std::string risultato;
  for (char c : testo) {
    risultato += c == '\n' ? bersaglio().aCapo : std::string(1, c);
  }
  return risultato;
}

inline const std::string intestazione = righe("\t\t\t**************************\n"
                                              "\t\t\t***** ALBERO BINARIO *****\n"
                                              "\t\t\t**************************\n\n"
                                              "\t\t\tINSERIMENTO ORDINATO\n\n"
                                              "Inserire degli interi ( -1 per terminare) :\n");

inline std::string atteso(const std::string& preordine, const std::string& postordine) {
  return intestazione + righe("\nALBERO IN PRE VISITA: " + preordine +
                              "\nALBERO IN POSTVISITA: " + postordine + "\n");
}

// Whether `uscita` is what a run of albero that ends well writes: `attesa`, then
// nothing but, on Windows, its interpreter's pause.
inline testing::AssertionResult finitaBene(const std::string& uscita, const std::string& attesa) {
  if (!bersaglio().windows) {
    return stessoTesto(uscita, attesa);
  }
  testing::AssertionResult prima = stessoTesto(uscita.substr(0, attesa.size()), attesa);
  if (prima && !uscita.substr(attesa.size()).starts_with("Press any key")) {
    return testing::AssertionFailure() << "no pause after the visits: " << uscita;
  }
  return prima;
}

// The six lines that begin disegnaalbero's summary, the whole of it for an empty
// tree.
inline std::string righeRiepilogo(std::uint64_t letti, std::uint64_t distinti,
                                  std::uint64_t altezza, std::uint64_t foglie,
                                  const std::string& media, std::uint64_t bilanciata,
                                  const std::string& aCapo = "\n") {
  return "valori letti: " + std::to_string(letti) + aCapo +
         "valori distinti: " + std::to_string(distinti) + aCapo +
         "altezza (livelli): " + std::to_string(altezza) + aCapo +
         "foglie: " + std::to_string(foglie) + aCapo + "profondita' media (livelli): " + media +
         aCapo + "altezza di un albero bilanciato: " + std::to_string(bilanciata) + aCapo;
}

// The same after the drawing, from its blank line on.
inline std::string riepilogo(std::uint64_t letti, std::uint64_t distinti, std::uint64_t altezza,
                             std::uint64_t foglie, const std::string& media,
                             std::uint64_t bilanciata) {
  return "\n" + righeRiepilogo(letti, distinti, altezza, foglie, media, bilanciata);
}

// The lines of the summary that follow for a tree with cells: each property as
// "si'" or "no", then a line a level with its cells and a bar of `pieno`, forty of
// them for the largest level and at least one for any.
struct Forma {
  std::int32_t minimo;
  std::int32_t massimo;
  std::uint64_t menoProfonda;
  std::uint64_t piuProfonda;
  bool bilanciato;
  bool completo;
  bool perfetto;
  bool stretto;
  std::vector<std::uint64_t> perLivello;
};

inline std::string forma(const Forma& f, const std::string& pieno = "\u2588",
                         const std::string& aCapo = "\n") {
  const auto si = [](bool vero) { return std::string(vero ? "si'" : "no"); };
  std::string testo = "valore minimo: " + std::to_string(f.minimo) + aCapo +
                      "valore massimo: " + std::to_string(f.massimo) + aCapo +
                      "foglia meno profonda (livello): " + std::to_string(f.menoProfonda) + aCapo +
                      "foglia piu' profonda (livello): " + std::to_string(f.piuProfonda) + aCapo +
                      "bilanciato: " + si(f.bilanciato) + aCapo + "completo: " + si(f.completo) +
                      aCapo + "perfetto: " + si(f.perfetto) + aCapo + "stretto: " + si(f.stretto) +
                      aCapo + "celle per livello:" + aCapo;
  // Levels in groups of a power of two, the fewest that keep to 32 lines.
  std::size_t ampiezza = 1;
  while ((f.perLivello.size() + ampiezza - 1) / ampiezza > 32) {
    ampiezza *= 2;
  }
  std::vector<std::pair<std::string, std::uint64_t>> gruppi;
  for (std::size_t primo = 0; primo < f.perLivello.size(); primo += ampiezza) {
    const std::size_t ultimo = std::min(primo + ampiezza, f.perLivello.size());
    std::uint64_t celle = 0;
    for (std::size_t l = primo; l < ultimo; ++l) {
      celle += f.perLivello[l];
    }
    gruppi.emplace_back(ultimo == primo + 1
                            ? "livello " + std::to_string(ultimo)
                            : "livelli " + std::to_string(primo + 1) + '-' + std::to_string(ultimo),
                        celle);
  }
  std::uint64_t largo = 0;
  std::size_t nomeLargo = 0;
  for (const auto& [nome, celle] : gruppi) {
    largo = std::max(largo, celle);
    nomeLargo = std::max(nomeLargo, nome.size());
  }
  const std::size_t cifreLarghe = std::to_string(largo).size();
  for (const auto& [nome, celle] : gruppi) {
    const std::string numero = std::to_string(celle);
    testo += "  " + nome + ':' + std::string(nomeLargo - nome.size() + 1, ' ') +
             std::string(cifreLarghe - numero.size(), ' ') + numero + ' ';
    for (std::uint64_t b = 0; b * largo < celle * 40; ++b) {
      testo += pieno;
    }
    testo += aCapo;
  }
  return testo;
}

inline std::string leggiFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void scriviFile(const fs::path& file, const std::string& testo) {
  std::ofstream(file, std::ios::binary) << testo;
}

struct Esito {
  int stato = -1; // the exit status, or -1 when a signal ended the program
  std::string uscita;
  std::string errori;
};

// What the shell does first for a run whose allocations fail as the variables after
// it say (supporto/guasti.cpp).
inline const std::string conGuasti = "LD_PRELOAD='" ALBERO_GUASTI "' ";

// What the shell does first for a run on a small stack: 64 KiB, of which a large
// environment takes 32 KiB, or 20 KiB, enough for small inputs.
inline const std::string pilaPiccola =
    "ulimit -s 64 && ALBERO_AMBIENTE_GRANDE=" + std::string(std::size_t{32} << 10U, 'x');
inline const std::string pilaMinima = "ulimit -s 20 &&";
// The small stacks a small input runs on. The sanitizers' own runtime takes more
// than 20 KiB of the stack at an allocation in a Debug build, so there only the
// 64 KiB one.
#ifdef ALBERO_SANITIZE
inline const std::vector<std::string> pileStrette{pilaPiccola};
#else
inline const std::vector<std::string> pileStrette{pilaPiccola, pilaMinima};
#endif

// How to run a program, beyond its input: the command (albero unless said), what the
// shell does first ("ulimit -s 64 &&", or variables for its environment), where its
// standard input comes from and where its standard output goes ("uscita" is read
// back).
struct Opzioni {
  std::string comando = bersaglio().comando;
  std::string prima{};
  std::string daDove = "< ingresso";
  std::string uscita = "uscita";
};

// Runs the real binary through the shell in a directory of its own, with a search
// path that holds no "pause" unless a test puts one there.
class Programma : public testing::Test {
protected:
  void SetUp() override {
    std::string modello = (fs::temp_directory_path() / "albero-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(modello.data()), nullptr);
    cartella = modello;
    fs::create_directory(cartella / "vuota");
    percorso = (cartella / "vuota").string();
  }
  void TearDown() override { fs::remove_all(cartella); }

  Esito esegui(const std::string& ingresso, const Opzioni& opzioni = {}) {
    scriviFile(cartella / "ingresso", ingresso);
    // Wine needs the caller's search path; a Windows program does not look in it.
    const std::string ambiente = bersaglio().windows ? "" : "PATH='" + percorso + "'";
    const std::string comando = "cd '" + cartella.string() + "' && " + opzioni.prima + " " +
                                ambiente + " exec " + opzioni.comando + " " + opzioni.daDove +
                                " > " + opzioni.uscita + " 2> errori";
    const int stato = std::system(("sh -c \"" + comando + "\"").c_str());
    Esito esito;
    esito.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    if (opzioni.uscita == "uscita") {
      esito.uscita = leggiFile(cartella / "uscita");
    }
    esito.errori = leggiFile(cartella / "errori");
    return esito;
  }

  // Runs the program as `opzioni` say once for each allocation that it makes on
  // `ingresso`, the k-th and all later allocations failing in the k-th run, through
  // the library that ALBERO_GUASTI names; an empty list if the count cannot be had.
  std::vector<Esito> conOgniGuasto(const std::string& ingresso, Opzioni opzioni) {
    const std::string prima = opzioni.prima + " " + conGuasti;
    opzioni.prima = prima + "ALBERO_CONTEGGIO=conteggio";
    esegui(ingresso, opzioni);
    const std::string conteggio = leggiFile(cartella / "conteggio");
    if (conteggio.empty()) {
      return {};
    }
    std::vector<Esito> esiti;
    const unsigned long allocazioni = std::stoul(conteggio);
    for (unsigned long k = 1; k <= allocazioni; ++k) {
      opzioni.prima = prima + "ALBERO_GUASTO_DA=" + std::to_string(k);
      esiti.push_back(esegui(ingresso, opzioni));
    }
    return esiti;
  }

  fs::path cartella;
  std::string percorso;
};

} // namespace programma

#endif // ALBERO_TESTS_PROGRAMMA_H

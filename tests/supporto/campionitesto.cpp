//===- campionitesto.cpp - The tests' values, as text, for tests in other languages -===//
//
// Writes on standard output the values of campioni.h, as the programs read them, so
// that the browser's tests make their inputs from the one generator:
//
//   campionitesto casuali QUANTI DA A SEME
//   campionitesto crescenti QUANTI
//
//===----------------------------------------------------------------------===//

#include "supporto/campioni.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  const std::span<char*> argomenti(argv, static_cast<std::size_t>(argc));
  const auto numero = [&](std::size_t i) { return std::stoll(argomenti[i]); };
  if (argc == 6 && std::string_view(argomenti[1]) == "casuali") {
    std::cout << campioni::comeTesto(campioni::casuali(
        static_cast<std::size_t>(numero(2)), static_cast<std::int32_t>(numero(3)),
        static_cast<std::int32_t>(numero(4)), static_cast<std::uint64_t>(numero(5))));
  } else if (argc == 3 && std::string_view(argomenti[1]) == "crescenti") {
    std::cout << campioni::comeTesto(campioni::crescenti(static_cast<std::size_t>(numero(2))));
  } else {
    std::cerr << "uso: campionitesto casuali QUANTI DA A SEME | crescenti QUANTI\n";
    return 2;
  }
  return 0;
}

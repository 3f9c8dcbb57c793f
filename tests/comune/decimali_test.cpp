//===- decimali_test.cpp - Decimal widths and the visits' label writer ------===//

#include "comune/decimali.h"

#include "supporto/testi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace {

using namespace comune;

// Every width, at both ends: the widths the drawings lay out must be those written.
TEST(Decimali, WidthsAreThoseOfTheDecimalText) {
  for (std::uint64_t potenza = 1, cifre = 1; cifre <= 20; ++cifre) {
    EXPECT_EQ(cifreDecimali(potenza), cifre) << potenza;
    if (cifre < 20) {
      EXPECT_EQ(cifreDecimali(potenza * 10 - 1), cifre) << potenza * 10 - 1;
      potenza *= 10;
    }
  }
  EXPECT_EQ(cifreDecimali(0), 1U);
  EXPECT_EQ(cifreDecimali(std::numeric_limits<std::uint64_t>::max()), 20U);
}

constexpr tipoelem massima = std::numeric_limits<tipoelem>::max();
constexpr tipoelem minima = std::numeric_limits<tipoelem>::min();
// Every width, with its sign or without, and both ends of the range.
constexpr std::array<tipoelem, 21> etichette{
    0,       7,      -7,        10,         -10,       99,         100,
    -100,    9999,   -12345,    999999,     1000000,   -9999999,   99999999,
    massima, minima, 100000000, -100000000, 999999999, 1000000000, -1};

std::string comeTesto(std::span<const tipoelem> scelte) {
  std::string testo;
  for (const tipoelem etichetta : scelte) {
    testo += std::to_string(etichetta) + ' ';
  }
  return testo;
}

// Nothing past `spazioPerEtichetta` is touched, however wide the stores that place
// the digits.
TEST(Decimali, LabelsAreWrittenAsTheirWidthsCountThem) {
  for (const tipoelem etichetta : etichette) {
    std::array<char, spazioPerEtichetta + 8> testo{};
    testo.fill('#');
    char* fine = scriviEtichetta(testo.data(), etichetta);
    EXPECT_EQ(std::string(testo.data(), static_cast<std::size_t>(fine - testo.data())),
              std::to_string(etichetta) + ' ');
    EXPECT_EQ(std::string(testo.begin() + spazioPerEtichetta, testo.end()), std::string(8, '#'))
        << etichetta;
    EXPECT_EQ(colonneEtichetta(etichetta), std::to_string(etichetta).size()) << etichetta;
  }
}

// Runs of every length from every place of the table: four labels at a time and
// the rest one by one, each as it is written alone, and nothing touched past the
// last label's `spazioPerEtichetta` bytes.
TEST(Decimali, RunsOfLabelsAreWrittenAsEachAlone) {
  for (std::size_t da = 0; da < etichette.size(); ++da) {
    for (std::size_t quante = 0; da + quante <= etichette.size(); ++quante) {
      const auto scelte = std::span(etichette).subspan(da, quante);
      std::array<char, etichette.size() * spazioPerEtichetta + 8> testo{};
      testo.fill('#');
      char* const fine = scriviEtichette(testo.data(), scelte);
      const std::string atteso = comeTesto(scelte);
      ASSERT_TRUE(stessoTesto(std::string(testo.data(), fine), atteso)) << da << " " << quante;
      const std::size_t ultima =
          quante == 0 ? 0 : atteso.size() - std::to_string(scelte.back()).size() - 1;
      const std::size_t toccati = quante == 0 ? 0 : ultima + spazioPerEtichetta;
      EXPECT_EQ(std::string(testo.begin() + static_cast<std::ptrdiff_t>(toccati), testo.end()),
                std::string(testo.size() - toccati, '#'))
          << da << " " << quante;
    }
  }
}

// Labels spread over the whole range, every digit at every place, alone and in
// runs: the digits are found by multiplications that must divide exactly for every
// value.
TEST(Decimali, EveryLabelIsWrittenAsStdToStringWritesIt) {
  constexpr std::size_t perSerie = 7;
  std::array<tipoelem, perSerie> serie{};
  std::array<char, perSerie * spazioPerEtichetta> testo{};
  for (std::uint64_t i = 0; i < 2'000'000; ++i) {
    const auto etichetta = static_cast<tipoelem>(static_cast<std::uint32_t>(i * 2654435761U + i));
    char* fine = scriviEtichetta(testo.data(), etichetta);
    ASSERT_EQ(std::string(testo.data(), fine), std::to_string(etichetta) + ' ');
    serie[i % perSerie] = etichetta;
    if (i % perSerie == perSerie - 1) {
      fine = scriviEtichette(testo.data(), serie);
      ASSERT_TRUE(stessoTesto(std::string(testo.data(), fine), comeTesto(serie))) << i;
    }
  }
}

} // namespace

//===- proprieta.h - What any run's visit lists must satisfy --------------===//
//
// Checks of a run's output as properties of binary search trees, without building
// a tree: the pre-order list holds each accepted value once, and the post-order
// list is the one that the pre-order list of a search tree determines.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_TESTS_PROPRIETA_H
#define ALBERO_TESTS_PROPRIETA_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace proprieta {

// Whether `preordine` holds each value of `accettati` exactly once, and nothing else.
inline bool stessiValoriUnaVolta(std::vector<std::int32_t> accettati,
                                 std::vector<std::int32_t> preordine) {
  std::sort(accettati.begin(), accettati.end());
  accettati.erase(std::unique(accettati.begin(), accettati.end()), accettati.end());
  std::sort(preordine.begin(), preordine.end());
  return accettati == preordine;
}

// The post-order list of the search tree whose pre-order list is `preordine`, or an
// empty list with `valido` false when no search tree with distinct labels has that
// pre-order list. A pre-order list splits at its first value: the values after it
// up to the first larger one are its left subtree, the rest its right subtree; the
// post-order list is the left part's, the right part's, then the first value. The
// splits are followed with an explicit stack, so any depth is fine.
inline std::vector<std::int32_t> postordineDaPreordine(const std::vector<std::int32_t>& preordine,
                                                       bool& valido) {
  const std::size_t n = preordine.size();
  // primoMaggiore[i]: the first index after i with a larger value, or n.
  std::vector<std::size_t> primoMaggiore(n, n);
  std::vector<std::size_t> inAttesa;
  for (std::size_t i = 0; i < n; ++i) {
    while (!inAttesa.empty() && preordine[inAttesa.back()] < preordine[i]) {
      primoMaggiore[inAttesa.back()] = i;
      inAttesa.pop_back();
    }
    inAttesa.push_back(i);
  }

  // A part [inizio, fine) of the list, whose values must lie strictly between
  // `sotto` and `sopra`, and how far its split has been followed.
  struct Parte {
    std::size_t inizio;
    std::size_t fine;
    std::int64_t sotto;
    std::int64_t sopra;
    int fatto;
  };
  std::vector<std::int32_t> postordine;
  postordine.reserve(n);
  std::vector<Parte> parti{{0, n, INT64_MIN, INT64_MAX, 0}};
  valido = true;
  while (!parti.empty()) {
    const Parte p = parti.back();
    if (p.inizio == p.fine) {
      parti.pop_back();
      continue;
    }
    const std::int32_t radice = preordine[p.inizio];
    const std::size_t destra = std::min(primoMaggiore[p.inizio], p.fine);
    if (p.fatto == 0) {
      if (radice <= p.sotto || radice >= p.sopra) {
        valido = false;
        return {};
      }
      parti.back().fatto = 1;
      parti.push_back({p.inizio + 1, destra, p.sotto, radice, 0});
    } else if (p.fatto == 1) {
      parti.back().fatto = 2;
      parti.push_back({destra, p.fine, radice, p.sopra, 0});
    } else {
      postordine.push_back(radice);
      parti.pop_back();
    }
  }
  return postordine;
}

} // namespace proprieta

#endif // ALBERO_TESTS_PROPRIETA_H

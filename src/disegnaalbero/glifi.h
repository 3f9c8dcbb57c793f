//===- glifi.h - The characters the text drawings are made of --------------===//
//
// Both text drawings and the summary's bars take their characters from one table
// for each style: box-drawing characters, or plain ASCII for consoles without
// them. The drawings' layout counts the columns each one takes from here too.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_DISEGNAALBERO_GLIFI_H
#define ALBERO_DISEGNAALBERO_GLIFI_H

#include <cstddef>
#include <string_view>

namespace disegnaalbero {

// The style of a text drawing.
enum class Tratto { riquadri, ascii };

// Every glyph but `tagliato` takes one column, whatever its bytes.
struct Glifi {
  std::string_view tagliato;   // before the count of a subtree that is not drawn
  std::size_t colonneTagliato; // the columns `tagliato` takes
  // The sideways drawing, four columns each.
  std::string_view ramo;   // before a child with siblings after it
  std::string_view ultimo; // before the last child
  std::string_view sotto;  // below a child with siblings after it
  std::string_view vuoto;  // below the last child
  // The top-down drawing's connectors.
  std::string_view angoloSinistro;
  std::string_view orizzontale;
  std::string_view entrambi; // below a parent with two children
  std::string_view soloSinistro;
  std::string_view soloDestro;
  std::string_view angoloDestro;
  // A unit of a summary's bar.
  std::string_view pieno;
};

inline constexpr Glifi riquadri{"\u2026",
                                1,
                                "\u251c\u2500\u2500 ",
                                "\u2514\u2500\u2500 ",
                                "\u2502   ",
                                "    ",
                                "\u250c",
                                "\u2500",
                                "\u2534",
                                "\u2518",
                                "\u2514",
                                "\u2510",
                                "\u2588"};
inline constexpr Glifi ascii{"...", 3,   "|-- ", "`-- ", "|   ", "    ", "+",
                             "-",   "+", "+",    "+",    "+",    "#"};

inline const Glifi& glifi(Tratto tratto) { return tratto == Tratto::ascii ? ascii : riquadri; }

} // namespace disegnaalbero

#endif // ALBERO_DISEGNAALBERO_GLIFI_H

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
  std::string text;
  std::optional<Color> color;  // from <color=...>; none: the label's own colour
  float size = 0.0f;           // from <size=...>; 0: the label's font size
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The mark-up labels understand:
//   <color=red> <color=#rrggbb> <color=#rrggbbaa> <color=#rgb> ... </color>
//   <size=40> ... </size>   <b> ... </b>   <i> ... </i>
// Tags nest; each kind closes its own innermost opening. Anything that is not a well-formed tag
// of these kinds (an unknown tag, a bad value, a closing tag with nothing open, a '<' without '>')
// is shown as the text it is. A tag left open runs to the end of the text.
class RichText {
 public:
  static std::vector<TextRun> parse(std::string_view text);
  // The text with the tags taken out.
  static std::string plainText(std::string_view text);
  // A colour name (red, white, ...; the usual web names) or a hex value with '#'.
  static std::optional<Color> parseColor(std::string_view value);
};

}  // namespace engine

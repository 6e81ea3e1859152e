#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"

namespace engine {

class FontLibrary;

// Where every piece of a text goes, in pixels from the top left of the text block.
struct TextPiece {
  std::string text;
  int x = 0, y = 0;
  int pixelSize = 0;
  int style = 0;                // FontLibrary::Style bits
  std::optional<Color> color;   // none: drawn in the label's colour
};

struct TextLayoutResult {
  std::vector<TextPiece> pieces;
  int width = 0;       // the block: the wrap width when wrapping, else the widest line
  int height = 0;
  int contentWidth = 0;
  int lineCount = 0;
  int pixelSize = 0;   // the base size used (after best fit)
  bool brokeWords = false;  // a word was wider than the wrap width and had to be split
};

// Lines of rich text: word wrap at spaces, hard breaks at '\n', each line aligned in the block.
// Sizes from <size=N> are canvas units, turned to pixels by unitScale like the base size.
class TextLayout {
 public:
  enum class Align { Left, Center, Right };
  struct Request {
    const std::vector<TextRun>* runs = nullptr;
    int pixelSize = 40;      // base size in pixels
    float unitScale = 1.0f;  // pixels per canvas unit, for <size=...>
    int style = 0;           // base FontLibrary::Style bits
    int wrapWidth = 0;       // pixels; 0 does not wrap
    float lineSpacing = 1.0f;
    Align align = Align::Left;
  };

  static TextLayoutResult layout(FontLibrary& fonts, const Request& request);
  // The largest base size in [minPixelSize, maxPixelSize] whose layout fits the box: no word split,
  // no line wider than boxWidth (0: any width), no taller than boxHeight. The minimum when none does.
  static TextLayoutResult fit(FontLibrary& fonts, Request request, int boxWidth, int boxHeight, int minPixelSize,
                              int maxPixelSize);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextLayout.h"

namespace engine {

class FontLibrary;

// Everything that decides how a label's text looks in pixels.
struct TextKey {
  std::string text;
  int fontSize = 40;        // canvas units
  int style = 0;            // FontLibrary::Style bits
  int align = 0;            // TextLayout::Align
  bool richText = true;
  int wrapWidth = 0;        // pixels; 0 does not wrap
  int boxWidth = 0;         // pixels, the label's width: a text wider shrinks; 0 has no limit
  int boxHeight = 0;        // pixels, for best fit
  bool bestFit = false;
  int bestMin = 10, bestMax = 40;  // canvas units
  int lineSpacingMilli = 1000;
  int pixelScaleMilli = 1000;      // pixels per canvas unit x 1000
  int fontVersion = 0;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& k) const;
};

// Text drawn into pixels once and shared: a label asks again only when something in its key
// changed, and a text shown by several labels is drawn once. Blocks nobody holds are let go after
// a while.
class TextCache {
 public:
  explicit TextCache(FontLibrary& fonts) : fonts_(fonts), glyphs_(fonts) {
    shapes_.reserve(32);
    warming_.reserve(64);
  }

  std::shared_ptr<const TextBlock> get(const TextKey& key);
  // A text made only of number glyphs (see GlyphAtlas) in one plain line, laid out as get() lays
  // it out and drawn into block's own pixels, which are kept when they have room: a counter or a
  // damage number that changes every few frames draws without shaping or allocating. Its pixels
  // are the block's top left width x height. False, and block left as it was, for any other
  // text (get() draws it).
  bool drawNumber(const TextKey& key, TextBlock& block);
  // How many times text has been drawn into pixels since start.
  std::int64_t rasterizations() const { return rasterizations_; }
  std::size_t size() const { return entries_.size(); }
  // Lets go of blocks that no label holds and that were not asked for in the last frames.
  void collect(std::int64_t frame, std::int64_t keepFrames = 120);
  // Makes ahead the glyphs of one more number length for a label that shows numbers; called once
  // a frame.
  void prepareNumbers();
  void clear() { entries_.clear(); }

  // Lays the key's text out without drawing it (for sizes and tests).
  TextLayoutResult layout(const TextKey& key);

 private:
  struct Entry {
    std::shared_ptr<const TextBlock> block;
    std::int64_t lastUsed = 0;
  };
  // The layout of a number at one size, as TextLayout would give it.
  struct NumberLine {
    int pixelSize = 0, textWidth = 0, width = 0, height = 0, x = 0;
    bool brokeWords = false;
  };
  bool layNumber(const TextKey& key, std::string_view text, int pixelSize, NumberLine& out);
  bool fitNumber(const TextKey& key, std::string_view text, int boxWidth, int boxHeight, int minPixels, int maxPixels,
                 NumberLine& out);
  // Where a number's text goes for its key: the size chosen, or false for the full layout.
  bool layNumberOf(const TextKey& key, std::string_view text, NumberLine& out);

  // A label showing numbers gets the glyphs of the sizes its numbers a digit shorter and two or
  // three digits longer will take made ahead, one length a frame (see prepareNumbers), so that a
  // purse passing 9,999 does not open fonts.
  struct Shape {
    TextKey key;
    int shortest = 0, longest = 0;  // lengths made ahead or drawn
  };
  struct Warming {
    TextKey key;
    int length = 0;
  };
  void warmNumbers(const TextKey& key);
  std::vector<Shape> shapes_;
  std::vector<Warming> warming_;

  FontLibrary& fonts_;
  GlyphAtlas glyphs_;
  std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
  std::int64_t rasterizations_ = 0;
  std::int64_t frame_ = 0;
};

}  // namespace engine

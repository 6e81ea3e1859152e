#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;

// The glyphs of numbers (digits and the few signs around them) drawn once per font size and
// style, so that a text made only of them, a counter or a damage number that changes every few
// frames, is measured and drawn without shaping or rasterising it again and without allocating.
// Measured and drawn as SDL_ttf lays out and blends one line in white: the same size, the same
// pixels (glyphs at whole pixels, their coverage merged into the alpha of a white block).
class GlyphAtlas {
 public:
  static constexpr std::string_view kAlphabet = "0123456789.,:%+-x/";

  explicit GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Made only of the alphabet's characters, and not empty.
  static bool covers(std::string_view text);

  struct Size {
    int w = 0, h = 0;
  };
  // The size TTF_SizeUTF8 gives for text (covered) at this pixel size and style; false when the
  // font has no such glyphs, or for slanted text. The first use of a size reads its glyphs' metrics.
  bool measure(int pixelSize, int style, std::string_view text, Size& out);
  // Draws text as TTF_RenderUTF8_Blended would in white, its block's top left at (x, y) of dst
  // (32-bit ARGB, already cleared), clipped to dst's clip rectangle. The first use of a glyph at a size draws it.
  bool draw(int pixelSize, int style, std::string_view text, SDL_Surface* dst, int x, int y);

  // Opens the size and draws the digits and the glyphs of also (of the alphabet), so that a later
  // number of them at that size needs nothing.
  void prepare(int pixelSize, int style, std::string_view also = {});
  // Font sizes and styles whose glyphs are held.
  std::size_t faces() const { return faces_.size(); }

 private:
  static constexpr std::size_t kGlyphs = kAlphabet.size();
  struct Glyph {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Coverage of the glyph's box (maxx - minx by maxy - miny), made on first draw.
    std::vector<Uint8> coverage;
    bool drawn = false;
  };
  struct Face {
    int pixelSize = 0, style = 0, fontVersion = -1;
    int ascent = 0, height = 0;
    bool ok = false;
    std::array<Glyph, kGlyphs> glyphs;
    std::array<std::array<signed char, kGlyphs>, kGlyphs> kerning{};
  };
  static int indexOf(char c);
  Face* face(int pixelSize, int style);
  bool drawGlyph(Face& face, std::size_t index);
  // Where each glyph of text goes: the line's extent and the start offset SDL_ttf uses.
  struct Line {
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
  };
  Line lineOf(const Face& face, std::string_view text) const;

  FontLibrary& fonts_;
  std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace engine

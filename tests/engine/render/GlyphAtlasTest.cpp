/*
 * Checks that number text put together by the glyph atlas matches SDL_ttf's own rendering bit for
 * bit, and that text outside the atlas's alphabet is refused. The first tests hold the atlas
 * directly against TTF_RenderUTF8_Blended. The last one goes a level up and holds
 * TextCache::drawNumber against the block that TextCache::get gives for the same key. The
 * comparing helpers return a description of the first difference, or an empty string when there is
 * none, so a failed assertion prints what went wrong.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextCache.h"

using namespace engine;

namespace {

struct GlyphAtlasVsTtf : ::testing::Test {
  FontLibrary fonts;
  // Built from fonts, so it has to stay declared after it: members are constructed in order of
  // declaration.
  GlyphAtlas atlas{fonts};

  // A skip here also keeps the test body from running, so the tests can use the fonts without
  // asking again.
  void SetUp() override {
    if (!fonts.available()) GTEST_SKIP() << "no font at " << FontLibrary::systemFontPath();
  }

  // The atlas's line beside SDL_ttf's, pixel for pixel; "" when equal.
  std::string compare(int size, int style, const std::string& text) {
    TTF_Font* font = fonts.font(size, style);
    SDL_Surface* ttf = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!ttf) return "SDL_ttf drew nothing";
    int tw = 0, th = 0;
    TTF_SizeUTF8(font, text.c_str(), &tw, &th);
    GlyphAtlas::Size size2;
    std::string problem;
    // From here on a failure is only noted in problem, and the later steps are passed over once it
    // is set. Returning early instead would leak the surfaces.
    if (!atlas.measure(size, style, text, size2)) problem = "not measured";
    else if (size2.w != tw || size2.h != th || ttf->w != tw || ttf->h != th)
      problem = "size " + std::to_string(size2.w) + "x" + std::to_string(size2.h) + " against " + std::to_string(tw) + "x" +
                std::to_string(th);
    if (problem.empty()) {
      // A frame of other pixels around the block shows a draw that spills.
      SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, tw + 4, th + 4, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(mine, nullptr, 0x12345678);
      SDL_Rect inside{2, 2, tw, th};
      SDL_FillRect(mine, &inside, 0);
      if (!atlas.draw(size, style, text, mine, 2, 2)) problem = "not drawn";
      for (int y = 0; problem.empty() && y < th + 4; ++y)
        for (int x = 0; problem.empty() && x < tw + 4; ++x) {
          // The pitch counts bytes, so it is divided by 4 to index 32-bit pixels. Whole words are
          // compared: the colour has to match even where alpha is zero.
          const Uint32 got = static_cast<const Uint32*>(mine->pixels)[y * mine->pitch / 4 + x];
          const bool in = x >= 2 && y >= 2 && x < tw + 2 && y < th + 2;
          // The text starts at (2, 2) in mine, so mine's pixel (5, 3) is held against ttf's (3,
          // 1). A reported coordinate of -1 or -2 lies in the frame left of or above the block.
          const Uint32 want = in ? static_cast<const Uint32*>(ttf->pixels)[(y - 2) * ttf->pitch / 4 + x - 2] : 0x12345678;
          if (got != want) problem = "pixel " + std::to_string(x - 2) + "," + std::to_string(y - 2) + " differs";
        }
      SDL_FreeSurface(mine);
    }
    SDL_FreeSurface(ttf);
    return problem;
  }
};

}  // namespace

// Every pair of the alphabet's characters (kerning, overlapping boxes) and the numbers the battle
// shows, at the sizes labels use, plain and bold.
TEST_F(GlyphAtlasVsTtf, NumbersLookAsSdlTtfDrawsThem) {
  const std::string alphabet(GlyphAtlas::kAlphabet);
  std::vector<std::string> texts = {"0", "1", "16432", "1,234,567", "65%", "+12", "-7", "x2", "3/4", "12:05", "0.25", "111",
                                    "9999999", "1.5x", "100%"};
  for (char a : alphabet)
    for (char b : alphabet) texts.push_back(std::string{a, b});
  int compared = 0;
  for (int size : {11, 24, 37, 48, 64})
    for (int style : {0, int(FontLibrary::Bold)})
      for (const auto& text : texts) {
        // Pairs run at two sizes only, to bound the work. The rule goes by length, so "-7" and
        // "x2" from the list are limited too.
        if (text.size() == 2 && size != 24 && size != 48) continue;
        ASSERT_EQ(compare(size, style, text), "") << "\"" << text << "\" at " << size << " px, style " << style;
        ++compared;
      }
  // Guards against an alphabet that has shrunk. The listed texts alone give 13 x 5 x 2 + 2 x 2 x 2
  // = 138 comparisons and each pair adds 4, so passing takes at least 15 characters (138 + 225 x 4
  // = 1038).
  EXPECT_GT(compared, 1000);
}

TEST_F(GlyphAtlasVsTtf, OnlyTheAlphabetIsCovered) {
  for (const char* text : {"", "12a", "1 2", "<b>1</b>", "1\n2", "\xc3\xa9"}) EXPECT_FALSE(GlyphAtlas::covers(text)) << text;
  EXPECT_TRUE(GlyphAtlas::covers("+1,234.5%"));
  GlyphAtlas::Size size;
  // measure refuses uncovered text by itself, without covers being asked first.
  EXPECT_FALSE(atlas.measure(24, 0, "12a", size));
  // Slanted glyphs reach into their neighbours' boxes further than their own metrics say.
  EXPECT_FALSE(atlas.measure(24, FontLibrary::Italic, "12", size));
  EXPECT_TRUE(atlas.measure(24, FontLibrary::Bold, "12", size));
}

namespace {
// Sizes are compared first because the pixel loop walks both surfaces with full's width and
// height.
std::string sameBlocks(const TextBlock& fast, const TextBlock& full) {
  if (fast.width != full.width || fast.height != full.height || fast.pixelSize != full.pixelSize)
    return "block " + std::to_string(fast.width) + "x" + std::to_string(fast.height) + " at " +
           std::to_string(fast.pixelSize) + " px against " + std::to_string(full.width) + "x" +
           std::to_string(full.height) + " at " + std::to_string(full.pixelSize);
  // Only the plain pixels are compared below, so a full layout that also has tinted ones could not
  // be judged by them.
  if (full.tinted.surface()) return "the full layout has coloured pieces";
  const SDL_Surface* a = fast.plain.surface();
  const SDL_Surface* b = full.plain.surface();
  if (!a || !b) return a == b ? "" : "pixels missing";
  for (int y = 0; y < full.height; ++y)
    for (int x = 0; x < full.width; ++x) {
      const Uint32 p = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x];
      const Uint32 q = static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x];
      if (p != q) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
    }
  return "";
}
}  // namespace

// A label's number drawn into its own pixels is the block the full layout draws: best fit, a text
// shrunk to its box, alignment, wrapping width, and a block redrawn in place over a longer number.
TEST_F(GlyphAtlasVsTtf, NumbersDrawnInPlaceMatchTheFullLayout) {
  TextCache cache(fonts);
  // Shared by all cases on purpose: "9" is drawn where "1234567" and "16432" were, and "942" then
  // needs more room again. A fresh block per case would not show leftover pixels.
  TextBlock own;
  struct Case {
    const char* text;
    int fontSize, style, align, wrap, boxWidth, boxHeight;
    bool bestFit;
  };
  const Case cases[] = {
      {"1234567", 48, FontLibrary::Bold, 1, 0, 107, 40, true},
      {"16432", 48, FontLibrary::Bold, 1, 0, 107, 40, true},
      {"9", 48, 0, 0, 0, 107, 40, true},
      {"942", 64, 0, 1, 260, 260, 0, false},
      {"65%", 44, 0, 2, 100, 100, 0, false},
      {"123456789012", 40, 0, 1, 120, 120, 0, false},  // shrunk to its box's width
      {"+1,250", 30, FontLibrary::Bold, 0, 0, 0, 0, false},
      {"7", 54, 0, 1, 75, 75, 0, false},
  };
  for (int scaleMilli : {500, 1000})
    for (const Case& c : cases) {
      TextKey key;
      key.text = c.text;
      key.fontSize = c.fontSize;
      key.style = c.style;
      key.align = c.align;
      key.wrapWidth = c.wrap;
      key.boxWidth = c.boxWidth;
      key.boxHeight = c.boxHeight;
      key.bestFit = c.bestFit;
      key.bestMin = 10;
      key.bestMax = c.fontSize;
      key.pixelScaleMilli = scaleMilli;
      key.fontVersion = fonts.fontVersion();
      // Both paths get the same key, so a difference can come only from how they lay out and draw.
      ASSERT_TRUE(cache.drawNumber(key, own)) << c.text;
      auto full = cache.get(key);
      ASSERT_TRUE(full);
      EXPECT_EQ(sameBlocks(own, *full), "") << c.text << " at scale " << scaleMilli;
    }
  TextKey words;
  words.text = "12 34";
  EXPECT_FALSE(cache.drawNumber(words, own)) << "two words are left to the full layout";
  words.text = "<b>12</b>";
  EXPECT_FALSE(cache.drawNumber(words, own));
}

/*
 * Checks how label text is laid out, shrunk to its box and kept between frames. The fixture joins
 * an engine with a canvas to a software renderer, and frame() steps the engine before drawing, so
 * what a test changed is drawn in the same call. Some tests read sizes back from labels after a
 * frame; others skip the labels and hand a TextKey straight to the render system's text layout.
 * Sizes come from the system font, so the checks compare measurements instead of expecting fixed
 * widths.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/TextCache.h"

using namespace engine;

namespace {

// Draws frames on a software renderer over a 540 x 960 surface.
struct UiLabels : ::testing::Test {
  // Members are initialised in this order, and later ones build on earlier ones: scene on eng,
  // canvas on scene, renderer on surface.
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    // Probed apart, so the first frame below is the first time the system meets the font.
    FontLibrary probe;
    // Without a font there is nothing to measure, so the test is skipped and not failed. TearDown
    // still runs after a skip.
    if (!probe.available()) GTEST_SKIP() << "no font at " << FontLibrary::systemFontPath();
  }
  void TearDown() override {
    // The registry drops the renderer while its pointer is still valid, and the renderer goes
    // before the surface it draws on.
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void frame() {
    eng.step(uitest::kFrame);
    rs.render(renderer, 540, 960);
  }
  Label& label(const std::string& name, std::string text, float x, float y, float w, float h) {
    return uitest::box(canvas, name, x, y, w, h).addComponent<Label>(std::move(text));
  }
};

}  // namespace

TEST_F(UiLabels, TextIsDrawnIntoPixelsOnlyWhenItsShapeChanges) {
  Label& a = label("a", "Silver <color=yellow>1,234</color>", 540, 1500, 600, 100);
  Label& b = label("b", "same words", 540, 1300, 600, 100);
  Label& c = label("c", "same words", 540, 1100, 600, 100);
  frame();
  const auto start = rs.text().rasterizations();
  EXPECT_EQ(start, 2) << "two different texts; the shared one is drawn once";

  struct Step {
    const char* what;
    std::function<void()> change;
    int newRasters;
  };
  // The changes pile up from step to step. The font size step touches only b, so c still uses the
  // picture they shared; the narrower box then changes where c may wrap and costs one more. The
  // last step costs nothing because the first text's picture is still kept.
  const Step steps[] = {
      {"nothing changed", [] {}, 0},
      {"colour and fade", [&] { a.setColor({1, 0, 0, 0.5f}); }, 0},
      {"scaled up (a pop tween)", [&] { a.object().transform().localScale = {1.3f, 1.3f, 1}; }, 0},
      {"moved", [&] { a.object().getComponent<RectTransform>()->setAnchoredPosition({500, 1400}); }, 0},
      {"same text set again", [&] { a.setText("Silver <color=yellow>1,234</color>"); }, 0},
      {"new text", [&] { a.setText("Silver <color=yellow>1,235</color>"); }, 1},
      {"font size", [&] { b.setFontSize(50); }, 1},
      {"narrower box", [&] { c.object().getComponent<RectTransform>()->setSizeDelta({300, 100}); }, 1},
      {"back to a text seen before", [&] { a.setText("Silver <color=yellow>1,234</color>"); }, 0},
  };
  auto before = rs.text().rasterizations();
  for (const auto& s : steps) {
    s.change();
    // Over five frames, text drawn anew each frame would count 5 where a single redraw counts 1.
    for (int i = 0; i < 5; ++i) frame();
    auto now = rs.text().rasterizations();
    EXPECT_EQ(now - before, s.newRasters) << s.what;
    before = now;
  }
  EXPECT_EQ(rs.lastFrame().textRasterizations, 0);
}

TEST_F(UiLabels, LongTextWrapsAndBestFitShrinksItIntoTheBox) {
  const std::string text = "The quick brown fox jumps over the lazy dog and keeps on running far away";
  TextKey key;
  key.text = text;
  key.fontSize = 40;
  key.wrapWidth = 300;
  TextLayoutResult wrapped = rs.text().layout(key);
  EXPECT_GT(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.contentWidth, 300);
  EXPECT_FALSE(wrapped.brokeWords);

  // Width 0 turns wrapping off, so only the line breaks in the text count: "one", "two", an empty
  // line and "four".
  key.text = "one\ntwo\n\nfour";
  key.wrapWidth = 0;
  EXPECT_EQ(rs.text().layout(key).lineCount, 4) << "hard breaks, an empty line kept";

  Label& fit = label("fit", text, 540, 960, 400, 120);
  fit.setBestFit(true);
  fit.setBestFitRange(10, 60);
  Label& roomy = label("roomy", "Hi", 540, 600, 400, 120);
  roomy.setBestFit(true);
  roomy.setBestFitRange(10, 60);
  frame();
  EXPECT_LT(fit.usedFontSize(), 60.0f);
  EXPECT_GE(fit.usedFontSize(), 10.0f);
  EXPECT_LE(fit.textSize().y, 120.0f + 0.5f) << "fits the box";
  EXPECT_NEAR(roomy.usedFontSize(), 60.0f, 0.5f) << "short text takes the largest size";

  // The best size is the largest that fits: one point larger does not.
  TextKey bigger;
  bigger.text = text;
  // The used size is rounded to a whole number and raised by one. The surface has half as many
  // pixels as the canvas has units, so the 400 x 120 box is 200 x 60 pixels and the scale is 500
  // thousandths.
  bigger.fontSize = static_cast<int>(fit.usedFontSize() + 0.5f) + 1;
  bigger.wrapWidth = static_cast<int>(400 * 0.5f + 0.5f);
  bigger.pixelScaleMilli = 500;
  TextLayoutResult over = rs.text().layout(bigger);
  EXPECT_TRUE(over.height > 60 || over.brokeWords) << "size " << bigger.fontSize << " would not fit";
}

TEST_F(UiLabels, AlignmentPlacesTheLinesInTheBox) {
  TextKey key;
  key.text = "wide line here\nx";
  key.fontSize = 40;
  key.wrapWidth = 600;
  auto piecesX = [&](int align) {
    key.align = align;
    TextLayoutResult r = rs.text().layout(key);
    return r.pieces.back().x;  // the lone "x"
  };
  int left = piecesX(0), centre = piecesX(1), right = piecesX(2);
  EXPECT_EQ(left, 0);
  // Centred, the "x" starts at (600 - its width) / 2, a little under 300; right-aligned, it starts
  // at 600 minus its width. The bounds leave room for fonts of different widths.
  EXPECT_GT(centre, 250);
  EXPECT_LT(centre, 300);
  EXPECT_GT(right, 550);
  EXPECT_LT(right, 600);
}

TEST_F(UiLabels, NoWordIsSplitAndNoLineRunsPastTheBoxWhileShrinkingCanHelp) {
  struct Case {
    const char* what;
    const char* text;
    bool wrap;
    bool bestFit;
    int bestMin, bestMax;
    float widthShare;  // the box's width as a share of the text's natural width at fontSize 56
    int boxHeight;
    bool shrinks;
  };
  const Case cases[] = {
      {"a button's one word, wrapping", "CHALLENGE", true, false, 0, 0, 0.8f, 80, true},
      {"a button's one word that fits", "BACK", true, false, 0, 0, 1.2f, 80, false},
      {"nine digits in a pill, best fit", "123456789", false, true, 28, 56, 0.75f, 84, true},
      {"eleven digits in the same pill", "12345678901", false, true, 20, 56, 0.6f, 84, true},
      {"a line that does not wrap, no best fit", "FULL BOOST NOW", false, false, 0, 0, 0.7f, 50, true},
      {"best fit with a long word among short ones", "Go Congratulation! now", true, true, 10, 56, 0.5f, 400, true},
      {"a short text keeps its size", "OK", false, true, 10, 56, 2.0f, 84, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextKey natural;
    natural.text = c.text;
    natural.fontSize = 56;
    const int naturalWidth = rs.text().layout(natural).contentWidth;
    ASSERT_GT(naturalWidth, 0);
    TextKey key = natural;
    // The box is a share of the width just measured, so a case shrinks or fits whichever font the
    // system has. At 0.8, a word 300 pixels wide gets a box of 240.
    key.boxWidth = static_cast<int>(naturalWidth * c.widthShare);
    key.wrapWidth = c.wrap ? key.boxWidth : 0;
    key.bestFit = c.bestFit;
    key.bestMin = c.bestMin;
    key.bestMax = c.bestMax;
    key.boxHeight = c.bestFit ? c.boxHeight : 0;
    TextLayoutResult r = rs.text().layout(key);
    EXPECT_FALSE(r.brokeWords);
    EXPECT_LE(r.contentWidth, key.boxWidth);
    if (c.bestFit) {
      EXPECT_LE(r.height, c.boxHeight);
    }
    if (c.shrinks) {
      EXPECT_LT(r.pixelSize, 56);
    } else {
      EXPECT_EQ(r.pixelSize, 56);
    }
    // As large as fits: one pixel more would not.
    if (c.shrinks) {
      // Best fit and the box width are switched off so that this layout cannot shrink and shows
      // what the larger size really needs. The wrap width stays, so a word too long for its line
      // still counts as broken. Height is a limit only for best fit.
      TextKey larger = key;
      larger.bestFit = false;
      larger.boxWidth = 0;
      larger.fontSize = r.pixelSize + 1;
      TextLayoutResult over = rs.text().layout(larger);
      EXPECT_TRUE(over.brokeWords || over.contentWidth > key.boxWidth || (c.bestFit && over.height > c.boxHeight));
    }
  }
}

TEST_F(UiLabels, ALabelOnScreenStaysInsideItsBox) {
  // The alert's OK button caption: 56 units in a box narrower than "CHALLENGE" at that size.
  Label& caption = label("okText", "CHALLENGE", 540, 960, 200, 100);
  caption.setFontSize(56);
  caption.setFontStyle(FontLibrary::Bold);
  frame();
  // Best fit is not switched on here, so the shrinking comes from the box alone. Half a unit
  // allows for rounding between pixels and canvas units.
  EXPECT_LE(caption.textSize().x, 200.0f + 0.5f);
  EXPECT_LT(caption.usedFontSize(), 56.0f);
  EXPECT_LE(caption.textSize().y, 100.0f) << "one line, not two";
}

/*
 * Renders labels in software and watches the text cache to learn when text is drawn into pixels
 * again and how it is laid out. Frames go to a surface half the size of the 1080 x 1920 canvas, so
 * one canvas unit is half a pixel; the best-fit check depends on that ratio. Some tests go through
 * labels and whole frames, others hand a TextKey straight to the cache and read the layout it
 * returns. All of them need a system font and are skipped where there is none.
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
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  // The renderer draws into the surface above, so the surface has to be created first and freed
  // last.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    // Probed apart, so the first frame below is the first time the system meets the font.
    FontLibrary probe;
    // TearDown runs even when SetUp skips or fails, so the renderer and surface are still
    // released.
    if (!probe.available()) GTEST_SKIP() << "no font at " << FontLibrary::systemFontPath();
  }
  void TearDown() override {
    // Comes before the renderer is destroyed, while the pointer is still valid. The engine is a
    // fixture member and lives on after this function.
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
  // The counter keeps growing, so the steps below compare differences.
  const auto start = rs.text().rasterizations();
  EXPECT_EQ(start, 2) << "two different texts; the shared one is drawn once";

  struct Step {
    const char* what;
    std::function<void()> change;
    int newRasters;
  };
  // Steps build on each other: the scale and the new position stay in force for the later ones.
  // The last step costs nothing because the pixels of the first text are still cached after
  // another text has taken its place.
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
    // With five frames per change, text drawn anew in each frame would count 5 instead of 1.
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

  key.text = "one\ntwo\n\nfour";
  // A wrap width of 0 turns wrapping off, so only the line breaks in the text count.
  key.wrapWidth = 0;
  EXPECT_EQ(rs.text().layout(key).lineCount, 4) << "hard breaks, an empty line kept";

  Label& fit = label("fit", text, 540, 960, 400, 120);
  fit.setBestFit(true);
  fit.setBestFitRange(10, 60);
  Label& roomy = label("roomy", "Hi", 540, 600, 400, 120);
  roomy.setBestFit(true);
  roomy.setBestFitRange(10, 60);
  // The font size a label settled on is read after a frame has been drawn with it.
  frame();
  EXPECT_LT(fit.usedFontSize(), 60.0f);
  EXPECT_GE(fit.usedFontSize(), 10.0f);
  EXPECT_LE(fit.textSize().y, 120.0f + 0.5f) << "fits the box";
  EXPECT_NEAR(roomy.usedFontSize(), 60.0f, 0.5f) << "short text takes the largest size";

  // The best size is the largest that fits: one point larger does not.
  TextKey bigger;
  bigger.text = text;
  // Rounds the used size to a whole number and adds one: 23 would become 24.
  bigger.fontSize = static_cast<int>(fit.usedFontSize() + 0.5f) + 1;
  // The key is in pixels: the 400 x 120 box is 200 x 60 on the half-size surface, hence the scale
  // of 500 thousandths here and the height limit of 60 below.
  bigger.wrapWidth = static_cast<int>(400 * 0.5f + 0.5f);
  bigger.pixelScaleMilli = 500;
  TextLayoutResult over = rs.text().layout(bigger);
  // A size counts as too large when the text is too tall or when a word had to be split to fit the
  // width.
  EXPECT_TRUE(over.height > 60 || over.brokeWords) << "size " << bigger.fontSize << " would not fit";
}

TEST_F(UiLabels, AlignmentPlacesTheLinesInTheBox) {
  TextKey key;
  key.text = "wide line here\nx";
  key.fontSize = 40;
  key.wrapWidth = 600;
  // Changes the shared key's alignment and leaves the rest, so the three results differ by that
  // alone. The last piece belongs to the last line.
  auto piecesX = [&](int align) {
    key.align = align;
    TextLayoutResult r = rs.text().layout(key);
    return r.pieces.back().x;  // the lone "x"
  };
  int left = piecesX(0), centre = piecesX(1), right = piecesX(2);
  EXPECT_EQ(left, 0);
  // A glyph w wide sits at (600 - w) / 2 when centred and at 600 - w on the right. A width of 20
  // would give 290 and 580; the ranges leave room for different fonts.
  EXPECT_GT(centre, 250);
  EXPECT_LT(centre, 300);
  EXPECT_GT(right, 550);
  EXPECT_LT(right, 600);
}

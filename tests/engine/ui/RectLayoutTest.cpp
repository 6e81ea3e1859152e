/*
 * Checks how rectangles are placed in their parents, how scales pass down to children, and how the
 * canvas adapts to the screen. The first tests lay out a lone RectTransform in a given parent,
 * with no engine involved. The later ones build a scene, since scaled and nested rectangles and
 * canvas sizes depend on the object tree or the app. Layout has y pointing up, while pointer
 * positions count down from the top, and the last test covers the step between the two.
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

void expectRect(const Rect& r, const Rect& want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(r.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(r.h, want.h, 1e-3f) << what;
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // in a 1080 x 1920 parent, y up
};

}  // namespace

TEST(UiRectLayout, AnchorsPivotsAndOffsetsPlaceTheRectangleInItsParent) {
  const Rect parent{0, 0, 1080, 1920};
  // Size is the distance between the anchors plus the size delta, and the pivot lands at its share
  // of the anchor span plus the position. In the last case the anchors lie at x 270 and 810, so
  // the width is 540 + 0; with pivot 0 the left edge is 270 + 10 = 280. On y the anchors meet at
  // 960, so the height is 80 and the bottom is 960 - 40 = 920.
  const LayoutCase cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {970, 1810, 100, 100}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretch, inset by size delta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-100, 200}, {50, 100, 980, 200}},
      {"screen slid below", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -1920}, {0, 0}, {0, -1920, 1080, 1920}},
      {"anchors spread on x, pivot off centre", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {10, 0}, {0, 80},
       {280, 920, 540, 80}},
  };
  for (const auto& c : cases) {
    RectTransform rt;
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setAnchoredPosition(c.position);
    rt.setSizeDelta(c.sizeDelta);
    expectRect(rt.layoutIn(parent), c.expected, c.name);
  }
}

TEST(UiRectLayout, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform rt;
  rt.setAnchors({0, 0}, {1, 1});
  // An off-centre pivot, because moving one corner changes both size and position, and a centred
  // pivot could hide a mistake in how they share the change.
  rt.setPivot({0.3f, 0.8f});
  rt.setOffsetMin({10, 20});
  // Offsets are measured from the anchors, here the parent's corners: x runs from 10 to 1000 - 30
  // = 970, so the width is 960.
  rt.setOffsetMax({-30, -40});
  expectRect(rt.layoutIn({0, 0, 1000, 1000}), {10, 20, 960, 940}, "both offsets");
  rt.setOffsetMin({0, 0});
  EXPECT_NEAR(rt.offsetMax().x, -30, 1e-4f);
  EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4f);
  expectRect(rt.layoutIn({0, 0, 1000, 1000}), {0, 0, 970, 960}, "min moved");
}

TEST(UiRectLayout, NestedElementsFollowTheirParentsAndTheirScales) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  Object& panel = canvas.createChild("panel");
  auto& prt = panel.addComponent<RectTransform>();
  prt.place({0.5f, 0.5f}, {0, 0}, {400, 200});
  Object& child = panel.createChild("child");
  auto& crt = child.addComponent<RectTransform>();
  crt.setAnchors({0, 1}, {1, 1});  // a strip along the panel's top
  crt.setPivot({0.5f, 1});
  crt.setSizeDelta({-20, 50});
  crt.setAnchoredPosition({0, -10});
  // The panel spans x 340 to 740 and y 860 to 1060. The strip is 400 - 20 = 380 wide, and its top
  // is 10 below the panel's, at 1050.
  expectRect(crt.canvasRect(), {350, 1000, 380, 50}, "child of an unscaled panel");

  // Halving the panel about its centre (540, 960) halves the child with it.
  panel.transform().localScale = {0.5f, 0.5f, 1};
  expectRect(prt.canvasRect(), {440, 910, 200, 100}, "scaled panel");
  // Distances from the panel's centre are halved: the left edge goes from 350 to 540 - 190 / 2 =
  // 445, and the bottom from 1000 to 980.
  expectRect(crt.canvasRect(), {445, 980, 190, 25}, "child of the scaled panel");
  EXPECT_NEAR(crt.size().x, 380, 1e-3f) << "layout size ignores scales";

  // An object without a rectangle of its own passes its parent's through.
  Object& group = panel.createChild("group");
  // The group gets no RectTransform, so inner has to stretch over the panel's rectangle, including
  // the panel's scale.
  Object& inner = group.createChild("inner");
  inner.addComponent<RectTransform>().stretch();
  expectRect(RectTransform::resolve(inner).rect, {440, 910, 200, 100}, "through a plain object");
}

struct ScalerCase {
  float screenW, screenH, match;
  float canvasW, canvasH;
};

TEST(UiCanvasScaler, MatchingWidthOrHeightSizesTheCanvas) {
  // Match 0 keeps the width at 1080 and 1 keeps the height at 1920: 1536 x 2048 gives 2048 * 1080
  // / 1536 = 1440 high. Values between blend the two scales by ratio. At 2160 x 960 they are 2 and
  // 0.5, whose even blend is 1, so the canvas equals the screen; a plain average of 1.25 would
  // give 1728 x 768.
  const ScalerCase cases[] = {
      {1080, 1920, 0, 1080, 1920},   {540, 960, 0, 1080, 1920},      {540, 960, 1, 1080, 1920},
      {1536, 2048, 0, 1080, 1440},   {1536, 2048, 1, 1440, 1920},    {1080, 2340, 0, 1080, 2340},
      {1080, 2340, 1, 886.1538f, 1920}, {2160, 960, 0.5f, 2160, 960}, {2160, 960, 0, 1080, 480},
  };
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Canvas& canvas = *uitest::canvasObject(scene).getComponent<Canvas>();
  for (const auto& c : cases) {
    canvas.setScreenSize({c.screenW, c.screenH});
    canvas.setMatchWidthOrHeight(c.match);
    Vec2 size = canvas.size();
    EXPECT_NEAR(size.x, c.canvasW, 0.01f) << c.screenW << "x" << c.screenH << " match " << c.match;
    EXPECT_NEAR(size.y, c.canvasH, 0.01f) << c.screenW << "x" << c.screenH << " match " << c.match;
  }
}

TEST(UiCanvasScaler, PointerPositionsLandOnTheCanvasWhateverItsShape) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Canvas& canvas = *uitest::canvasObject(scene).getComponent<Canvas>();
  canvas.setScreenSize({1536, 2048});  // matches width: the canvas is 1080 x 1440
  // Pointer positions refer to a 1080 x 1920 area whatever the real screen is, so 960 is halfway
  // down and lands at 1440 / 2 = 720.
  Vec2 p = canvas.fromPointer({540, 960});
  EXPECT_NEAR(p.x, 540, 1e-3f);
  EXPECT_NEAR(p.y, 720, 1e-3f);
  p = canvas.fromPointer({0, 0});
  EXPECT_NEAR(p.y, 1440, 1e-3f) << "the top of the screen is the top of the canvas";
  // Before anything is drawn the canvas follows the app's screen size.
  canvas.setScreenSize({0, 0});
  // A canvas screen size of zero makes it use the app's: 960 * 1080 / 540 = 1920.
  eng.app().setScreenSize(540, 960);
  EXPECT_NEAR(canvas.size().y, 1920, 1e-3f);
}

/*
 * Checks that the list of canvases and the target of a tap stay right while objects are switched
 * off, moved, reparented and destroyed. One helper turns the event system's drawing order into
 * names, first drawn first, so the last name is on top. The tap tests look at the same order from
 * the other end, by counting which of two overlapping buttons was clicked. Each test changes one
 * scene step by step, so its later expectations depend on the earlier changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/modules/EngineModules.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;
using uitest::pointerAt;

namespace {

// Canvases and buttons come and go by activation; taps and the drawing order follow.
struct UiRegistry : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  UiEventSystem& ui = eng.service<UiEventSystem>();

  std::vector<std::string> canvases() {
    std::vector<std::string> out;
    // Asks the event system anew on each call, so the names reflect changes made just before,
    // without a frame in between.
    for (Canvas* c : ui.canvasesInDrawOrder()) out.push_back(c->object().name());
    return out;
  }
  using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(UiRegistry, ASwitchedOffButtonTakesNoTapsAndComesBackInItsPlace) {
  Object& canvas = uitest::canvasObject(scene);
  uitest::CountedButton below, above;
  uitest::addCountedButton(canvas, "below", 540, 960, 300, 300, below);
  uitest::addCountedButton(canvas, "above", 540, 960, 300, 300, above);
  const Vec2 at = pointerAt(540, 960);

  struct Case {
    const char* what;
    bool aboveShown;
    bool canvasShown;
    int belowClicks, aboveClicks;
  };
  // Clicks are running totals. With the canvas off neither number moves, although the upper button
  // itself is still switched on.
  const Case cases[] = {
      {"both shown: the later one is on top", true, true, 0, 1},
      {"the top one switched off", false, true, 1, 1},
      {"switched on again, on top again", true, true, 1, 2},
      {"the whole canvas switched off", true, false, 1, 2},
      {"the canvas back", true, true, 1, 3},
  };
  for (const auto& c : cases) {
    // Both flags are set in each case, so nothing is left over from the one before.
    above.button->object().setActive(c.aboveShown);
    canvas.setActive(c.canvasShown);
    uitest::tap(eng, at);
    EXPECT_EQ(below.clicks, c.belowClicks) << c.what;
    EXPECT_EQ(above.clicks, c.aboveClicks) << c.what;
  }
}

TEST_F(UiRegistry, CanvasesKeepSortingOrderThenTreeOrderThroughChanges) {
  uitest::canvasObject(scene, "first", 0);
  Object& second = uitest::canvasObject(scene, "second", 0);
  Object& top = uitest::canvasObject(scene, "top", 3);
  Object& world = uitest::canvasObject(scene, "world", 9);
  // World canvases are drawn before the others whatever their sorting order: this one has 9, the
  // highest, and still comes first.
  world.getComponent<Canvas>()->setRenderMode(Canvas::RenderMode::World);
  EXPECT_EQ(canvases(), (Names{"world", "first", "second", "top"}));

  second.setActive(false);
  EXPECT_EQ(canvases(), (Names{"world", "first", "top"}));
  second.setActive(true);
  EXPECT_EQ(canvases(), (Names{"world", "first", "second", "top"})) << "back in tree order among equals";
  second.setAsFirstSibling();
  EXPECT_EQ(canvases(), (Names{"world", "second", "first", "top"})) << "moving it in the tree moves it here";
  // The canvas named top keeps its order of 3 but is no longer listed by itself. Taking it out
  // again below makes it a separate entry once more.
  top.setParent(&second);
  EXPECT_EQ(canvases(), (Names{"world", "second", "first"})) << "a canvas inside another's tree is part of it";
  top.setParent(nullptr);
  // Switching off the Canvas component removes the entry just as deactivating its object did. It
  // stays off, so second is missing from the last list too.
  second.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(canvases(), (Names{"world", "first", "top"}));
  eng.destroy(&top);
  eng.step(uitest::kFrame);
  EXPECT_EQ(canvases(), (Names{"world", "first"})) << "a destroyed canvas leaves no entry behind";
}

TEST_F(UiRegistry, ATapGoesToTheCanvasThatIsOnTopNow) {
  Object& a = uitest::canvasObject(scene, "a", 0);
  Object& b = uitest::canvasObject(scene, "b", 0);
  uitest::CountedButton onA, onB;
  uitest::addCountedButton(a, "onA", 540, 960, 300, 300, onA);
  uitest::addCountedButton(b, "onB", 540, 960, 300, 300, onB);
  const Vec2 at = pointerAt(540, 960);
  uitest::tap(eng, at);
  EXPECT_EQ(onB.clicks, 1) << "equal orders: the later canvas in the tree is on top";
  // Nothing but the tree order changes, which is what decides between equal sorting orders. Now a
  // comes later and covers b.
  b.setAsFirstSibling();
  uitest::tap(eng, at);
  EXPECT_EQ(onA.clicks, 1) << "after moving b first, a is on top";
  // With a gone, the tap falls through to b, which had one click from the start and now has two.
  a.setActive(false);
  uitest::tap(eng, at);
  EXPECT_EQ(onB.clicks, 2);
}

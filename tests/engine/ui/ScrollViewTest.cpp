#include <gtest/gtest.h>

#include <cmath>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using uitest::pointerAt;

namespace {

// A 600-unit window over a 2000-unit list, centred on the screen: the list's top sits at the
// window's top (canvas y 1260) when content y is 0; content y 1400 shows its bottom.
struct UiScroll : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  Object& window = uitest::box(canvas, "window", 540, 960, 800, 600);
  ScrollView& sv = window.addComponent<ScrollView>();
  RectTransform* content = nullptr;

  void SetUp() override {
    window.addComponent<Image>();
    window.addComponent<RectMask>();
    Object& list = window.createChild("content");
    content = &list.addComponent<RectTransform>();
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 2000});
    sv.setContent(content);
  }
  float y() const { return content->anchoredPosition().y; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(uitest::kFrame);
  }
  // A finger drag from canvas y0 to y1 over n frames, released at the end without stopping.
  void drag(float y0, float y1, int n, bool release = true) {
    eng.queueInput({InputEvent::Kind::PointerDown, pointerAt(540, y0)});
    frames(1);
    for (int i = 1; i <= n; ++i) {
      eng.queueInput({InputEvent::Kind::PointerMove, pointerAt(540, y0 + (y1 - y0) * i / n)});
      frames(1);
    }
    if (release) {
      eng.queueInput({InputEvent::Kind::PointerUp, pointerAt(540, y1)});
      frames(1);
    }
  }
};

}  // namespace

TEST_F(UiScroll, AClampedListStopsAtBothEnds) {
  sv.setMovement(ScrollView::Movement::Clamped);
  sv.inertia = false;
  struct Case {
    const char* what;
    float from, to, expectedY;
  };
  // Each drag goes on from where the last one left the list.
  const Case cases[] = {
      {"dragged up inside the range", 800, 1100, 300},
      {"dragged up far past the bottom", 700, 1900, 1400},
      {"dragged down", 1200, 700, 900},
      {"dragged down again", 1200, 600, 300},
      {"dragged down past the top", 1200, 800, 0},
      {"dragged down at the top", 1200, 800, 0},
  };
  for (const auto& c : cases) {
    drag(c.from, c.to, 10);
    EXPECT_NEAR(y(), c.expectedY, 0.01f) << c.what;
  }
  sv.setVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 1400, 0.01f);
  EXPECT_NEAR(sv.verticalNormalizedPosition(), 0, 1e-4f);
  sv.setVerticalNormalizedPosition(1);
  EXPECT_NEAR(y(), 0, 0.01f) << "1 is the top";
}

TEST_F(UiScroll, AFlingSlowsDownByTheDecelerationRate) {
  sv.setMovement(ScrollView::Movement::Clamped);
  content->setSizeDelta({0, 200000});  // room enough never to hit an end
  drag(700, 1100, 10);
  float v0 = sv.velocity();
  ASSERT_GT(v0, 1000.0f) << "a quick upward drag leaves the list moving up";
  float before = y();
  frames(60);  // one second of real time
  EXPECT_GT(y(), before + 100.0f) << "it coasted on";
  EXPECT_NEAR(sv.velocity() / v0, sv.decelerationRate, 0.01f) << "speed left after one second";
  frames(600);
  EXPECT_EQ(sv.velocity(), 0.0f) << "comes to rest";
  float rest = y();
  frames(10);
  EXPECT_EQ(y(), rest);
}

TEST_F(UiScroll, AFlingKeepsGoingWhileTheGameIsPaused) {
  content->setSizeDelta({0, 200000});
  eng.time().setTimeScale(0.0f);
  drag(700, 1100, 10);
  float before = y();
  frames(10);
  EXPECT_GT(y(), before);
}

TEST_F(UiScroll, AnElasticListGivesWayPastItsEndsAndSpringsBack) {
  drag(700, 1000, 10, /*release=*/false);
  EXPECT_NEAR(y(), 300, 0.01f) << "inside the range the list follows the finger";
  // Pull 600 past the top.
  eng.queueInput({InputEvent::Kind::PointerMove, pointerAt(540, 700 - 600)});
  frames(1);
  EXPECT_LT(y(), 0.0f) << "past the top";
  EXPECT_GT(y(), -600.0f) << "with resistance";
  eng.queueInput({InputEvent::Kind::PointerUp, pointerAt(540, 100)});
  frames(90);
  EXPECT_NEAR(y(), 0.0f, 0.5f) << "springs back to the top";
}

TEST_F(UiScroll, ADragThatStartsOnARowScrollsInsteadOfClicking) {
  uitest::CountedButton row;
  uitest::addCountedButton(content->object(), "row", 400, 1950, 800, 100, row);
  // The row sits at the top of the window: canvas y 1260 - 50.
  uitest::tap(eng, pointerAt(540, 1210));
  EXPECT_EQ(row.clicks, 1) << "a still tap clicks the row";
  drag(1210, 1000, 10, /*release=*/false);
  EXPECT_LT(y(), -10.0f) << "the list follows the finger";
  eng.queueInput({InputEvent::Kind::PointerUp, pointerAt(540, 1000)});
  frames(1);
  EXPECT_EQ(row.clicks, 1) << "a drag is no click";

  // Scrolled out of the window, the row takes no taps even where it would lie.
  sv.setMovement(ScrollView::Movement::Clamped);
  content->setAnchoredPosition({0, 500});
  uitest::tap(eng, pointerAt(540, 1260 - 50 + 500));
  EXPECT_EQ(row.clicks, 1);
}

TEST_F(UiScroll, SwitchedOffItIgnoresDrags) {
  sv.setVertical(false);
  drag(700, 1100, 10);
  frames(30);
  EXPECT_EQ(y(), 0.0f);
}

TEST_F(UiScroll, ItsBarFollowsTheList) {
  Object& barObject = uitest::box(canvas, "bar", 960, 960, 20, 600);
  ScrollBar& bar = barObject.addComponent<ScrollBar>();
  Object& handle = barObject.createChild("handle");
  bar.setHandle(&handle.addComponent<RectTransform>());
  bar.setSize(0.25f);
  sv.setVerticalScrollbar(&bar);
  sv.setMovement(ScrollView::Movement::Clamped);
  frames(1);
  EXPECT_EQ(bar.value(), 1.0f);
  EXPECT_NEAR(handle.getComponent<RectTransform>()->canvasRect().y, 660 + 450, 0.01f) << "handle at the top";
  sv.setVerticalNormalizedPosition(0.5f);
  frames(1);
  EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
  EXPECT_NEAR(handle.getComponent<RectTransform>()->canvasRect().y, 660 + 225, 0.01f);
  bar.setSize(0.0f);
  EXPECT_EQ(handle.getComponent<RectTransform>()->canvasRect().h, 0.0f) << "no handle";
}

TEST_F(UiScroll, TheMouseWheelOverTheListScrollsItAndStopsAtItsEnds) {
  auto wheel = [&](float canvasY, float notches) {
    eng.queueInput({InputEvent::Kind::Wheel, pointerAt(540, canvasY), notches});
    frames(1);
  };
  const struct {
    const char* what;
    float at, notches, y;
  } cases[] = {
      {"three notches toward the player show more of the list below", 960, -3, 3 * 120},
      {"one away brings a notch of the top back", 960, 1, 2 * 120},
      {"past the top it stops at the top", 960, 10, 0},
      {"past the bottom it stops at the bottom", 960, -100, 1400},
      {"outside the window nothing moves", 200, 5, 1400},
  };
  for (const auto& c : cases) {
    wheel(c.at, c.notches);
    frames(20);
    EXPECT_FLOAT_EQ(y(), c.y) << c.what;
  }
  sv.setVertical(false);  // a guide holding the list still
  wheel(960, 4);
  EXPECT_FLOAT_EQ(y(), 1400) << "a list held still ignores the wheel";
}

// A list at rest is not worked out again each frame, yet anything that moves or resizes it from
// outside brings it back within its bounds as before.
TEST_F(UiScroll, AListAtRestStillSpringsBackWhenMovedOrShortenedFromOutside) {
  frames(5);
  ASSERT_EQ(y(), 0.0f);
  content->setAnchoredPosition({0, -300});  // pulled down past its top by code
  frames(60);
  EXPECT_NEAR(y(), 0.0f, 0.5f) << "springs back to its top";
  content->setAnchoredPosition({0, 1400});  // its bottom showing, at rest there
  frames(5);
  EXPECT_EQ(y(), 1400.0f);
  content->setSizeDelta({0, 1000});  // fewer rows: now past its bottom
  frames(60);
  EXPECT_NEAR(y(), 400.0f, 0.5f);
  content->setSizeDelta({0, 400});  // shorter than the window: it sits at the top
  frames(60);
  EXPECT_NEAR(y(), 0.0f, 0.5f);
}

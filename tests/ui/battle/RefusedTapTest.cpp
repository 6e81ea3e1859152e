// The refusal of a tap: a locked button answers a whole tap, the element shakes about its place on
// real time and comes back to it exactly, and nothing else of the button happens.
#include "ui/battle/RefusedTap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"

using game::RefusedTap;

namespace {

// A locked button with a RefusedTap in an otherwise empty scene. The order in the constructor
// matters: rect and the component are taken from the button that addCountedButton makes, and the
// closing step lets them start before a case taps.
struct RefusedTapFixture : ::testing::Test {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  engine::Object& canvas = uitest::canvasObject(scene);
  uitest::CountedButton locked;
  engine::RectTransform* rect = nullptr;

  RefusedTapFixture() {
    uitest::addCountedButton(canvas, "buyButton", 540, 960, 300, 120, locked);
    rect = locked.button->object().getComponent<engine::RectTransform>();
    locked.button->object().addComponent<RefusedTap>();
    locked.button->setInteractable(false);
    eng.step(uitest::kFrame);
  }
  float x() const { return rect->anchoredPosition().x; }
  void seconds(double s) {
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.05 s gives 3 steps and 0.1
    // s gives 6.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) eng.step(uitest::kFrame);
  }
};

}  // namespace

TEST_F(RefusedTapFixture, ALockedButtonShakesOnATapAndComesBackToItsPlace) {
  // Read before the tap, since during a shake the position no longer tells where the button
  // belongs.
  const float rest = x();
  eng.time().setTimeScale(0.0f);  // a paused battle: the shake still runs
  uitest::tap(eng, uitest::pointerAt(540, 960));
  EXPECT_EQ(locked.clicks, 0) << "a locked button does not click";
  ASSERT_TRUE(locked.button->object().getComponent<RefusedTap>()->IsShaking());
  float furthest = 0.0f;
  // Samples ten frames because a single one may catch the button near its middle position, where
  // it seems not to move.
  for (int f = 0; f < 10; ++f) {
    furthest = std::max(furthest, std::abs(x() - rest));
    eng.step(uitest::kFrame);
  }
  EXPECT_GT(furthest, 5.0f) << "it visibly moves";
  EXPECT_LE(furthest, RefusedTap::SHAKE_UNITS + 0.01f);
  // A whole shake length on top of the ten frames already run, so the shake is over however far it
  // had come.
  seconds(RefusedTap::SHAKE_SECONDS);
  EXPECT_FLOAT_EQ(x(), rest);
  EXPECT_EQ(rect->anchoredPosition().y, 960.0f) << "only sideways";
}

// A refusal needs both press and release on the button and the button locked; the first row meets
// all three, and each later row breaks at least one.
TEST_F(RefusedTapFixture, OnlyAWholeTapOnALockedButtonIsRefused) {
  struct Case {
    const char* what;
    bool interactable;
    engine::Vec2 down, up;
    bool refused;
  } cases[] = {
      {"a tap on the locked button", false, {540, 960}, {540, 960}, true},
      {"pressed on it, released elsewhere", false, {540, 960}, {100, 100}, false},
      {"a tap beside it", false, {100, 100}, {100, 100}, false},
      {"a tap on it unlocked clicks instead", true, {540, 960}, {540, 960}, false},
  };
  auto* refused = locked.button->object().getComponent<RefusedTap>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lets the shake of the row before run out, or the next row would find the button still
    // shaking and look refused.
    seconds(1.0);
    locked.button->setInteractable(c.interactable);
    // The counter runs on through all the rows, so each row compares with its value before the
    // tap.
    const int clicks = locked.clicks;
    eng.queueInput({engine::InputEvent::Kind::PointerDown, uitest::pointerAt(c.down.x, c.down.y)});
    eng.step(uitest::kFrame);
    eng.queueInput({engine::InputEvent::Kind::PointerUp, uitest::pointerAt(c.up.x, c.up.y)});
    eng.step(uitest::kFrame);
    EXPECT_EQ(refused->IsShaking(), c.refused);
    // The only unlocked row is also a whole tap on the button, so interactable alone gives the
    // expected click.
    EXPECT_EQ(locked.clicks - clicks, c.interactable ? 1 : 0);
  }
}

// The resting place must be remembered from before the first shake. Taking it from the current
// position on a second refusal would move the button a little each time.
TEST_F(RefusedTapFixture, ARefusalDuringAShakeOrAHidingKeepsTheRestingPlace) {
  const float rest = x();
  RefusedTap::Refuse(locked.button->object());
  seconds(0.05);
  ASSERT_NE(x(), rest);
  RefusedTap::Refuse(locked.button->object());  // again, mid-shake
  seconds(0.1);
  // No frame runs between this and the check, so hiding itself must put the button back; a hidden
  // object cannot be left to finish its shake later.
  locked.button->object().setActive(false);
  EXPECT_FLOAT_EQ(x(), rest) << "hidden mid-shake, it is back at its place";
  locked.button->object().setActive(true);
  seconds(1.0);
  EXPECT_FLOAT_EQ(x(), rest);
  std::vector<RefusedTap*> taps;
  locked.button->object().getComponents(taps);
  // The fixture already added one, so both Refuse calls must have found and used it instead of
  // adding another.
  EXPECT_EQ(taps.size(), 1u) << "one component, made once";
}

TEST_F(RefusedTapFixture, ACopyOfALockedButtonAnswersOnceForItself) {
  engine::Object& copy = eng.instantiate(locked.button->object(), &canvas);
  copy.setName("copyButton");
  // The copy is placed 560 units from the original, far more than its height of 120, so the tap
  // below can hit only one of them.
  copy.getComponent<engine::RectTransform>()->setAnchoredPosition({540, 400});
  eng.step(uitest::kFrame);
  auto* original = locked.button->object().getComponent<RefusedTap>();
  auto* copied = copy.getComponent<RefusedTap>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, original);
  eng.time().setTimeScale(1.0f);
  uitest::tap(eng, uitest::pointerAt(540, 400));
  EXPECT_TRUE(copied->IsShaking());
  EXPECT_FALSE(original->IsShaking()) << "the copy's tap is not the original's";
  // None would leave the copy deaf to taps, and two would answer one tap twice.
  std::size_t listeners = copy.getComponent<engine::Button>()->onRefused().listenerCount();
  EXPECT_EQ(listeners, 1u);
}

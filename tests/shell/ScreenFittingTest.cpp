/*
 * Checks how the shell fits the screen: the canvas's choice between scaling by width and by
 * height, and the windows that slide in when shown. The canvas case loads the whole intro scene
 * once per screen size. The window cases load the shipped dialogs under a bare canvas, show the
 * alert to start its window's slide, and compare the window's y with the expected curve after a
 * counted number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "shell/BrisvaleCanvasAspectRatio.h"
#include "shell/DelayTweenWindow.h"
#include "shell/TweenWindow.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneList.h"

using namespace game;

namespace {
constexpr double kFrame = 1.0 / 60.0;
// How the intro's canvas matches the screen's width and height (data/scenes/intro.json).
constexpr float kIntroMatch = 0.0f;

struct ShellFixture : ::testing::Test {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();

  // Adding 0.5 rounds to the nearest whole frame, so a product that falls just under a whole
  // number does not lose one: 0.35 s is 21 frames.
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) eng.step(kFrame);
  }
};

// One screen size, whether its canvas should switch to matching the height, and the width divided
// by the height as the log prints it, such as 1080 / 2340 = 0.461538.
struct Screen {
  int w, h;
  bool matchesHeight;
  const char* logged;
};
}  // namespace

// The limit is 9:16, or 0.5625, and must be exceeded: 1080x1920 sits exactly on it and keeps the
// scene's own match, while 1536x2048 at 0.75 switches to height.
TEST_F(ShellFixture, WiderThanNineBySixteenScalesByHeightOtherwiseKeepsTheScene) {
  const Screen screens[] = {{1080, 1920, false, "0.5625"},
                            {1536, 2048, true, "0.75"},
                            {1080, 2340, false, "0.461538"},
                            {1920, 1080, true, "1.77778"}};
  std::vector<std::string> debugLines;
  engine::log::setDebugEnabled(true);
  engine::log::setSink([&](engine::log::Level level, std::string_view text) {
    // Only this component's line: the engine may say other things while it steps.
    if (level == engine::log::Level::Debug && text.find("aspect") != std::string_view::npos)
      debugLines.emplace_back(text);
  });
  scenes::RegisterScenes(eng);
  for (const auto& s : screens) {
    eng.app().setScreenSize(s.w, s.h);
    // Emptied per screen, because the comparison below expects exactly one line from each load.
    debugLines.clear();
    engine::log::setDebugEnabled(true);  // the intro's start turns it off again
    eng.scenes().loadScene("intro");
    eng.step(kFrame);  // built at the end of this frame
    eng.step(kFrame);  // and started in this one
    auto* canvas = eng.findObject("Canvas")->getComponent<engine::Canvas>();
    // Without this check, the screens that keep the scene's match would pass even if the component
    // were absent.
    ASSERT_NE(canvas->object().getComponent<BrisvaleCanvasAspectRatio>(), nullptr);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), s.matchesHeight ? 1.0f : kIntroMatch) << s.w << "x" << s.h;
    EXPECT_EQ(debugLines, std::vector<std::string>{std::string("current aspect ratio ---->") + s.logged});
  }
  engine::log::setSink({});
}

namespace {
// The alert's window of the shipped dialogs (a TweenWindow), shown by showing the alert.
struct WindowFixture : ShellFixture {
  engine::SceneLibrary& library = eng.service<engine::SceneLibrary>();
  engine::Object& canvasRoot = scene.createObject("Canvas");
  // Both stay null until the constructor has loaded the dialogs and can look them up.
  engine::Object* alertRoot = nullptr;
  engine::Object* windowObject = nullptr;

  WindowFixture() {
    canvasRoot.addComponent<engine::RectTransform>();
    canvasRoot.addComponent<engine::Canvas>();
    scenes::RegisterComponents(library.components());
    library.load(scene, "shell/dialogs", &canvasRoot);
    alertRoot = canvasRoot.find("AlertView");
    windowObject = alertRoot->find("window");
  }
  engine::Object& window() { return *windowObject; }
  engine::RectTransform& rect() { return *windowObject->getComponent<engine::RectTransform>(); }
  float y() { return rect().anchoredPosition().y; }
  // Shows the alert, which brings its window in.
  void show() { alertRoot->setActive(true); }
};
}  // namespace

// The checks fall at 1, 22 and 46 frames of a 42-frame slide: just begun, about halfway in time,
// and finished.
TEST_F(WindowFixture, SlidesDownFromAboveToItsRestingPlaceInRealTime) {
  auto& tw = *window().getComponent<TweenWindow>();
  const float rest = tw.offsetY;
  const float x = rect().anchoredPosition().x;
  eng.time().setTimeScale(0.0f);  // paused battle: the window still moves
  show();
  eng.step(kFrame);
  EXPECT_GT(y(), 1800.0f) << "starts above the screen, one frame into its slide";
  EXPECT_LT(y(), 1920.0f);
  seconds(0.35);
  EXPECT_LT(y(), 1900.0f);
  EXPECT_GT(y(), rest);
  seconds(0.4);
  EXPECT_FLOAT_EQ(y(), rest);
  EXPECT_FLOAT_EQ(rect().anchoredPosition().x, x) << "only y moves";
}

TEST_F(WindowFixture, TheSlideTakesSevenTenthsOfASecondEasingOutQuadratically) {
  const float rest = window().getComponent<TweenWindow>()->offsetY;
  // Out-quad: fast at first, slowing into place, from y 1920 down to its resting place.
  auto expectedAt = [rest](int frame) {
    // The slide lasts 42 frames, and min holds it at the end after that. At frame 21, t is 0.5 and
    // 1 - 0.5 * 0.5 = 0.75 of the way is done; frames 42 and 50 both give the resting place.
    double t = std::min(1.0, frame / 60.0 / 0.7);
    return static_cast<float>(1920.0 - (1920.0 - rest) * (1.0 - (1.0 - t) * (1.0 - t)));
  };
  show();
  int frame = 0;
  for (int at : {1, 14, 21, 35, 41, 42, 50}) {
    while (frame < at) {
      eng.step(kFrame);
      ++frame;
    }
    EXPECT_NEAR(y(), expectedAt(frame), 0.5f) << "frame " << frame;
  }
}

TEST_F(WindowFixture, EveryShowingRestartsTheSlideFromTheTop) {
  const float rest = window().getComponent<TweenWindow>()->offsetY;
  show();
  seconds(1.0);
  ASSERT_FLOAT_EQ(y(), rest);
  alertRoot->setActive(false);
  show();
  // No frame has been stepped since the alert was shown, so the window is put at the top by the
  // showing itself and not by the slide's first update.
  EXPECT_FLOAT_EQ(y(), 1920.0f) << "back at the top the moment it shows";
  seconds(0.3);
  alertRoot->setActive(false);
  show();  // shown again in quick succession
  EXPECT_FLOAT_EQ(y(), 1920.0f);
  // By now 48 frames have passed since the earlier showing, enough to finish its slide, but only
  // 30 since the latest. A window already at rest would mean the old slide was still driving it.
  seconds(0.5);
  EXPECT_GT(y(), rest) << "the second slide counts from the second showing";
  seconds(0.25);
  EXPECT_FLOAT_EQ(y(), rest);
}

TEST_F(WindowFixture, DelayedWindowWaitsBeforeEverySlide) {
  // The same window with the delayed slide in place of its own (the result panel's kind).
  engine::Object& w = window();
  // Read before the component is destroyed, then handed to its replacement, so that both windows
  // rest at the same place.
  const float rest = w.getComponent<TweenWindow>()->offsetY;
  eng.destroy(w.getComponent<TweenWindow>());
  eng.step(kFrame);
  auto& dw = w.addComponent<DelayTweenWindow>();
  EXPECT_FLOAT_EQ(dw.delay, 0.3f);
  dw.offsetY = rest;
  eng.time().setTimeScale(0.0f);
  show();
  // The 0.3 s wait takes 18 frames and the slide 42 more. The checks at 15, 33 and 63 frames
  // therefore find the window waiting, sliding and at rest.
  seconds(0.25);
  EXPECT_FLOAT_EQ(y(), 1920.0f) << "still waiting";
  seconds(0.3);
  EXPECT_LT(y(), 1920.0f);
  seconds(0.5);
  EXPECT_FLOAT_EQ(y(), rest);

  // Hiding and showing must bring back the wait as well as the slide; without it the window would
  // already have left the top after 15 frames.
  alertRoot->setActive(false);
  show();
  seconds(0.25);
  EXPECT_FLOAT_EQ(y(), 1920.0f) << "the wait comes again at the next showing";
  seconds(0.8);
  EXPECT_FLOAT_EQ(y(), rest);
}

// The slide must act on the clone's rectangle. If the copied component kept a reference to the
// original's, the hidden window would move and the visible copy would not.
TEST_F(WindowFixture, ClonedWindowSlidesItsOwnRectangle) {
  const float rest = window().getComponent<TweenWindow>()->offsetY;
  const float before = y();
  engine::Object& copy = eng.instantiate(*alertRoot, &canvasRoot);
  copy.setActive(true);
  seconds(1.0);
  EXPECT_FLOAT_EQ(copy.find("window")->getComponent<engine::RectTransform>()->anchoredPosition().y, rest);
  EXPECT_FLOAT_EQ(y(), before) << "the hidden original never moved";
}

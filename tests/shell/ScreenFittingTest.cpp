/*
 * Checks how a canvas chooses its scaling for a screen shape and how windows slide in from above.
 * For scaling, a new canvas is made for each screen size and stepped once, then its match value
 * and one debug line are compared. For windows, frames of a fixed length are stepped, so positions
 * can be compared with ones worked out from the time passed, also while the time scale is zero.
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
#include "engine/ui/RectTransform.h"

using namespace game;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct ShellFixture : ::testing::Test {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();

  void seconds(double s) {
    // Adding 0.5 before the cut rounds to the nearest frame, so a product that lands just under a
    // whole number, as 0.35 * 60 may, still gives 21 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) eng.step(kFrame);
  }
};

// One screen size with its expected result; logged is width divided by height as printed with six
// significant digits, such as 1080 / 2340 = 0.461538.
struct Screen {
  int w, h;
  bool matchesHeight;
  const char* logged;
};
}  // namespace

TEST_F(ShellFixture, WiderThanNineBySixteenScalesByHeightOtherwiseKeepsTheScene) {
  // The first entry is exactly nine by sixteen and must keep the scene's value, so only a ratio
  // above 0.5625 switches to height.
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
  for (const auto& s : screens) {
    debugLines.clear();
    eng.app().setScreenSize(s.w, s.h);
    auto& root = scene.createObject("Canvas");
    auto& canvas = root.addComponent<engine::Canvas>();
    // A value that is neither 0 nor 1 shows whether the component left the setting alone or wrote
    // its own.
    canvas.setMatchWidthOrHeight(0.25f);  // the scene's setting
    root.addComponent<BrisvaleCanvasAspectRatio>();
    eng.step(kFrame);
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), s.matchesHeight ? 1.0f : 0.25f) << s.w << "x" << s.h;
    EXPECT_EQ(debugLines, std::vector<std::string>{std::string("current aspect ratio ---->") + s.logged});
  }
  // The sink holds a reference to the local debugLines and must be removed before the function
  // returns. The checks above are EXPECT and not ASSERT, so a failure still reaches this line.
  engine::log::setSink({});
}

namespace {
// The window gets its RectTransform here, before a test adds a tween component to it.
struct WindowFixture : ShellFixture {
  engine::Object& canvasRoot = scene.createObject("Canvas");
  engine::Object& window = canvasRoot.createChild("window");
  engine::RectTransform& rect = window.addComponent<engine::RectTransform>();

  WindowFixture() { canvasRoot.addComponent<engine::Canvas>(); }
  float y() const { return rect.anchoredPosition().y; }
};
}  // namespace

TEST_F(WindowFixture, SlidesDownFromAboveToItsRestingPlaceInRealTime) {
  rect.setAnchoredPosition({12, -40});
  auto& tw = window.addComponent<TweenWindow>();
  // Set after the component is added but before the first frame, which is in time for the first
  // slide to end there.
  tw.offsetY = -40;
  eng.time().setTimeScale(0.0f);  // paused battle: the window still moves
  eng.step(kFrame);
  EXPECT_GT(y(), 1800.0f) << "starts above the screen, one frame into its slide";
  EXPECT_LT(y(), 1920.0f);
  seconds(0.35);
  EXPECT_LT(y(), 1900.0f);
  EXPECT_GT(y(), -40.0f);
  seconds(0.4);
  EXPECT_FLOAT_EQ(y(), -40.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 12.0f) << "only y moves";
}

TEST_F(WindowFixture, TheSlideTakesSevenTenthsOfASecondEasingOutQuadratically) {
  auto& tw = window.addComponent<TweenWindow>();
  tw.offsetY = -40;
  // Out-quad: fast at first, slowing into place; 1960 units of travel from y 1920 to -40.
  auto expectedAt = [](int frame) {
    // t is the share of the 0.7 seconds that has passed, held at 1 after the end. Frame 21 gives t
    // = 0.5, so the window should be at 1920 - 1960 * 0.75 = 450.
    double t = std::min(1.0, frame / 60.0 / 0.7);
    return static_cast<float>(1920.0 - 1960.0 * (1.0 - (1.0 - t) * (1.0 - t)));
  };
  int frame = 0;
  // The slide ends at frame 42, so 41 and 42 lie on either side of the end and 50 checks that the
  // window stays. Frames accumulate across the loop, so the list must ascend.
  for (int at : {1, 14, 21, 35, 41, 42, 50}) {
    while (frame < at) {
      eng.step(kFrame);
      ++frame;
    }
    EXPECT_NEAR(y(), expectedAt(frame), 0.5f) << "frame " << frame;
  }
}

TEST_F(WindowFixture, EveryShowingRestartsTheSlideFromTheTop) {
  auto& tw = window.addComponent<TweenWindow>();
  tw.offsetY = 100;
  seconds(1.0);
  ASSERT_FLOAT_EQ(y(), 100.0f);
  window.setActive(false);
  window.setActive(true);
  EXPECT_FLOAT_EQ(y(), 1920.0f) << "back at the top the moment it shows";
  seconds(0.3);
  window.setActive(false);
  window.setActive(true);  // shown again in quick succession
  EXPECT_FLOAT_EQ(y(), 1920.0f);
  // By now 0.8 seconds have passed since the first showing, so a slide still timed from it would
  // have reached 100 already.
  seconds(0.5);
  EXPECT_GT(y(), 100.0f) << "the second slide counts from the second showing";
  seconds(0.25);
  EXPECT_FLOAT_EQ(y(), 100.0f);
}

TEST_F(WindowFixture, DelayedWindowWaitsBeforeEverySlide) {
  auto& dw = window.addComponent<DelayTweenWindow>();
  EXPECT_FLOAT_EQ(dw.delay, 0.3f);
  dw.offsetY = 0;
  eng.time().setTimeScale(0.0f);
  // The wait of 0.3 and the slide of 0.7 seconds end at 1.0; the checks fall at 0.25, 0.55 and
  // 1.05 seconds.
  seconds(0.25);
  EXPECT_FLOAT_EQ(y(), 1920.0f) << "still waiting";
  seconds(0.3);
  EXPECT_LT(y(), 1920.0f);
  seconds(0.5);
  EXPECT_FLOAT_EQ(y(), 0.0f);

  window.setActive(false);
  window.setActive(true);
  seconds(0.25);
  EXPECT_FLOAT_EQ(y(), 1920.0f) << "the wait comes again at the next showing";
  seconds(0.8);
  EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(WindowFixture, ClonedWindowSlidesItsOwnRectangle) {
  auto& tw = window.addComponent<TweenWindow>();
  tw.offsetY = 50;
  window.setActive(false);
  eng.step(kFrame);
  // Cloned while hidden, so the copy's slide begins with its own setActive and has to move the
  // copy's rectangle. It ends at 50, which shows that offsetY came along with the clone.
  engine::Object& copy = eng.instantiate(window, &canvasRoot);
  copy.setActive(true);
  seconds(1.0);
  EXPECT_FLOAT_EQ(copy.getComponent<engine::RectTransform>()->anchoredPosition().y, 50.0f);
  EXPECT_FLOAT_EQ(y(), 0.0f) << "the hidden original never moved";
}

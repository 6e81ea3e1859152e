/*
 * Runs the UI tween helpers on a live engine and checks values part-way and at their ends. Each
 * test builds objects under the fixture's canvas, starts tweens through ui:: calls and then steps
 * frames to let them progress. The TweenSystem service is asked directly to stop tweens or count
 * those still running.
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
struct UiTweening : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  void seconds(float s) {
    // Rounds to whole frames: 0.25 s is 15 steps and 0.5 s is 30. The added half keeps a product
    // just under a whole number from losing a frame.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) eng.step(uitest::kFrame);
  }
};
}  // namespace

TEST_F(UiTweening, AScreenSlidesInOnRealTimeWhileTheGameIsPaused) {
  Object& screen = canvas.createChild("screen");
  auto& rt = screen.addComponent<RectTransform>();
  rt.stretch();
  rt.setAnchoredPosition({0, -1920});
  eng.time().setTimeScale(0.0f);
  ui::anchorPosY(rt, 0.0f, 0.5f).setRealTime().setEase(Ease::Linear);
  seconds(0.25f);
  EXPECT_NEAR(rt.anchoredPosition().y, -960.0f, 1.0f) << "half way";
  // With the 15 frames before, these 18 make 0.55 s, past the 0.5 s duration, so the end value is
  // compared exactly.
  seconds(0.3f);
  EXPECT_EQ(rt.anchoredPosition().y, 0.0f);
  EXPECT_EQ(rt.canvasRect().y, 0.0f) << "on screen";

  // Killing by the screen's object stops its slide where it is.
  ui::anchorPos(rt, {0, -1920}, 0.5f).setRealTime().setEase(Ease::Linear);
  seconds(0.25f);
  auto& tweens = eng.service<TweenSystem>();
  EXPECT_EQ(tweens.kill(screen), 1);
  float stopped = rt.anchoredPosition().y;
  seconds(0.5f);
  EXPECT_EQ(rt.anchoredPosition().y, stopped);
  // The slide was stopped at half its time, so it stands near -960, between these bounds.
  EXPECT_LT(stopped, -900.0f);
  EXPECT_GT(stopped, -1000.0f);
}

TEST_F(UiTweening, ColoursFadesAndFillsReachTheirEnds) {
  Image& img = uitest::imageBox(canvas, "gauge", 540, 960, 400, 40);
  img.setType(Image::Type::Filled);
  img.setFillAmount(1.0f);
  Label& label = uitest::box(canvas, "notice", 540, 800, 400, 80).addComponent<Label>("Hello");
  auto& sr = scene.createObject("mob").addComponent<SpriteRenderer>(Sprite::solid("mob", 10, 10, Color::white()));

  ui::fillAmount(img, 0.25f, 1.0f);
  ui::color(img, Color::red(), 1.0f);
  ui::fade(label, 0.0f, 0.5f);
  ui::fade(sr, 0.2f, 0.5f);
  // The two fades end here while the one-second fill is still under way; the 0.6 s further down
  // carries the longer tweens past their end.
  seconds(0.5f);
  EXPECT_GT(img.fillAmount(), 0.25f);
  EXPECT_LT(img.fillAmount(), 1.0f);
  EXPECT_EQ(label.color().a, 0.0f);
  EXPECT_EQ(label.color().r, 1.0f) << "a fade keeps the colour";
  EXPECT_NEAR(sr.color().a, 0.2f, 1e-5f);
  seconds(0.6f);
  EXPECT_EQ(img.fillAmount(), 0.25f);
  EXPECT_EQ(img.color(), Color::red());

  // A destroyed image takes its tweens with it.
  ui::fillAmount(img, 1.0f, 1.0f);
  eng.destroy(&img.object());
  // Well short of the one-second duration, so a count of zero cannot come from the tween
  // finishing.
  seconds(0.2f);
  EXPECT_EQ(eng.service<TweenSystem>().count(), 0);
}

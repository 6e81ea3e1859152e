/*
 * Drives a slider through real engine frames: each test queues pointer events, steps the engine
 * and reads back the value, the drag state, the fill and handle rects or the change count. The
 * fixture builds the scene afresh for each test, with the slider at 1 and the listener counting
 * only later changes. Touch positions are given in canvas units and flipped to the platform's
 * top-left origin by pointerAt.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using uitest::pointerAt;

namespace {

// A 400-unit slider centred on the screen (canvas x 340 to 740, y 960) in steps of 5 %, with a
// fill, a handle and a button underneath that must never see a touch that went to the slider.
struct UiSlider : ::testing::Test {
  // Declared first because the scene and canvas initialisers below use it, and members initialise
  // in declaration order.
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  uitest::CountedButton under;
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  int changes = 0;

  void SetUp() override {
    uitest::addCountedButton(canvas, "under", 540, 960, 1000, 300, under);
    // Placed from the button's bottom left corner, which is at (40, 810), so (500, 150) puts the
    // centre at (540, 960).
    Image& track = uitest::imageBox(under.button->object(), "track", 500, 150, 400, 40);
    slider = &track.object().addComponent<Slider>();
    fill = &track.object().createChild("fill").addComponent<RectTransform>();
    Object& knob = track.object().createChild("handle");
    handle = &knob.addComponent<RectTransform>();
    handle->setSizeDelta({60, 60});
    knob.addComponent<Image>();
    slider->setFillRect(fill);
    slider->setHandleRect(handle);
    slider->setSteps(20);
    slider->setValue(1.0f);
    // Added after the setup calls, so the count starts at 0 whatever they do.
    slider->onValueChanged().addListener([this] { ++changes; });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(uitest::kFrame);
  }
  void press(float x) {
    // The event is only queued here; the frame that follows delivers it before the caller checks
    // anything.
    eng.queueInput({InputEvent::Kind::PointerDown, pointerAt(x, 960)});
    frames(1);
  }
  void move(float x, float y = 960) {
    eng.queueInput({InputEvent::Kind::PointerMove, pointerAt(x, y)});
    frames(1);
  }
  void release(float x, float y = 960) {
    eng.queueInput({InputEvent::Kind::PointerUp, pointerAt(x, y)});
    frames(1);
  }
};

}  // namespace

TEST_F(UiSlider, ATouchSetsTheValueWhereItLandsInWholeSteps) {
  struct Case {
    // The value is (x - 340) / 400 rounded to the nearest 0.05: 443 gives 0.2575 and so 0.25, 352
    // gives 0.03 and goes up to 0.05, 344 gives 0.01 and goes down to 0.
    float x;
    float value;
  } cases[] = {{340, 0.0f}, {540, 0.5f}, {740, 1.0f}, {443, 0.25f}, {352, 0.05f}, {344, 0.0f}};
  for (const Case& c : cases) {
    press(c.x);
    release(c.x);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << "touch at x " << c.x;
  }
  EXPECT_EQ(under.clicks, 0) << "the button under the slider takes none of its touches";
}

TEST_F(UiSlider, TheValueFollowsTheFingerAlsoOffTheSliderUntilItComesUp) {
  press(540);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(slider->isDragged());
  move(640, 1400);  // far above the slider: still its finger
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  move(1000);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "beyond an end it stops at the end";
  // The release carries its own position and still sets the value: (440 - 340) / 400 = 0.25.
  release(440, 1400);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FALSE(slider->isDragged());
  move(740);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a move after the release changes nothing";
  // One change each for the press, the two moves and the release.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(under.clicks, 0);
}

TEST_F(UiSlider, FillAndHandleSitAtTheValue) {
  press(440);
  release(440);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.0f);
  const Rect knob = handle->canvasRect();
  EXPECT_NEAR(knob.x + knob.w / 2, 440.0f, 0.01f) << "the handle's middle sits at the value";
  EXPECT_NEAR(knob.w, 60.0f, 0.01f) << "and keeps its own size";
}

TEST_F(UiSlider, SetValueClampsSnapsAndCallsNobody) {
  // 0.33 is 6.6 steps of 0.05, so it snaps to the seventh.
  slider->setValue(0.33f);
  EXPECT_FLOAT_EQ(slider->value(), 0.35f);
  slider->setValue(-3.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  slider->setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  slider->setSteps(0);
  slider->setValue(0.333f);
  EXPECT_FLOAT_EQ(slider->value(), 0.333f) << "without steps any value holds";
  EXPECT_EQ(changes, 0);
  nlohmann::json out;
  slider->describe(out);
  // Compared as a double, so a plain widening of the float 0.333f would not be equal.
  EXPECT_EQ(out["value"], 0.333) << "the dump shows the value to three decimals";
}

TEST_F(UiSlider, HiddenMidDragItLetsTheFingerGo) {
  press(540);
  // Off and on again with no frame between, so the drag has to end in the switch itself; a drag
  // still held would take the move to 1.
  slider->object().setActive(false);
  slider->object().setActive(true);
  move(740);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FALSE(slider->isDragged());
}

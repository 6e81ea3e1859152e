/*
 * Drives buttons with queued pointer events and stepped frames, then reads click counters and
 * drawn colours to check who got the tap and how the button looked. The fixture's helpers only put
 * events in the engine's queue; the frame that follows handles them, so events queued together
 * fall into the same frame. Positions go through pointerAt, which takes canvas coordinates with y
 * pointing up. A few tests go round the pointer and call the ui functions that click a button
 * directly or tell why it can't be clicked. Click counts are running totals within a test.
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "engine/core/RunningWork.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiClick.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;
using uitest::pointerAt;

namespace {

struct UiButtons : ::testing::Test {
  // Must stay the first member: the scene and canvas below are initialised from it, and members
  // are initialised in declaration order.
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);

  void press(Vec2 p) { eng.queueInput({InputEvent::Kind::PointerDown, p}); }
  void move(Vec2 p) { eng.queueInput({InputEvent::Kind::PointerMove, p}); }
  void release(Vec2 p) { eng.queueInput({InputEvent::Kind::PointerUp, p}); }
  void frame() { eng.step(uitest::kFrame); }
};

// A row that counts its own clicks, for the clone test.
struct Row : Cloneable<Row> {
  int clicks = 0;
};

}  // namespace

TEST_F(UiButtons, WhatLiesOnTopTakesTheTap) {
  uitest::CountedButton below;
  // The button spans x 390 to 690 and the panel added next spans 240 to 540. So x 450 lies under
  // both, 650 on the button alone and 900 outside both.
  uitest::addCountedButton(canvas, "below", 540, 960, 300, 120, below);
  // A panel drawn after the button covers its left half.
  Image& panel = uitest::imageBox(canvas, "panel", 390, 960, 300, 400, Color{0, 0, 0, 0});

  struct Case {
    const char* what;
    Vec2 at;
    bool panelShown;
    int clicksAfter;
  };
  // The expected numbers are totals carried from row to row, so a row that repeats the previous
  // number means its tap was not counted. The order of the rows matters.
  const Case cases[] = {
      {"under an invisible panel", pointerAt(450, 960), true, 0},
      {"beside the panel", pointerAt(650, 960), true, 1},
      {"panel hidden", pointerAt(450, 960), false, 2},
      {"outside the button", pointerAt(900, 960), false, 2},
  };
  for (const auto& c : cases) {
    panel.object().setActive(c.panelShown);
    uitest::tap(eng, c.at);
    EXPECT_EQ(below.clicks, c.clicksAfter) << c.what;
  }

  // A panel that is not a raycast target lets taps through.
  panel.object().setActive(true);
  // The panel is active and in front again, so the raycast flag alone lets this tap through to the
  // button.
  panel.setRaycastTarget(false);
  uitest::tap(eng, pointerAt(450, 960));
  EXPECT_EQ(below.clicks, 3);
}

TEST_F(UiButtons, LaterCanvasesAndHigherSortingOrdersAreOnTop) {
  uitest::CountedButton low, high;
  uitest::addCountedButton(canvas, "low", 540, 960, 200, 200, low);
  Object& popup = uitest::canvasObject(scene, "Popup", 5);
  uitest::addCountedButton(popup, "high", 540, 960, 200, 200, high);
  uitest::tap(eng, pointerAt(540, 960));
  EXPECT_EQ(high.clicks, 1) << "the canvas with the higher sorting order is on top";
  EXPECT_EQ(low.clicks, 0);
  // Only the sorting order changes here. The same tap now reaches the first canvas, and high must
  // stay at 1.
  popup.getComponent<Canvas>()->setSortingOrder(-1);
  uitest::tap(eng, pointerAt(540, 960));
  EXPECT_EQ(low.clicks, 1);
  EXPECT_EQ(high.clicks, 1);
}

TEST_F(UiButtons, AClickNeedsPressAndReleaseOnTheSameButton) {
  uitest::CountedButton a, b;
  // The two buttons span x 200 to 400 and 700 to 900, which leaves 550 in the gap between them for
  // the wandering finger below.
  uitest::addCountedButton(canvas, "a", 300, 960, 200, 200, a);
  uitest::addCountedButton(canvas, "b", 800, 960, 200, 200, b);

  press(pointerAt(300, 960));
  release(pointerAt(800, 960));
  frame();
  EXPECT_EQ(a.clicks, 0) << "released on another button";
  EXPECT_EQ(b.clicks, 0) << "pressed elsewhere";

  // Wandering off and coming back still clicks; the pressed look follows the finger.
  Graphic& look = *a.button->targetGraphic();
  // Each stage gets its own frame, because the pressed state and the tint are read after the frame
  // that handled the event.
  press(pointerAt(300, 960));
  frame();
  EXPECT_TRUE(a.button->isPressed());
  EXPECT_LT(look.drawColor().r, 1.0f) << "pressed look";
  move(pointerAt(550, 960));
  frame();
  // Only the look is checked here. The press itself must survive leaving the button, or the
  // release further down would not click.
  EXPECT_EQ(look.drawColor().r, 1.0f) << "finger off the button";
  // The return and the release share a frame, so the move has to be handled before the release for
  // the click to count.
  move(pointerAt(310, 950));
  release(pointerAt(310, 950));
  frame();
  EXPECT_EQ(a.clicks, 1);
  EXPECT_FALSE(a.button->isPressed());
  EXPECT_EQ(look.drawColor(), Color::white()) << "released look";

  // A press alone is no click.
  press(pointerAt(800, 960));
  frame();
  frame();
  EXPECT_EQ(b.clicks, 0);
}

TEST_F(UiButtons, ANonInteractableButtonIgnoresTapsAndStillCoversWhatIsBelow) {
  uitest::CountedButton below, top;
  uitest::addCountedButton(canvas, "below", 540, 960, 300, 300, below);
  uitest::addCountedButton(canvas, "top", 540, 960, 100, 100, top);
  top.button->setInteractable(false);
  uitest::tap(eng, pointerAt(540, 960));
  EXPECT_EQ(top.clicks, 0);
  EXPECT_EQ(below.clicks, 0) << "the tap stops at the topmost target";
  EXPECT_EQ(top.button->targetGraphic()->drawColor(), top.button->disabledColor) << "disabled look";
  EXPECT_EQ(ui::whyNotClickable(*top.button), "not interactable");
  // The direct click obeys the same rule as the pointer: it returns false and runs no listener.
  EXPECT_FALSE(ui::click(*top.button));
  EXPECT_EQ(top.clicks, 0);

  top.button->setInteractable(true);
  EXPECT_EQ(top.button->targetGraphic()->drawColor(), Color::white());
  uitest::tap(eng, pointerAt(540, 960));
  EXPECT_EQ(top.clicks, 1);
}

TEST_F(UiButtons, ChildrenOfAButtonPassTheirTapsToIt) {
  uitest::CountedButton b;
  uitest::addCountedButton(canvas, "b", 540, 960, 400, 200, b);
  Object& button = b.button->object();
  // An icon (a raycast target) and a caption (not one, by default) inside the button.
  uitest::imageBox(button, "icon", 50, 100, 80, 80);
  Object& caption = uitest::box(button, "caption", 300, 100, 200, 100);
  caption.addComponent<Label>("GO");
  uitest::tap(eng, pointerAt(540 - 200 + 50, 960));
  uitest::tap(eng, pointerAt(540 - 200 + 300, 960));
  EXPECT_EQ(b.clicks, 2);
}

TEST_F(UiButtons, TheRunnersClickReportsWhyItCannotPress) {
  uitest::CountedButton b;
  uitest::addCountedButton(canvas, "b", 540, 960, 200, 200, b);
  EXPECT_EQ(ui::whyNotClickable(*b.button), "");
  // No input is queued and no frame is stepped here; the listener has already run when the call
  // returns.
  EXPECT_TRUE(ui::click(*b.button));
  EXPECT_EQ(b.clicks, 1);

  canvas.setActive(false);
  EXPECT_EQ(ui::whyNotClickable(*b.button), "hidden");
  EXPECT_FALSE(ui::click(*b.button));
  canvas.setActive(true);
  // Switching the component off gives the same reason as clearing its interactable flag, while an
  // inactive parent is reported as hidden.
  b.button->setEnabled(false);
  EXPECT_EQ(ui::whyNotClickable(*b.button), "not interactable");
  b.button->setEnabled(true);

  EXPECT_EQ(ui::whatCovers(*b.button), "");
  // Added after the button and centred on it, so it is drawn in front. The answer is the blocker's
  // path starting at the canvas, and asking sends no click.
  uitest::imageBox(canvas, "blocker", 540, 960, 50, 50);
  EXPECT_EQ(ui::whatCovers(*b.button), "Canvas/blocker");
  EXPECT_EQ(b.clicks, 1);
}

TEST_F(UiButtons, AClonedRowsButtonCallsItsOwnRow) {
  Object& rowTemplate = uitest::box(canvas, "row", 540, 1500, 600, 100);
  Row& templateRow = rowTemplate.addComponent<Row>();
  rowTemplate.addComponent<Image>();
  Button& button = rowTemplate.addComponent<Button>();
  // The listener receives its row as an argument and captures nothing. That lets the copied button
  // call the copied row; a captured reference would still lead to the template's row.
  button.onClick().addListener(templateRow, [](Row& r) { ++r.clicks; });

  Object& copy = eng.instantiate(rowTemplate, &canvas);
  // Moves the copy from y 1500 to 500, away from the template, so the tap can land on one of them
  // only.
  copy.getComponent<RectTransform>()->setAnchoredPosition({540, 500});
  eng.step(uitest::kFrame);
  uitest::tap(eng, pointerAt(540, 500));
  EXPECT_EQ(copy.getComponent<Row>()->clicks, 1);
  EXPECT_EQ(templateRow.clicks, 0);

  // A listener whose component is gone is skipped.
  eng.destroy(copy.getComponent<Row>());
  // Only the Row is destroyed. The copy keeps its Image and Button, so the tap still arrives at a
  // button whose listener has lost its target.
  eng.step(uitest::kFrame);
  uitest::tap(eng, pointerAt(540, 500));
  EXPECT_EQ(templateRow.clicks, 0);
}

TEST_F(UiButtons, TheScaleLookShrinksWhilePressed) {
  uitest::CountedButton b;
  uitest::addCountedButton(canvas, "b", 540, 960, 200, 100, b);
  b.button->setTransition(Button::Transition::Scale);
  press(pointerAt(540, 960));
  frame();
  // canvasRect includes the scale, so the shrinking shows in its width. The middle, x + w / 2, has
  // to stay at 540.
  Rect r = b.button->object().getComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(r.w, 200 * b.button->pressedScale, 1e-3f);
  EXPECT_NEAR(r.x + r.w / 2, 540, 1e-3f) << "shrinks about its pivot";
  release(pointerAt(540, 960));
  frame();
  EXPECT_NEAR(b.button->object().getComponent<RectTransform>()->canvasRect().w, 200, 1e-3f);
  EXPECT_EQ(b.clicks, 1);
}

TEST_F(UiButtons, AClickHandlerThatThrowsIsNamedWithItsButton) {
  uitest::CountedButton ok;
  uitest::addCountedButton(canvas, "okButton", 540, 960, 300, 120, ok);
  ok.button->onClick().addListener([] { throw std::runtime_error("boom"); });
  // Raw pointer coordinates do here: 960 is the middle of a 1920-high screen, so turning y upside
  // down leaves it where it is.
  press({540, 960});
  release({540, 960});
  // The exception leaves the engine's step and reaches the caller. The description of the running
  // work is read afterwards and must still name the handler that threw.
  EXPECT_THROW(frame(), std::runtime_error);
  const std::string running = RunningWork::describe();
  // Searching backwards from position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(running.rfind("click handler of engine::Button on ", 0), 0u) << running;
  EXPECT_NE(running.find("/okButton"), std::string::npos) << running;
}

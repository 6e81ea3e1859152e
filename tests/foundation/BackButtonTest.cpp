/*
 * Drives the back-button stack by showing, hiding and destroying panels. Showing a panel pushes
 * it, TopBackAction runs the top panel's BackAction, and hiding a panel pops whatever is on top,
 * even if that is another panel. The controller is a singleton rather than part of the fixture, so
 * the tests rely on its stack being empty when they start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "foundation/BackButtonController.h"
#include "foundation/BackButtonSupportPanel.h"
#include "foundation/BackButtonSupportSingleton.h"

using game::BackButtonController;
using game::BackButtonInterface;
using game::BackButtonSupportPanel;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A panel that closes over a few frames, as the screens do with their slide-out: its back action
// marks it closing and hides it later; presses during the closing are ignored.
class SlidingPanel : public engine::Cloneable<SlidingPanel, BackButtonSupportPanel> {
 public:
  int backPresses = 0;
  int closings = 0;
  // The press is counted before the check, so a test can tell a press that arrived from one that
  // began a closing. Without the early return a second press would count another closing and
  // schedule another hide.
  void BackAction() override {
    ++backPresses;
    if (willDisable) return;
    willDisable = true;
    ++closings;
    // The panel stays listed for these 0.2 s, about 12 frames, because the stack entry goes only
    // when the object is hidden.
    invoke("close", 0.2f, [this] { object().setActive(false); });
  }
};

struct BackFixture : ::testing::Test {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  BackButtonController& bbc = BackButtonController::Instance();

  // The object is switched off before the component is added, so the panel joins the stack only
  // when a test activates it, and the order of activation sets the order of the stack.
  SlidingPanel& panel(const std::string& name) {
    auto& o = scene.createObject(name);
    o.setActive(false);
    return o.addComponent<SlidingPanel>();
  }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) eng.step(kFrame);
  }
  // Copies from index 0, the bottom, upwards, so the last element is the panel the next press
  // reaches.
  std::vector<BackButtonInterface*> stack() const {
    std::vector<BackButtonInterface*> out;
    for (std::size_t i = 0; i < bbc.backStack.size(); ++i) out.push_back(bbc.backStack.at(i));
    return out;
  }
};
}  // namespace

TEST_F(BackFixture, TheTopPanelClosesFirstThenTheOneBelow) {
  SlidingPanel& a = panel("A");
  SlidingPanel& b = panel("B");
  a.object().setActive(true);
  b.object().setActive(true);
  EXPECT_EQ(stack(), (std::vector<BackButtonInterface*>{&a, &b}));

  EXPECT_TRUE(bbc.TopBackAction());
  EXPECT_EQ(b.backPresses, 1);
  EXPECT_EQ(a.backPresses, 0);
  EXPECT_EQ(bbc.backStack.size(), 2u) << "B leaves the stack only when it actually hides";
  // 18 frames, enough for the 0.2 s closing to finish.
  seconds(0.3);
  EXPECT_FALSE(b.object().activeSelf());
  EXPECT_EQ(stack(), (std::vector<BackButtonInterface*>{&a}));

  EXPECT_TRUE(bbc.TopBackAction());
  EXPECT_EQ(a.backPresses, 1);
  seconds(0.3);
  EXPECT_TRUE(bbc.backStack.empty());
  EXPECT_FALSE(bbc.TopBackAction()) << "an empty stack leaves the key to the caller";
}

TEST_F(BackFixture, APressWhileClosingReachesThePanelAgainAndIsIgnored) {
  SlidingPanel& b = panel("B");
  b.object().setActive(true);
  bbc.TopBackAction();
  // Only 6 frames, so the closing is still running when the second press comes.
  seconds(0.1);
  bbc.TopBackAction();
  EXPECT_EQ(b.backPresses, 2);
  EXPECT_EQ(b.closings, 1);
  seconds(0.3);
  EXPECT_TRUE(bbc.backStack.empty()) << "one hide, one pop";
  b.object().setActive(true);
  EXPECT_FALSE(b.willDisable) << "shown again, it can be closed again";
  bbc.TopBackAction();
  EXPECT_EQ(b.closings, 2);
}

TEST_F(BackFixture, HidingTakesTheTopEntryWhoeverHides) {
  SlidingPanel& a = panel("A");
  SlidingPanel& b = panel("B");
  a.object().setActive(true);
  b.object().setActive(true);
  a.object().setActive(false);
  EXPECT_EQ(stack(), (std::vector<BackButtonInterface*>{&a})) << "A's hide removed B's entry";

  // The first Pop takes the last entry; the second, and then B's hide, meet an empty stack.
  bbc.Pop();
  bbc.Pop();
  b.object().setActive(false);
  EXPECT_TRUE(bbc.backStack.empty()) << "popping an empty stack leaves it empty";
}

TEST_F(BackFixture, TheBaseBackActionHidesThePanel) {
  auto& o = scene.createObject("plain");
  auto& p = o.addComponent<BackButtonSupportPanel>();
  // This object was active from the start, so no setActive call marks its showing; a frame runs
  // before the stack is read.
  eng.step(kFrame);
  ASSERT_EQ(bbc.backStack.top(), &p);
  // The base action hides at once, so no frames are needed before the checks.
  bbc.TopBackAction();
  EXPECT_FALSE(o.activeSelf());
  EXPECT_TRUE(bbc.backStack.empty());
}

TEST_F(BackFixture, ADestroyedPanelStillListedReadsAsGoneAndTakesTheKey) {
  SlidingPanel& a = panel("A");
  SlidingPanel& b = panel("B");
  a.object().setActive(true);
  b.object().setActive(true);
  // Hidden out of order, A takes B's entry off and its own stays listed; then A is destroyed.
  a.object().setActive(false);
  eng.destroy(&a.object());
  // The destruction has to be carried out before the entry can read as null; the entry itself
  // stays and still counts in the size.
  eng.step(kFrame);
  ASSERT_EQ(bbc.backStack.size(), 1u);
  EXPECT_EQ(bbc.backStack.top(), nullptr);
  EXPECT_TRUE(bbc.TopBackAction()) << "the listed entry still takes the key, and nothing runs";
  // B is still shown but its entry is gone, so the press cannot reach it.
  EXPECT_EQ(b.backPresses, 0);
}

namespace {
struct TipLike : game::BackButtonSupportSingleton<TipLike> {};
}  // namespace

TEST_F(BackFixture, TheBackAwareSingletonJoinsTheStackWhenShown) {
  auto& o = scene.createObject("tip");
  o.setActive(false);
  auto& placed = o.addComponent<TipLike>();
  // The instance is found although its object is switched off, and asking for it does not put it
  // on the stack.
  EXPECT_EQ(TipLike::Instance(), &placed);
  EXPECT_TRUE(bbc.backStack.empty());
  o.setActive(true);
  EXPECT_EQ(bbc.backStack.top(), &placed);
}

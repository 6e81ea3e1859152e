/*
 * Builds a gauge panel with three bars in a small engine scene and checks what fills the bars and
 * what the panel reports outward. One test calls the panel while it is still inactive; others
 * switch it on and step a frame so that it starts. Outgoing calls are caught by lambdas put into
 * the GameCenter and ScreenServiceHooks singletons, which store their arguments in locals of the
 * test.
 */
#include "battle/ManageBoostGaugePanel.h"

#include <gtest/gtest.h>

#include "battle/BoostPanel.h"
#include "battle/ScreenServiceHooks.h"
#include "core/GameCenter.h"
#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/tween/TweenSystem.h"

using namespace game;

namespace {

struct GaugeFixture : ::testing::Test {
  engine::EngineWithModules eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  engine::Object& panelObject = scene.createObject("ManageBoostGaugePanel");
  ManageBoostGaugePanel* panel = nullptr;
  std::array<engine::Object*, 3> bars{};

  GaugeFixture() {
    // Kept inactive while it is assembled, so the panel cannot start before its three gauges are
    // in the list.
    panelObject.setActive(false);
    panel = &panelObject.addComponent<ManageBoostGaugePanel>();
    for (int i = 0; i < 3; ++i) {
      bars[i] = &panelObject.createChild("gauge" + std::to_string(i));
      // A quarter full, so a bar that reads 1 later must have been filled by the panel.
      bars[i]->transform().localScale.x = 0.25f;
      panel->gauges.add(bars[i]);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(1.0 / 60);
  }
  std::array<float, 3> fills() const {
    return {bars[0]->transform().localScale.x, bars[1]->transform().localScale.x, bars[2]->transform().localScale.x};
  }
};

constexpr std::array<float, 3> kFull{1.0f, 1.0f, 1.0f};

}  // namespace

TEST_F(GaugeFixture, UnlimitedModeFillsTheBarsAndStopsWhatWasDrainingThem) {
  auto& tweens = eng.service<engine::TweenSystem>();
  for (auto* bar : bars) tweens.scaleX(*bar, 0.0f, 5.0f);
  // Half a second into drains of 5 s. With the 2 s below only 2.5 s have passed, so a drain left
  // running would still be active and hold its bar below 1.
  frames(30);
  panel->OnUnlimitedBoostMode();
  frames(120);
  EXPECT_EQ(fills(), kFull);
  for (auto* bar : bars) EXPECT_FALSE(tweens.isTweening(*bar));
}

TEST_F(GaugeFixture, StartingTheBattleTurnsAutoShotOnWithTheShortInterval) {
  float term = -1.0f;
  GameCenter::Instance().hooks.setAutoShotTerm = [&](float seconds) { term = seconds; };
  panelObject.setActive(true);
  frames(1);
  EXPECT_EQ(fills(), kFull);
  EXPECT_TRUE(GameCenter::Instance().bAutoShot);
  EXPECT_FLOAT_EQ(term, 0.25f);
  // The hook holds a reference to the local term, so it is removed before the test returns.
  GameCenter::Instance().hooks.setAutoShotTerm = nullptr;
}

TEST_F(GaugeFixture, EachGaugeButtonAsksForItsOwnRewardAdAndTheBarsStayFull) {
  std::vector<REWARD_TYPE> asked;
  ScreenServiceHooks::Instance().showRewardedAd = [&](REWARD_TYPE t) { asked.push_back(t); };
  panelObject.setActive(true);
  frames(1);
  panel->ShowAutoShot();
  panel->ShowDoublePower();
  panel->ShowDoubleCoin();
  frames(10);
  EXPECT_EQ(asked, (std::vector<REWARD_TYPE>{BOOST_AUTO_ATTACK, BOOST_DOUBLE_POWER, BOOST_DOUBLE_COIN}));
  EXPECT_EQ(fills(), kFull);
}

TEST_F(GaugeFixture, ARewardReachesTheDispatchWithItsPanelAndKind) {
  engine::Object& boostObject = scene.createObject("BoostPanel");
  BoostPanel& boost = boostObject.addComponent<BoostPanel>();
  boost.manageBoostGaugePanel = panel;
  std::vector<std::pair<BoostPanel*, REWARD_TYPE>> paid;
  ScreenServiceHooks::Instance().boostRewardedAction = [&](BoostPanel& p, REWARD_TYPE t) { paid.push_back({&p, t}); };
  boost.BoostRewardedAction(CONTINUE);
  boost.BoostRewardedAction(SUPER_BOOST);
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[0].first, &boost);
  EXPECT_EQ(paid[0].second, CONTINUE);
  EXPECT_EQ(paid[1].second, SUPER_BOOST);
  EXPECT_EQ(boost.manageBoostGaugePanel.get(), panel) << "the dispatch reaches the gauges through the panel";
}

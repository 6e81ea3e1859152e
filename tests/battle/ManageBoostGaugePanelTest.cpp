/*
 * Checks the three boost gauges in the full battle: that unlimited mode keeps them full, that auto
 * shot is on from the start, and that ad requests and rewards reach the ads hook with the right
 * kind. Load builds the battle and caches the bars, so it comes before anything that touches panel
 * or bars. Cases about ads then swap a recorder into the hook slot and compare what it collected.
 */
#include "battle/ManageBoostGaugePanel.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"

#include "battle/BoostPanel.h"
#include "core/Hooks.h"
#include "support/FillSlot.h"
#include "core/GameCenter.h"
#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/tween/TweenSystem.h"

using namespace game;

namespace {

// The shipped boost gauges of the HUD, in the shipped battle (loaded by each case once it has
// set up what it listens to).
struct GaugeFixture : battletest::BattleFixture {
  ManageBoostGaugePanel* panel = nullptr;
  std::array<engine::Object*, 3> bars{};

  // A failed assertion here returns from Load alone, so the test body would go on with null bars.
  void Load() {
    BuildBattle();
    panel = eng->findObjectOfType<ManageBoostGaugePanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->gauges.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) bars[i] = panel->gauges[i];
  }
  void frames(int n) { Frames(n); }
  std::array<float, 3> fills() const {
    return {bars[0]->transform().localScale.x, bars[1]->transform().localScale.x, bars[2]->transform().localScale.x};
  }
};

// Compared exactly, so a bar that is merely close to full fails.
constexpr std::array<float, 3> kFull{1.0f, 1.0f, 1.0f};

}  // namespace

TEST_F(GaugeFixture, UnlimitedModeFillsTheBarsAndStopsWhatWasDrainingThem) {
  Load();
  auto& tweens = eng->service<engine::TweenSystem>();
  // Five-second drains, half a second of which run before unlimited mode starts.
  for (auto* bar : bars) tweens.scaleX(*bar, 0.0f, 5.0f);
  frames(30);
  panel->OnUnlimitedBoostMode();
  // Two seconds more end well inside the five, so a surviving drain would still be running and
  // show up below.
  frames(120);
  EXPECT_EQ(fills(), kFull);
  for (auto* bar : bars) EXPECT_FALSE(tweens.isTweening(*bar));
}

TEST_F(GaugeFixture, StartingTheBattleTurnsAutoShotOnWithTheShortInterval) {
  Load();
  EXPECT_EQ(fills(), kFull);
  EXPECT_TRUE(GameCenter::Instance().bAutoShot);
  EXPECT_FLOAT_EQ(hero->autoShotTerm, 0.25f) << "the heroine fires every quarter second";
}

TEST_F(GaugeFixture, EachGaugeButtonAsksForItsOwnRewardAdAndTheBarsStayFull) {
  Load();
  // In place of the ads manager, which filled the slot as the battle woke.
  struct Ads : AdsManagerHook {
    std::vector<REWARD_TYPE> asked;
    void Show(REWARD_TYPE type) override { asked.push_back(type); }
  } ads;
  testsupport::FillSlot fill(Hooks::Instance().ads, ads);
  std::vector<REWARD_TYPE>& asked = ads.asked;
  panel->ShowAutoShot();
  panel->ShowDoublePower();
  panel->ShowDoubleCoin();
  frames(10);
  // Comparing the whole list checks the order too, and that no button asked twice.
  EXPECT_EQ(asked, (std::vector<REWARD_TYPE>{BOOST_AUTO_ATTACK, BOOST_DOUBLE_POWER, BOOST_DOUBLE_COIN}));
  EXPECT_EQ(fills(), kFull);
}

TEST_F(GaugeFixture, ARewardReachesTheDispatchWithItsKind) {
  Load();
  BoostPanel& boost = *eng->findObjectOfType<BoostPanel>(true);
  struct Ads : AdsManagerHook {
    std::vector<REWARD_TYPE> paid;
    void BoostRewardedAction(REWARD_TYPE theType) override { paid.push_back(theType); }
  } ads;
  testsupport::FillSlot fill(Hooks::Instance().ads, ads);
  // CONTINUE must pass through unchanged just as a boost does.
  boost.BoostRewardedAction(CONTINUE);
  boost.BoostRewardedAction(SUPER_BOOST);
  EXPECT_EQ(ads.paid, (std::vector<REWARD_TYPE>{CONTINUE, SUPER_BOOST}));
  EXPECT_EQ(boost.manageBoostGaugePanel.get(), panel) << "the dispatch reaches the gauges through the panel";
}

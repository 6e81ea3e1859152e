/*
 * Tests the session's counters and flags, which pass to the battle's screens through hook slots
 * and to the save through GameProperty. A setter changes the value in memory and calls the
 * matching slot if it is filled; Save stores part of the session, and Refresh loads it again
 * without calling the slots. A spy fills the slots where a test needs to see the calls. The
 * environment is started before the session is fetched, because the session reads its values from
 * the save.
 */
#include "core/GameCenter.h"

#include <gtest/gtest.h>

#include "core/GameProperty.h"
#include "core/Hooks.h"
#include "core/StateTestEnv.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

// Stands in for the battle's screens on the slots the session calls, and empties them again.
struct ScreensSpy : GameControllerHook, HeroHook, InGamePanelHook {
  int stageShown = 0, coinRefreshes = 0, oilRefreshes = 0, rankRefreshes = 0;
  float term = 0;
  // A start value the session would not produce, so a missing call can be told from an empty text.
  std::string fever = "untouched";
  ScreensSpy() {
    Hooks& h = Hooks::Instance();
    h.gameController.fill(this);
    h.hero.fill(this);
    h.ingamePanel.fill(this);
  }
  // The slots must be emptied before the spy is gone, or later setters would call a dead object.
  // Tests declare the spy after the environment, so it is destroyed first.
  ~ScreensSpy() override {
    Hooks& h = Hooks::Instance();
    h.gameController.clear();
    h.hero.clear();
    h.ingamePanel.clear();
  }
  void ShowStage(int stage) override { stageShown = stage; }
  void SetFeverProgressText(const std::string& text) override { fever = text; }
  void SetAutoShotTerm(float seconds) override { term = seconds; }
  void RefreshCoinText() override { ++coinRefreshes; }
  void RefreshTigerOilText() override { ++oilRefreshes; }
  void RefreshRankgPoint() override { ++rankRefreshes; }
};

TEST(GameCenter, FreshInstallLoadsTheDefaults) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  EXPECT_EQ(gc.Stage(), 1);
  EXPECT_EQ(gc.Coin(), 1600);
  EXPECT_EQ(gc.TigerOil(), 0);
  EXPECT_EQ(gc.RankingPoint(), 1);
  EXPECT_EQ(gc.NumKillMobOnFever(), 0);
  EXPECT_EQ(gc.totalKillMob, 0);
  EXPECT_EQ(gc.tipIndex, 2147483647);
  EXPECT_EQ(gc.phase, GameCenter::GAME_PHASE::INTRO);
}

// A kill is worth five percent: 7 kills show "35%", and from 20 kills, which is 100 percent, the
// text changes to "tap!".
TEST(GameCenter, FeverProgressTextAndFraction) {
  struct Case {
    int kills;
    const char* text;
  } cases[] = {{0, "0%"}, {1, "5%"}, {7, "35%"}, {19, "95%"}, {20, "tap!"}, {21, "tap!"}};
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  ScreensSpy screens;
  for (const auto& c : cases) {
    gc.SetNumKillMobOnFever(c.kills);
    EXPECT_EQ(screens.fever, c.text) << c.kills;
    EXPECT_EQ(gc.NumKillMobOnFever(), c.kills);
  }
  // Every count from 0 to 19 shows five per kill, through float arithmetic.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(GameCenter::FeverProgressText(k), std::to_string(5 * k) + "%");
  // A count from an edited save whose percentage does not fit an int still reads as full.
  EXPECT_EQ(GameCenter::FeverProgressText(2147483647), "tap!");
  // 250000000 percent, which fits an int, unlike the count before it; both read as full.
  EXPECT_EQ(GameCenter::FeverProgressText(50000000), "tap!");
  EXPECT_EQ(GameCenter::FeverProgressText(-1), "-5%");
  // Five times this count is -10737418240, far below the int range, so the text stops at the
  // lowest int.
  EXPECT_EQ(GameCenter::FeverProgressText(-2147483647 - 1), "-2147483648%");
  gc.SetNumKillMobOnFever(20);
  EXPECT_FLOAT_EQ(gc.FeverProgress(), 1.0f);
  gc.SetNumKillMobOnFever(21);
  // The fraction is kills divided by 20 and is not capped: 21 / 20 = 1.05. Whoever draws it has to
  // expect values above 1.
  EXPECT_FLOAT_EQ(gc.FeverProgress(), 1.05f);
}

TEST(GameCenter, SettersReachTheirSlotsAndOnlyStoreWhileTheyAreEmpty) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  // No spy exists yet, so these setters run against empty slots and must store the value without a
  // call.
  gc.SetCoin(5);
  gc.SetStage(3);
  gc.SetIsAutoShot(true);
  EXPECT_EQ(gc.Coin(), 5);
  EXPECT_EQ(gc.Stage(), 3);

  ScreensSpy screens;
  gc.SetStage(9);
  gc.SetCoin(10);
  gc.SetTigerOil(2);
  gc.SetRankingPoint(3);
  EXPECT_EQ(screens.stageShown, 9);
  // One refresh, since the earlier SetCoin(5) came before the spy was there.
  EXPECT_EQ(screens.coinRefreshes, 1);
  EXPECT_EQ(screens.oilRefreshes, 1);
  EXPECT_EQ(screens.rankRefreshes, 1);
  gc.SetIsAutoShot(true);
  EXPECT_FLOAT_EQ(screens.term, 0.25f);
  gc.SetIsAutoShot(false);
  EXPECT_FLOAT_EQ(screens.term, 1.0f);
  EXPECT_FALSE(gc.bAutoShot);
}

TEST(GameCenter, AddCoinStopsAtTheIntLimits) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  ScreensSpy screens;
  gc.SetCoin(2147483000);
  // 2147483000 + 647 is exactly the largest int; the next addition would overflow and has to stay
  // there.
  gc.AddCoin(647);
  EXPECT_EQ(gc.Coin(), 2147483647);
  gc.AddCoin(1000000);
  EXPECT_EQ(gc.Coin(), 2147483647);
  gc.AddCoin(-2147483647);
  EXPECT_EQ(gc.Coin(), 0);
  // One SetCoin and three AddCoin calls: the addition that changed nothing refreshes the text as
  // well.
  EXPECT_EQ(screens.coinRefreshes, 4);
}

TEST(GameCenter, AddRankingPointStopsAtTheIntLimit) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  gc.SetRankingPoint(2147483000);
  // The sum would be 353 above the largest int.
  gc.AddRankingPoint(1000);
  EXPECT_EQ(gc.RankingPoint(), 2147483647);
  gc.AddRankingPoint(1);
  EXPECT_EQ(gc.RankingPoint(), 2147483647);
  gc.SetRankingPoint(5);
  gc.AddRankingPoint(1000);
  EXPECT_EQ(gc.RankingPoint(), 1005);
}

TEST(GameCenter, BoostsReadTrueWhateverWasSet) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  gc.SetIsDoublePower(false);
  gc.SetIsDoubleCoin(false);
  gc.SetIsAutoShot(false);
  EXPECT_TRUE(gc.IsDoublePower());
  EXPECT_TRUE(gc.IsDoubleCoin());
  EXPECT_TRUE(gc.IsAutoShot());
  // The field keeps what was set while the getter reports true, so only the field tells what the
  // caller chose.
  EXPECT_FALSE(gc.bDoublePower);
}

TEST(GameCenter, SaveThenRestartRestoresTheSessionButNotAnUnsavedStage) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  gc.SetCoin(12345);
  gc.SetTigerOil(17);
  gc.SetRankingPoint(2222);
  gc.SetNumKillMobOnFever(13);
  gc.totalKillMob = 321;
  gc.SetStage(8);  // only in memory; the boss win stores the stage itself
  gc.tipIndex = 3;
  gc.Save();
  // Changes after the last Save are lost with the process.
  gc.SetCoin(1);
  env.stop();

  env.start();
  // The session object outlives the restart and still holds the coin count of 1, so without this
  // call the checks would read memory and not the save.
  gc.Refresh();  // what a new process does when it creates the session
  EXPECT_EQ(gc.Coin(), 12345);
  EXPECT_EQ(gc.TigerOil(), 17);
  EXPECT_EQ(gc.RankingPoint(), 2222);
  EXPECT_EQ(gc.NumKillMobOnFever(), 13);
  EXPECT_EQ(gc.totalKillMob, 321);
  EXPECT_EQ(gc.Stage(), 1);
  // Save leaves the tip index out too: the 3 is gone and the default is back.
  EXPECT_EQ(gc.tipIndex, 2147483647);
}

TEST(GameCenter, RefreshReadsTheSavedPropertiesAndShowsNothing) {
  StateTestEnv env;
  env.start();
  auto& p = GameProperty::Instance();
  p.SetMaxLevel(5);
  p.SetTipIndex(12);
  auto& gc = GameCenter::Instance();
  ScreensSpy screens;
  // Changed after the session was fetched, so a stage of 6 proves that Refresh reads the save
  // again.
  p.SetMaxLevel(6);
  gc.Refresh();
  EXPECT_EQ(gc.Stage(), 6);
  EXPECT_EQ(gc.tipIndex, 12);
  EXPECT_EQ(screens.stageShown, 0);
  EXPECT_EQ(screens.coinRefreshes, 0);
}

TEST(GameCenter, ASavedStageOutsideTheGameStartsOnTheNearestWithOneWarning) {
  struct Case {
    int saved;
    int played;
  } cases[] = {{-5, 1}, {0, 1}, {101, 100}, {2147483647, 100}, {-2147483647 - 1, 1}, {1, 1}, {100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    StateTestEnv env;
    env.start();
    auto& p = GameProperty::Instance();
    p.SetMaxLevel(c.saved);
    std::vector<std::string> warnings;
    engine::log::setSink([&](engine::log::Level l, std::string_view m) {
      if (l == engine::log::Level::Warning) warnings.emplace_back(m);
    });
    // If the session is created here, it already corrects the save and warns, and Refresh then
    // finds a valid stage. If it exists already, Refresh does both. Either way one warning
    // results.
    auto& gc = GameCenter::Instance();
    gc.Refresh();
    engine::log::setSink({});
    EXPECT_EQ(gc.Stage(), c.played);
    // The corrected stage is written back, so the next start finds a valid one: a saved 101
    // becomes 100.
    EXPECT_EQ(p.GetMaxLevel(), c.played) << "the save holds the stage played";
    EXPECT_EQ(warnings.size(), c.saved == c.played ? 0u : 1u);
  }
}

}  // namespace

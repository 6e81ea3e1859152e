#include "core/GameCenter.h"

#include <gtest/gtest.h>

#include "core/GameProperty.h"
#include "core/StateTestEnv.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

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

TEST(GameCenter, FeverProgressTextAndFraction) {
  struct Case {
    int kills;
    const char* text;
  } cases[] = {{0, "0%"}, {1, "5%"}, {7, "35%"}, {19, "95%"}, {20, "tap!"}, {21, "tap!"}};
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  std::string shown = "untouched";
  gc.hooks.setFeverProgressText = [&](const std::string& t) { shown = t; };
  for (const auto& c : cases) {
    gc.SetNumKillMobOnFever(c.kills);
    EXPECT_EQ(shown, c.text) << c.kills;
    EXPECT_EQ(gc.NumKillMobOnFever(), c.kills);
  }
  // Every count from 0 to 19 shows five per kill, through float arithmetic.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(GameCenter::FeverProgressText(k), std::to_string(5 * k) + "%");
  // A count from an edited save whose percentage does not fit an int still reads as full.
  EXPECT_EQ(GameCenter::FeverProgressText(2147483647), "tap!");
  EXPECT_EQ(GameCenter::FeverProgressText(50000000), "tap!");
  EXPECT_EQ(GameCenter::FeverProgressText(-1), "-5%");
  EXPECT_EQ(GameCenter::FeverProgressText(-2147483647 - 1), "-2147483648%");
  gc.SetNumKillMobOnFever(20);
  EXPECT_FLOAT_EQ(gc.FeverProgress(), 1.0f);
  gc.SetNumKillMobOnFever(21);
  EXPECT_FLOAT_EQ(gc.FeverProgress(), 1.05f);
  gc.hooks = {};
}

TEST(GameCenter, SettersReachTheirHooksAndOnlyStoreWithoutThem) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  gc.SetCoin(5);
  gc.SetStage(3);
  gc.SetIsAutoShot(true);
  EXPECT_EQ(gc.Coin(), 5);
  EXPECT_EQ(gc.Stage(), 3);

  int stageShown = 0, coinRefreshes = 0, oilRefreshes = 0, rankRefreshes = 0;
  float term = 0;
  gc.hooks.showStage = [&](int s) { stageShown = s; };
  gc.hooks.refreshCoinText = [&] { ++coinRefreshes; };
  gc.hooks.refreshTigerOilText = [&] { ++oilRefreshes; };
  gc.hooks.refreshRankgPoint = [&] { ++rankRefreshes; };
  gc.hooks.setAutoShotTerm = [&](float t) { term = t; };
  gc.SetStage(9);
  gc.SetCoin(10);
  gc.SetTigerOil(2);
  gc.SetRankingPoint(3);
  EXPECT_EQ(stageShown, 9);
  EXPECT_EQ(coinRefreshes, 1);
  EXPECT_EQ(oilRefreshes, 1);
  EXPECT_EQ(rankRefreshes, 1);
  gc.SetIsAutoShot(true);
  EXPECT_FLOAT_EQ(term, 0.25f);
  gc.SetIsAutoShot(false);
  EXPECT_FLOAT_EQ(term, 1.0f);
  EXPECT_FALSE(gc.bAutoShot);
  gc.hooks = {};
}

TEST(GameCenter, AddCoinStopsAtTheIntLimits) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  int refreshes = 0;
  gc.hooks.refreshCoinText = [&] { ++refreshes; };
  gc.SetCoin(2147483000);
  gc.AddCoin(647);
  EXPECT_EQ(gc.Coin(), 2147483647);
  gc.AddCoin(1000000);
  EXPECT_EQ(gc.Coin(), 2147483647);
  gc.AddCoin(-2147483647);
  EXPECT_EQ(gc.Coin(), 0);
  EXPECT_EQ(refreshes, 4);
  gc.hooks = {};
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
  gc.Refresh();  // what a new process does when it creates the session
  EXPECT_EQ(gc.Coin(), 12345);
  EXPECT_EQ(gc.TigerOil(), 17);
  EXPECT_EQ(gc.RankingPoint(), 2222);
  EXPECT_EQ(gc.NumKillMobOnFever(), 13);
  EXPECT_EQ(gc.totalKillMob, 321);
  EXPECT_EQ(gc.Stage(), 1);
  EXPECT_EQ(gc.tipIndex, 2147483647);
}

TEST(GameCenter, RefreshReadsTheSavedPropertiesAndShowsNothing) {
  StateTestEnv env;
  env.start();
  auto& p = GameProperty::Instance();
  p.SetMaxLevel(5);
  p.SetTipIndex(12);
  auto& gc = GameCenter::Instance();
  bool shown = false;
  gc.hooks.showStage = [&](int) { shown = true; };
  gc.hooks.refreshCoinText = [&] { shown = true; };
  p.SetMaxLevel(6);
  gc.Refresh();
  EXPECT_EQ(gc.Stage(), 6);
  EXPECT_EQ(gc.tipIndex, 12);
  EXPECT_FALSE(shown);
  gc.hooks = {};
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
    auto& gc = GameCenter::Instance();
    gc.Refresh();
    engine::log::setSink({});
    EXPECT_EQ(gc.Stage(), c.played);
    EXPECT_EQ(p.GetMaxLevel(), c.played) << "the save holds the stage played";
    EXPECT_EQ(warnings.size(), c.saved == c.played ? 0u : 1u);
  }
}

}  // namespace

// The ads manager with a local network on a clock of the test's own.
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "sdk/LocalAdNetwork.h"

using namespace game;
using sdk::LocalAdNetwork;
using sdk::LocalRewardedAd;

namespace {

// Runs the manager on a network whose time and luck come from the test: clock moves only in
// Advance, and draws decides in order which loads find an ad.
struct AdsFixture : ::testing::Test {
  engine::EngineWithModules eng{engine::EngineConfig{}};
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  double clock = 0.0;
  std::vector<double> draws;
  std::size_t nextDraw = 0;
  LocalAdNetwork* network = nullptr;
  AdsManager* ads = nullptr;

  void SetUp() override {
    LocalAdNetwork::Config c;
    c.clock = [this] { return clock; };
    // When the scripted draws run out the answer is 0.0, which is under the fill rate of 0.5, so
    // later loads find an ad.
    c.draw = [this] { return nextDraw < draws.size() ? draws[nextDraw++] : 0.0; };
    c.loadSeconds = 1.0;
    c.fillRate = 0.5;
    c.rewardSeconds = 5.0;
    auto owned = std::make_unique<LocalAdNetwork>(c);
    // The plain pointer is taken before ownership moves away in the next call; the fixture uses
    // the network through it but does not own it.
    network = owned.get();
    AdsManager::UseNetworkOnCreation(std::move(owned));
  }
  // Clears the network set for creation, so one that no manager took does not carry over into the
  // next test.
  void TearDown() override { AdsManager::UseNetworkOnCreation(nullptr); }

  // Starts the manager; the two first loads find an ad or not as told.
  void Start(bool primaryFills, bool secondaryFills) {
    // The primary draws first, then the secondary. Start(false, true) gives {0.9, 0.1}: 0.9 is
    // over the fill rate of 0.5 and fails, 0.1 is under it and fills.
    draws = {primaryFills ? 0.1 : 0.9, secondaryFills ? 0.1 : 0.9};
    ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    eng.step(1.0 / 60);  // starts: both ads begin to load
    Advance(1.0);
  }
  // The order matters: the clock moves first so that tick sees the new time, and the step then
  // runs the callbacks. Advance(0.0) moves no time and only delivers what is waiting.
  void Advance(double seconds) {
    clock += seconds;
    network->tick();
    eng.step(1.0 / 60);  // what the network's threads handed over runs now
  }
  // Asks the manager for the slot's ad on each call, so after a refill it gives the new ad. The
  // cast relies on the fixture's network being a LocalAdNetwork.
  LocalRewardedAd& primary() { return static_cast<LocalRewardedAd&>(*ads->PrimaryAd()); }
  LocalRewardedAd& secondary() { return static_cast<LocalRewardedAd&>(*ads->SecondaryAd()); }
};

TEST_F(AdsFixture, ThePrimaryIsShownEvenWhenBothAreReady) {
  Start(true, true);
  ads->Show(BOOST_AUTO_ATTACK);
  EXPECT_EQ(network->showing(), &primary());
  EXPECT_EQ(ads->rewardType, BOOST_AUTO_ATTACK);
}

TEST_F(AdsFixture, TheSecondaryServesWhenThePrimaryIsNotReadyWithoutReloadingIt) {
  Start(false, true);
  ads->Show(CONTINUE);
  EXPECT_EQ(network->showing(), &secondary());
  // Failed and not Loading: showing the secondary has not started another load of the primary.
  EXPECT_EQ(primary().state(), LocalRewardedAd::State::Failed);
}

TEST_F(AdsFixture, NoAdReadyReloadsBothSlotsWithTheSameAdsAndPaysNothing) {
  Start(false, false);
  sdk::RewardedAd* firstPrimary = ads->PrimaryAd();
  sdk::RewardedAd* firstSecondary = ads->SecondaryAd();
  // Rewinds the script, so the two reloads that Show starts both find an ad.
  draws = {0.1, 0.1};
  nextDraw = 0;
  ads->Show(BOOST_DOUBLE_COIN);
  EXPECT_EQ(network->showing(), nullptr);
  EXPECT_EQ(ads->PrimaryAd(), firstPrimary);
  EXPECT_EQ(ads->SecondaryAd(), firstSecondary);
  EXPECT_EQ(primary().state(), LocalRewardedAd::State::Loading);
  EXPECT_EQ(secondary().state(), LocalRewardedAd::State::Loading);
  Advance(1.0);
  EXPECT_TRUE(primary().isLoaded());
  EXPECT_EQ(ads->RewardsPaid(), 0u);
}

TEST_F(AdsFixture, AWatchedAdPaysOnceAndItsSlotIsRefilledWithAFreshAd) {
  Start(true, true);
  sdk::RewardedAd* first = ads->PrimaryAd();
  sdk::RewardedAd* other = ads->SecondaryAd();
  ads->Show(BOOST_DOUBLE_POWER);
  // Five seconds is exactly rewardSeconds, so the reward falls due in this tick.
  Advance(5.0);
  EXPECT_EQ(ads->RewardsPaid(), 1u);
  // The network repeats the event: nothing more is paid.
  LocalRewardedAd& shown = primary();
  ads->HandleUserEarnedReward(shown);
  Advance(0.1);
  EXPECT_EQ(ads->RewardsPaid(), 1u);
  shown.close();
  Advance(0.0);
  EXPECT_NE(ads->PrimaryAd(), first);
  EXPECT_EQ(ads->SecondaryAd(), other);
  // A second closing of the old ad, after its slot was refilled, changes nothing.
  ads->HandleRewardedAdClosed(shown);
  sdk::RewardedAd* fresh = ads->PrimaryAd();
  Advance(0.0);
  EXPECT_EQ(ads->PrimaryAd(), fresh);
}

TEST_F(AdsFixture, ClosingEarlyPaysNothingAndClosingTheSecondaryRenewsOnlyIt) {
  Start(false, true);
  sdk::RewardedAd* first = ads->PrimaryAd();
  sdk::RewardedAd* second = ads->SecondaryAd();
  ads->Show(CONTINUE);
  // Two seconds fall short of the five needed. The ten after the closing would more than make up
  // the rest if the closed ad still counted.
  Advance(2.0);
  secondary().close();
  Advance(10.0);
  EXPECT_EQ(ads->RewardsPaid(), 0u);
  EXPECT_EQ(ads->PrimaryAd(), first);
  EXPECT_NE(ads->SecondaryAd(), second);
}

TEST(AdsManagerTest, EachKindHasItsRewardText) {
  struct Case {
    int type;
    const char* text;
  };
  // Only 1001 to 1005 have a text of their own; 0, the next number 1006 and the unrelated 5 all
  // give "undefined".
  for (Case c : {Case{0, "undefined"}, Case{1001, "autoshot"}, Case{1002, "powerup"}, Case{1003, "boostCoin"},
                 Case{1004, "superboost"}, Case{1005, "continue"}, Case{1006, "undefined"}, Case{5, "undefined"}})
    EXPECT_EQ(AdsManager::GetRewardString(static_cast<REWARD_TYPE>(c.type)), c.text) << c.type;
}

}  // namespace

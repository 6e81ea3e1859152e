/*
 * Drives the rewarded-ad network with a clock and random draws set by hand, so load time, fill and
 * reward depend on the numbers in each test and not on real time. Net owns the network and feeds
 * it both; its advance() is the step that makes the network notice that time has passed. An ad
 * goes from load() through a tick to loaded, then from show() through more ticks to its reward,
 * and close() ends it. The tests watch this through the ad's callbacks and the network's
 * showing().
 */
#include "sdk/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "services/ServicesTestSupport.h"

using sdk::AdRequest;
using sdk::LocalAdNetwork;
using sdk::LocalRewardedAd;
using sdk::RewardedAd;

namespace {

// The two lambdas hold this, so a Net must stay where it was built. The network is declared last
// and so is destroyed first, while the clock and draws it reads still exist.
struct Net {
  double clock = 0.0;
  std::vector<double> draws;
  std::size_t next = 0;
  std::unique_ptr<LocalAdNetwork> network;

  explicit Net(double fill = 1.0, double load = 1.5, double reward = 5.0) {
    LocalAdNetwork::Config c;
    c.clock = [this] { return clock; };
    // Once the list runs out the draw is 0.0, which finds an ad at a fill rate above zero, so
    // tests that leave draws empty get their ad.
    c.draw = [this] { return next < draws.size() ? draws[next++] : 0.0; };
    c.fillRate = fill;
    c.loadSeconds = load;
    c.rewardSeconds = reward;
    c.creatives = {{"ruvi_1007_front", "A", "a"}, {"team_03_f", "B", "b"}};
    network = std::make_unique<LocalAdNetwork>(std::move(c));
  }
  void advance(double seconds) {
    // The clock moves before the tick; the other way round the network would act on the old time.
    clock += seconds;
    network->tick();
  }
};

// The cast is not checked at run time, so pass ads made by a LocalAdNetwork and not a null
// pointer.
LocalRewardedAd& local(const std::shared_ptr<RewardedAd>& ad) { return static_cast<LocalRewardedAd&>(*ad); }

TEST(LocalAdNetworkTest, AnAdLoadsAfterTheLoadTimeOfTheClock) {
  Net n(1.0, 1.5);
  auto ad = n.network->createRewardedAd("unit-a");
  int loaded = 0;
  ad->onLoaded = [&](RewardedAd& sender) {
    EXPECT_EQ(&sender, ad.get());
    ++loaded;
  };
  ad->load(AdRequest{{"device-1"}});
  EXPECT_EQ(local(ad).request().testDevices, std::vector<std::string>{"device-1"});
  n.advance(1.4);
  EXPECT_FALSE(ad->isLoaded());
  n.advance(0.1);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(loaded, 1);
  // Loading a loaded ad again changes nothing.
  ad->load(AdRequest{});
  n.advance(5);
  EXPECT_EQ(loaded, 1);
}

TEST(LocalAdNetworkTest, TheFillRateDecidesWhetherALoadFindsAnAd) {
  struct Case {
    double fill;
    double draw;
    bool found;
  };
  // A draw has to be strictly below the fill rate: at 0.5, 0.49 finds an ad and 0.5 does not, and
  // at 0.0 even a draw of 0.0 finds none.
  for (Case c : {Case{1.0, 0.999, true}, Case{0.0, 0.0, false}, Case{0.5, 0.49, true}, Case{0.5, 0.5, false}}) {
    Net n(c.fill, 0.0);
    n.draws = {c.draw};
    auto ad = n.network->createRewardedAd("unit");
    std::string failure;
    ad->onFailedToLoad = [&](RewardedAd&, const std::string& why) { failure = why; };
    ad->load(AdRequest{});
    n.advance(0);
    EXPECT_EQ(ad->isLoaded(), c.found) << c.fill << " " << c.draw;
    EXPECT_EQ(failure.empty(), c.found);
    // A failed ad can be loaded again.
    if (!c.found) {
      EXPECT_EQ(local(ad).state(), LocalRewardedAd::State::Failed);
    }
  }
}

TEST(LocalAdNetworkTest, WatchingToTheEndEarnsOnceThenClosingTellsTheSender) {
  Net n(1.0, 0.0, 5.0);
  auto ad = n.network->createRewardedAd("unit");
  const auto mainThread = std::this_thread::get_id();
  int earned = 0, closed = 0;
  bool earnedOffMain = false;
  ad->onUserEarnedReward = [&](RewardedAd& sender) {
    EXPECT_EQ(&sender, ad.get());
    // The reward is expected on another thread than the one that ticks the network, so a handler
    // must pass main-thread work on itself.
    earnedOffMain = std::this_thread::get_id() != mainThread;
    ++earned;
  };
  ad->onClosed = [&](RewardedAd& sender) {
    EXPECT_EQ(&sender, ad.get());
    ++closed;
  };
  ad->load(AdRequest{});
  n.advance(0);
  ad->show();
  EXPECT_EQ(n.network->showing(), &local(ad));
  EXPECT_FALSE(ad->isLoaded());
  n.advance(4.9);
  EXPECT_EQ(earned, 0);
  EXPECT_NEAR(local(ad).secondsLeft(), 0.1, 1e-9);
  n.advance(0.1);
  EXPECT_EQ(earned, 1);
  EXPECT_TRUE(earnedOffMain);
  n.advance(10);
  EXPECT_EQ(earned, 1);
  local(ad).close();
  local(ad).close();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(n.network->showing(), nullptr);
}

TEST(LocalAdNetworkTest, ClosingEarlyEarnsNothing) {
  Net n(1.0, 0.0, 5.0);
  auto ad = n.network->createRewardedAd("unit");
  int earned = 0, closed = 0;
  ad->onUserEarnedReward = [&](RewardedAd&) { ++earned; };
  ad->onClosed = [&](RewardedAd&) { ++closed; };
  ad->load(AdRequest{});
  n.advance(0);
  ad->show();
  n.advance(2);
  // Two of the five seconds were watched; the ten that follow must not count towards a closed ad.
  local(ad).close();
  n.advance(10);
  EXPECT_EQ(earned, 0);
  EXPECT_EQ(closed, 1);
}

TEST(LocalAdNetworkTest, AnAdThatIsNotLoadedIsNotShownAndOnlyOneAdShowsAtATime) {
  services_test::LogCapture log;
  Net n(1.0, 1.0);
  auto a = n.network->createRewardedAd("a");
  auto b = n.network->createRewardedAd("b");
  a->show();
  EXPECT_EQ(n.network->showing(), nullptr);
  a->load(AdRequest{});
  b->load(AdRequest{});
  n.advance(1);
  a->show();
  // This refusal and the show() before loading give the two warnings counted below; b stays loaded
  // for later.
  b->show();
  EXPECT_EQ(n.network->showing(), &local(a));
  EXPECT_TRUE(b->isLoaded());
  EXPECT_EQ(n.network->adsShown(), 1u);
  EXPECT_EQ(log.warnings().size(), 2u);
}

TEST(LocalAdNetworkTest, CreativesTakeTurnsAndADroppedAdLeavesTheNetworkSound) {
  Net n(1.0, 0.0);
  auto a = n.network->createRewardedAd("a");
  a->load(AdRequest{});
  auto b = n.network->createRewardedAd("b");
  b->load(AdRequest{});
  EXPECT_EQ(local(a).creative().sprite, "ruvi_1007_front");
  EXPECT_EQ(local(b).creative().sprite, "team_03_f");
  n.advance(0);
  a->show();
  // The ad is dropped while it shows, so the network has to forget it, or showing() and the next
  // tick would use a dead object.
  a.reset();
  EXPECT_EQ(n.network->showing(), nullptr);
  n.advance(10);
  EXPECT_TRUE(b->isLoaded());
}

}  // namespace

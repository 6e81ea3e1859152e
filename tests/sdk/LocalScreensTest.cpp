// The local services' screens, built from their shipped files on a running engine.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiClick.h"
#include "sdk/LocalAdNetwork.h"
#include "sdk/LocalGamesService.h"
#include "sdk/LocalReviewService.h"
#include "sdk/LocalScreen.h"
#include "sdk/ServiceSettings.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with its modules and one empty scene, with helpers that reach screen parts by object
// name. The scene reference is bound from eng, so eng has to stay declared before it.
struct Fixture {
  engine::EngineWithModules eng{[] {
    engine::EngineConfig c;
    c.streamingAssetsDir = VELORINE_TEST_BINARY_DIR "/streaming-assets";
    return c;
  }()};
  engine::Scene& scene = eng.scenes().activateEmptyScene();

  // Steps whole frames: 0.1 s becomes int(6.5) = 6 steps and 0.6 s becomes 36. The added 0.5 keeps
  // a product that lands just under a whole number from losing a frame.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) eng.step(kFrame);
  }
  engine::Object* find(const std::string& name, bool inactive = false) { return eng.findObject(name, inactive); }
  // A missing object and an object without a Label both give "(none)", so a comparison fails with
  // a readable value instead of reading through null.
  std::string text(const std::string& name) {
    engine::Object* o = find(name);
    auto* l = o ? o->getComponent<engine::Label>() : nullptr;
    return l ? l->text() : "(none)";
  }
  // The click is made only after whyNotClickable gives an empty reason, so a blocked button fails
  // with its cause. A failed ASSERT leaves only this helper; the calling test goes on.
  void click(const std::string& name) {
    engine::Object* o = find(name);
    ASSERT_TRUE(o) << name;
    auto* b = o->getComponent<engine::Button>();
    ASSERT_TRUE(b) << name;
    ASSERT_EQ(engine::ui::whyNotClickable(*b), "") << name;
    engine::ui::click(*b);
  }
};

// A network of the shipped settings with one ad, counting its events.
struct AdFixture : Fixture {
  std::unique_ptr<sdk::LocalAdNetwork> network;
  std::shared_ptr<sdk::RewardedAd> ad;
  int earned = 0, closed = 0;
  // Loading starts here, so a test only has to step past loadSeconds before showing the ad. The
  // handlers capture this, so the fixture must stay where it was built.
  explicit AdFixture(double loadSeconds) {
    eng.service<sdk::ServiceSettings>().override("ads.load_seconds=" + std::to_string(loadSeconds));
    network = sdk::LocalAdNetwork::fromEngine(eng);
    ad = network->createRewardedAd("unit");
    ad->onUserEarnedReward = [this](sdk::RewardedAd&) { ++earned; };
    ad->onClosed = [this](sdk::RewardedAd&) { ++closed; };
    ad->load({});
  }
};

TEST(LocalScreensTest, AnAdCountsDownInRealTimeThenOffersItsCloseButton) {
  AdFixture f(0.5);
  auto& ad = f.ad;
  int& earned = f.earned;
  int& closed = f.closed;
  f.seconds(0.6);
  ASSERT_TRUE(ad->isLoaded());
  // The battle's pause does not hold the ad: its seconds are real ones.
  f.eng.time().setTimeScale(0.0f);
  ad->show();
  f.seconds(0.1);
  ASSERT_TRUE(f.find("LocalAdView"));
  EXPECT_TRUE(sdk::LocalScreen::anyShowing());
  EXPECT_EQ(f.text("adCountdown"), "Reward in 5");
  EXPECT_FALSE(f.find("adCloseButton"));
  EXPECT_FALSE(f.text("adTitle").empty());
  // Together with the 0.1 s above this makes 5.1 s, just past the 5 that the countdown started
  // from.
  f.seconds(5.0);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(f.text("adCountdown"), "Reward earned!");
  f.click("adCloseButton");
  f.seconds(0.1);
  EXPECT_EQ(closed, 1);
  // The second argument widens the search to inactive objects, so the view must be gone and not
  // merely hidden.
  EXPECT_FALSE(f.find("LocalAdView", true));
  EXPECT_FALSE(sdk::LocalScreen::anyShowing());
}

TEST(LocalScreensTest, TheBackKeySkipsAnAdBeforeItsReward) {
  AdFixture f(0);
  int& earned = f.earned;
  int& closed = f.closed;
  f.seconds(0.1);
  f.ad->show();
  f.seconds(1.0);
  f.eng.queueInput({engine::InputEvent::Kind::Back});
  f.seconds(0.1);
  EXPECT_EQ(closed, 1);
  // Six more seconds would cover the whole countdown if it still ran after the closing, so a late
  // reward would show up here.
  f.seconds(6);
  EXPECT_EQ(earned, 0);
  EXPECT_FALSE(f.find("LocalAdView", true));
}

TEST(LocalScreensTest, TheGamesServiceScreensListTheRivalsAndTheAchievements) {
  Fixture f;
  auto service = sdk::LocalGamesService::fromEngine(f.eng);
  service->activate();
  service->authenticate({});
  f.seconds(0.1);
  ASSERT_TRUE(service->isAuthenticated());
  service->reportScore(5000, "lb");
  // Progress of 100 unlocks this achievement; it is the one counted in "1 of 8 unlocked" below.
  service->reportProgress("local_achievement_ruvi_ruvi", 100, {});
  service->showLeaderboardUI("lb");
  f.seconds(0.1);
  const auto rows = service->leaderboard("lb");
  ASSERT_EQ(rows.size(), 7u);
  // The rows count from zero and the screen objects from one: rows[0] is compared with
  // lbRow1/lbName.
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(f.text("lbRow" + std::to_string(i + 1) + "/lbName"), rows[i].name);
  // The player's 5000 comes fourth of seven, between three rivals above and three below, and is
  // printed with a thousands separator.
  EXPECT_EQ(f.text("lbRow4/lbScore"), "5,000");
  EXPECT_EQ(f.text("lbRow4/lbName"), "You");
  f.click("lbCloseButton");
  f.seconds(0.1);
  EXPECT_FALSE(f.find("LocalLeaderboardScreen", true));

  service->showAchievementsUI();
  f.seconds(0.1);
  EXPECT_EQ(f.text("acSubtitle"), "1 of 8 unlocked");
  EXPECT_EQ(f.text("acRow1/acName"), "Ruvi Ruvi");
  // rfind with position 0 tests the start of the text only, so whatever follows "Unlocked " is
  // left open.
  EXPECT_EQ(f.text("acRow1/acStatus").rfind("Unlocked ", 0), 0u);
  EXPECT_EQ(f.text("acRow2/acStatus"), "Locked");
  EXPECT_EQ(f.text("acRow8/acStatus"), "Locked for good");
  f.eng.queueInput({engine::InputEvent::Kind::Back});
  f.seconds(0.1);
  EXPECT_FALSE(f.find("LocalAchievementsScreen", true));
}

TEST(LocalScreensTest, TheReviewWindowAnswersWithTheStarTapped) {
  Fixture f;
  auto review = sdk::LocalReviewService::fromEngine(f.eng);
  std::optional<bool> launched;
  // The launch is made inside the request's callback, so the single 0.1 s run below has to carry
  // both steps and bring up the window.
  review->requestReviewFlow([&](bool ok, sdk::ReviewService::Ticket t) {
    ASSERT_TRUE(ok);
    review->launchReviewFlow(t, [&](bool done) { launched = done; });
  });
  f.seconds(0.1);
  ASSERT_TRUE(f.find("LocalReviewScreen"));
  f.click("reviewStar5");
  f.seconds(0.1);
  EXPECT_EQ(launched, std::optional<bool>(true));
  EXPECT_EQ(review->stars(), 5);
  EXPECT_FALSE(f.find("LocalReviewScreen", true));
}

}  // namespace

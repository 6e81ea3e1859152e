/*
 * Plays the battle scene frame by frame and checks how the controller changes it: the shot tune,
 * the timed boss challenge, the stage gauge and tap hint, saving, and the store review. A case
 * builds the battle first, then calls the controller and lets time pass with Frames or Seconds.
 * Challenge cases share one path: ApplyBossGame stops the game clock for the count-in,
 * ThroughCountIn waits that out, and the timer then runs until time-out, a kill or
 * ApplyNormalGame. GameCenter holds the session both sides read, and recorders placed in Hooks
 * slots stand in for outside services.
 */
#include <gtest/gtest.h>

#include "core/Hooks.h"
#include "support/FillSlot.h"
#include "BattleFixture.h"
#include "core/GameProperty.h"
#include "engine/ui/RectTransform.h"
#include "services/BrisvaleRemoteConfig.h"

#include "sdk/ServiceSettings.h"

using namespace battletest;
using game::GameCenter;

namespace {

struct ControllerTest : BattleFixture {
  // Runs frames until the count-in has ended (the game clock moves again).
  void ThroughCountIn() {
    // Bounds the wait so a clock that never restarts fails the test instead of hanging it. On a
    // time-out the last guard++ leaves 601, which the check below rejects.
    int guard = 0;
    while (eng->time().timeScale() == 0.0f && guard++ < 600) Frames(1);
    // A fatal assertion in a helper leaves just the helper; the calling test is marked failed but
    // runs on.
    ASSERT_LT(guard, 600);
  }
  int Count(const std::string& clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
};

}  // namespace

TEST_F(ControllerTest, TheShotTunePlaysOneFragmentAShotAndStartsOverAfterTheFiftieth) {
  BuildBattle();
  // The start has already fired a shot, so the routine is stopped, the index reset and the log
  // emptied; otherwise the entries below would be shifted.
  hero->StopShot();
  controller->bulletSoundIndex = 0;
  sounds.clear();
  for (int i = 0; i < 52; ++i) controller->PlayBulletSound();
  ASSERT_EQ(sounds.size(), 52u);
  EXPECT_EQ(sounds[0], "ruvi_bgm01_001");
  EXPECT_EQ(sounds[49], "ruvi_bgm01_050");
  EXPECT_EQ(sounds[50], "ruvi_bgm01_001");
  EXPECT_EQ(sounds[51], "ruvi_bgm01_002");
  // 52 shots are one round of 50 plus two, so the index has wrapped and stands at 2, with fragment
  // 003 next.
  EXPECT_EQ(controller->bulletSoundIndex, 2);
  // In a challenge every shot is the beam, and the tune stays where it was.
  controller->bBossMode = true;
  controller->PlayBulletSound();
  EXPECT_EQ(sounds.back(), "challenge_beam");
  EXPECT_EQ(controller->bulletSoundIndex, 2);
}

TEST_F(ControllerTest, AChallengeCountsInWhileTheGameStandsStillThenRunsTenSeconds) {
  BuildBattle();
  controller->ApplyBossGame();
  EXPECT_TRUE(controller->bBossMode);
  EXPECT_TRUE(HudShowsChallenge());
  EXPECT_FALSE(mainPanel->activeSelf());
  EXPECT_FALSE(mob->object().parent()->activeSelf());
  EXPECT_TRUE(boss->object().activeInHierarchy());
  EXPECT_FLOAT_EQ(hero->transform().localPosition.y, -9.0f);
  // The clock stops inside the call itself, as no frame has run yet.
  EXPECT_EQ(eng->time().timeScale(), 0.0f);
  EXPECT_TRUE(countOverlay->activeSelf());
  EXPECT_EQ(hud->timeText->text(), "10.0 sec");
  double realStart = eng->time().realTime();
  double gameStart = eng->time().time();
  ThroughCountIn();
  // Real time keeps running at time scale 0, so it measures the count-in; the tolerance is a
  // little over one frame of 1/60 s.
  EXPECT_NEAR(eng->time().realTime() - realStart, 2.25, 0.02);  // 0.75 + 3 x 0.5
  EXPECT_DOUBLE_EQ(eng->time().time(), gameStart);                // not a moment of game time passed
  EXPECT_FALSE(countOverlay->activeSelf());
  // About 9.46 s remain, which the label rounds to 9.5 rather than cutting to 9.4.
  Seconds(0.54);
  EXPECT_EQ(hud->timeText->text(), "9.5 sec");
  // A second start while one runs does nothing: no second count-in, the clock runs on.
  controller->ApplyBossGame();
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
  EXPECT_FALSE(countOverlay->activeSelf());
  // The ignored second start is not counted as a try either.
  EXPECT_EQ(GameCenter::Instance().retryBossCount, 1);
}

TEST_F(ControllerTest, TheFirstTimeOutOffersTheContinueAndTheSecondShowsTheFailView) {
  BuildBattle();
  controller->ApplyBossGame();
  ThroughCountIn();
  // 9.9 s and then 0.2 s more bracket the ten-second limit from both sides.
  Seconds(9.9);
  EXPECT_FALSE(continuePanel->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(continuePanel->activeSelf());
  EXPECT_EQ(hud->timeText->text(), "0.0 sec");
  // The flag is already up when the offer appears, before the player has answered it.
  EXPECT_TRUE(controller->bUseContinue);
  EXPECT_FALSE(ShowsFail());

  // Set before the continue starts, because the continued run takes its length from here instead
  // of the first run's ten seconds.
  game::BrisvaleRemoteConfig::Instance().continueDuration = 4.0f;
  controller->CorutineContinueCount();
  EXPECT_FALSE(continuePanel->activeSelf());
  EXPECT_EQ(hud->timeText->text(), "4.0 sec");
  ThroughCountIn();
  // With the continue used up, the second time-out must go to the fail view and leave the continue
  // panel closed.
  Seconds(4.1);
  EXPECT_TRUE(ShowsFail());
  EXPECT_FALSE(continuePanel->activeSelf());
  EXPECT_EQ(hud->timeText->text(), "0.0 sec");
}

TEST_F(ControllerTest, StoppingTheChallengeKillsTheTimerBeforeItEnds) {
  BuildBattle();
  controller->ApplyBossGame();
  ThroughCountIn();
  Seconds(3.0);
  controller->ApplyNormalGame();
  EXPECT_FALSE(controller->bBossMode);
  EXPECT_FALSE(HudShowsChallenge());
  EXPECT_TRUE(hud->bottomRoot->activeSelf());
  EXPECT_TRUE(tabBar->activeSelf());
  EXPECT_FALSE(hud->timerRoot->activeSelf());
  EXPECT_TRUE(mainPanel->activeSelf());
  EXPECT_TRUE(mob->object().parent()->activeSelf());
  EXPECT_FALSE(boss->object().parent()->activeSelf());
  EXPECT_FLOAT_EQ(hero->transform().localPosition.y, -6.88f);
  // Seven seconds were left on the timer, so twelve more would expose one that was still running.
  Seconds(12.0);
  EXPECT_FALSE(continuePanel->activeSelf());
  EXPECT_FALSE(ShowsFail());
}

TEST_F(ControllerTest, KillingTheBossStopsTheTimerAndOpensOnlyTheSuccessView) {
  BuildBattle();
  controller->ApplyBossGame();
  ThroughCountIn();
  Seconds(2.0);
  boss->OnDamage(boss->hp);
  EXPECT_TRUE(ShowsSuccess());
  // Eight seconds were left, so this passes the moment at which a live timer would have run out.
  Seconds(10.0);
  EXPECT_FALSE(continuePanel->activeSelf());
  EXPECT_TRUE(ShowsSuccess()) << "the time-out never came to the fail view";
}

TEST_F(ControllerTest, TheTenthChallengeWithoutAWinReportsTheAchievement) {
  BuildBattle();
  struct Games : game::GooglePlayServiceControllerHook {
    std::vector<std::string> reports;
    void AchivementReportProgress(const std::string& id) override { reports.push_back(id); }
  } games;
  // Declared after games and therefore destroyed before it, while the recorder it was given still
  // exists.
  testsupport::FillSlot fill(game::Hooks::Instance().gamesService, games);
  std::vector<std::string>& reports = games.reports;
  for (int i = 1; i <= 11; ++i) {
    controller->ApplyBossGame();
    ThroughCountIn();
    // Ends the run without a win; a challenge still running would make the next ApplyBossGame do
    // nothing.
    controller->ApplyNormalGame();
    // Starts 1 to 9 report nothing, the tenth makes one report and the eleventh a second, so the
    // report repeats rather than being sent once.
    EXPECT_EQ(reports.size(), static_cast<std::size_t>(i >= 10 ? i - 9 : 0)) << i;
  }
  EXPECT_EQ(reports.front(), "achievement_indomitable_will_power");
}

TEST_F(ControllerTest, AnOpenChallengeTipHoldsTheCountInUntilItIsClosed) {
  BuildBattle();
  struct Tips : game::GameTipControllerHook {
    // Returning true tells the controller that a tip is open, so it leaves the count-in to a later
    // CorutineCount call.
    bool ShowChallengeDescriptionTip() override { return true; }
  } tip;
  testsupport::FillSlot fill(game::Hooks::Instance().tips, tip);
  controller->ApplyBossGame();
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
  EXPECT_FALSE(countOverlay->activeSelf());
  controller->CorutineCount();  // what closing the tip does
  EXPECT_EQ(eng->time().timeScale(), 0.0f);
  EXPECT_TRUE(countOverlay->activeSelf());
}

TEST_F(ControllerTest, TheGoalFaceClimbsTheStageGauge) {
  BuildBattle();
  engine::RectTransform& face = *controller->ruviFaceTransform;
  engine::Object& gauge = *face.object().parent();
  const float x = face.anchoredPosition().x;
  // The height is 46 + 4.29 x stage, capped at stage 100: stage 50 gives 46 + 214.5 = 260.5, and
  // 120 gives the same 475 as 100.
  struct Case {
    int stage;
    float y;
  } cases[] = {{0, 46.0f}, {1, 50.29f}, {50, 260.5f}, {100, 475.0f}, {120, 475.0f}};
  for (const auto& c : cases) {
    GameCenter::Instance().SetStage(c.stage);
    controller->RefreshGoalFaceGauge();
    EXPECT_NEAR(face.anchoredPosition().y, c.y, 0.001f) << c.stage;
    EXPECT_EQ(face.anchoredPosition().x, x);
  }
  // A challenge hides the gauge for good.
  GameCenter::Instance().SetStage(1);
  controller->ApplyBossGame();
  EXPECT_FALSE(gauge.activeSelf());
}

TEST_F(ControllerTest, NewPlayersSeeAPulsingTapHint) {
  BuildBattle();
  engine::Object& hint = *controller->taptapObject;
  auto& sr = *hint.getComponent<engine::SpriteRenderer>();
  // Stages 3 and 4 sit on either side of the limit: the hint shows up to stage 3.
  struct Case {
    int stage;
    bool shown;
  } cases[] = {{1, true}, {3, true}, {4, false}, {30, false}};
  for (const auto& c : cases) {
    GameCenter::Instance().SetStage(c.stage);
    controller->RefreshTapInfoObject();
    EXPECT_EQ(hint.activeSelf(), c.shown) << c.stage;
    if (c.shown) {
      ASSERT_TRUE(sr.sprite());
      EXPECT_EQ(sr.sprite()->name(), "tip_01");
    }
  }
  // The loop ended on stage 30 with the hint hidden, so a low stage brings it back before the
  // pulse is measured.
  GameCenter::Instance().SetStage(2);
  controller->RefreshTapInfoObject();
  Seconds(0.25);
  EXPECT_LT(hint.transform().localScale.x, 1.0f);  // pulsing toward 0.9
  EXPECT_GE(hint.transform().localScale.x, 0.9f);
  controller->ApplyBossGame();  // a challenge above stage 1 hides it
  EXPECT_FALSE(hint.activeSelf());
  controller->ApplyNormalGame();
  // Set between the two challenges, so the second one starts at stage 1, where the hint stays and
  // changes its sprite.
  GameCenter::Instance().SetStage(1);
  controller->ApplyBossGame();
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(sr.sprite()->name(), "tap_02");
}

TEST_F(ControllerTest, ScoresAndCurrenciesAreSavedEverySixtySecondsOfGameTime) {
  BuildBattle();
  // No shot may land after the amounts below are set, since a kill could pay coins on top of them.
  hero->StopShot();
  Seconds(1.5);  // the start's shot lands
  struct Games : game::GooglePlayServiceControllerHook {
    std::vector<long long> scores;
    void RecordScore(long long score) override { scores.push_back(score); }
  } games;
  testsupport::FillSlot fill(game::Hooks::Instance().gamesService, games);
  std::vector<long long>& scores = games.scores;
  GameCenter& session = GameCenter::Instance();
  session.SetCoin(1234);
  session.SetTigerOil(56);
  session.SetRankingPoint(789);
  // With the 1.5 s above this makes 58.5 s, just short of the save; the next 1.5 s reach 60.
  Seconds(57.0);
  EXPECT_TRUE(scores.empty());
  EXPECT_NE(game::GameProperty::Instance().GetSilver(), 1234);
  Seconds(1.5);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0], 789);
  // The session's coins are stored as silver and its tiger oil as Ruvi oil, so the getters differ
  // in name from the setters.
  EXPECT_EQ(game::GameProperty::Instance().GetSilver(), 1234);
  EXPECT_EQ(game::GameProperty::Instance().GetRuviOil(), 56);
  EXPECT_EQ(game::GameProperty::Instance().GetRankingPoint(), 789);
  // The wait stands still while the game is paused.
  eng->time().setTimeScale(0.0f);
  // Twice the save interval in frames, yet no game time, so no save falls due.
  Seconds(120.0);
  EXPECT_EQ(scores.size(), 1u);
  eng->time().setTimeScale(1.0f);
  Seconds(60.0);
  EXPECT_EQ(scores.size(), 2u);
}

TEST_F(ControllerTest, LosingFocusSavesTheSessionAndRegainingItDoesNothing) {
  BuildBattle();
  hero->StopShot();
  GameCenter& session = GameCenter::Instance();
  session.SetCoin(4321);
  // Gaining focus comes first, to show that it leaves the stored silver alone before the loss
  // writes it.
  eng->setFocus(true);
  Frames(1);
  EXPECT_NE(game::GameProperty::Instance().GetSilver(), 4321);
  eng->setFocus(false);
  Frames(1);
  EXPECT_EQ(game::GameProperty::Instance().GetSilver(), 4321);
}

TEST_F(ControllerTest, TheStageLabelFollowsTheSession) {
  BuildBattle(6);
  engine::Label& label = *controller->levelText;
  EXPECT_EQ(label.text(), "6");
  GameCenter::Instance().SetStage(7);
  // No frame runs after SetStage, so the label must already be right when that call returns.
  EXPECT_EQ(label.text(), "7");
}

TEST_F(ControllerTest, AFailedReviewOpensTheStorePage) {
  BuildBattle();
  // Makes the review service report a failure, which sends the controller to its store page.
  eng->service<sdk::ServiceSettings>().override("review.fails=true");
  controller->storeUrl = "market://details?id=velorine";
  controller->ShowAndroidReview();
  Frames(2);
  ASSERT_EQ(eng->app().openedUrls().size(), 1u);
  EXPECT_EQ(eng->app().openedUrls()[0], controller->storeUrl);
}

TEST_F(ControllerTest, AnAcceptedReviewShowsTheReviewWindowAndNoStorePage) {
  BuildBattle();
  controller->ShowAndroidReview();
  Frames(2);
  EXPECT_TRUE(eng->findObject("LocalReviewScreen"));
  EXPECT_TRUE(eng->app().openedUrls().empty());
}

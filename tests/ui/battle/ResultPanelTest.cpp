/*
 * Checks what the result panel does after a won or lost challenge: payment, stage, saved values,
 * texts, the sliding face and what follows on closing. The two pure rules are tested without a
 * scene; the other cases share one loaded battle and run several results in a row through the same
 * panel. Each pass sets the session first, shows the result, checks it and then closes the panel,
 * which sets game time going again after a win. The tip and rating hooks are replaced by counters,
 * so a case can tell whether closing called them.
 */
#include "ui/battle/ResultPanel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/Hooks.h"
#include "support/FillSlot.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "core/NewMarkCenter.h"
#include "foundation/BackButtonController.h"
#include "services/BrisvaleRemoteConfig.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TeamInfoParser.h"
#include "ui/battle/ScreensTestSupport.h"

using namespace game;
using screens_test::ScreensFixture;

namespace {

// The shipped result panel with both views, in the shipped battle.
struct ResultFixture : ScreensFixture, ::testing::Test {
  // The comma loads the battle before the panel is looked up. Members are initialised in the order
  // they are declared, so this one must stay ahead of the references below, which are taken from
  // it.
  ResultPanel& panel = (loadBattle(), the<ResultPanel>());
  engine::Object& panelObject = panel.object();
  engine::Object& success = *panel.successObject;
  engine::Object& fail = *panel.failObject;
  engine::Object& buttons = *panel.failButtonRoot;
  engine::Object& face = *panel.faceRoot;
  float faceX() const { return face.getComponent<engine::RectTransform>()->anchoredPosition().x; }
};

}  // namespace

TEST(ResultPanelRules, SilverForAWinRisesWithTheStageUpToFiveThousand) {
  // The amounts follow 1000 + 500 for each stage: stage 3 gives 2500 and stage 7 gives 4500. Stage
  // 8 reaches 5000 exactly, and later stages stay there.
  const std::pair<int, int> cases[] = {{2, 2000}, {3, 2500}, {7, 4500}, {8, 5000}, {50, 5000}, {100, 5000}};
  for (auto [stage, reward] : cases) EXPECT_EQ(ResultPanel::SuccessReward(stage), reward) << "stage " << stage;
}

TEST(ResultPanelRules, TheFaceComesToRestAlongTheBarHeldToItsEnds) {
  // The bar runs from -372 to 235, a length of 607, so half way is -372 + 303.5 = -68.5. Progress
  // below 0 or above 1 is held to the nearer end.
  const std::pair<float, float> cases[] = {{0.0f, -372.0f}, {1.0f, 235.0f}, {0.5f, -68.5f}, {-0.3f, -372.0f}, {1.7f, 235.0f}};
  for (auto [p, x] : cases) EXPECT_FLOAT_EQ(ResultPanel::FaceTargetX(p), x) << "progress " << p;
}

TEST_F(ResultFixture, AWinPaysRaisesTheStageSavesAndIntroducesTheNextBoss) {
  struct Case {
    int stage;            // before the win
    int reward;
    bool teamMark;        // the new stage is a multiple of 5
    bool firstBoss;       // the win raised the stage to 2
  };
  // The reward belongs to the stage reached, not the one won: a win at stage 4 raises it to 5 and
  // pays 1000 + 5 * 500 = 3500. Stage 5 itself sets no team mark, because the win leads to 6.
  const Case cases[] = {{1, 2000, false, true}, {4, 3500, true, false}, {5, 4000, false, false}, {7, 5000, false, false}};
  GameCenter& session = GameCenter::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE("win at stage " + std::to_string(c.stage));
    session.SetStage(c.stage);
    session.SetCoin(100);
    session.SetTigerOil(3);
    session.SetRankingPoint(1234);
    session.retryBossCount = 4;
    // Set to the opposite of what is expected, so the panel has to write the mark in both
    // directions and cannot pass by leaving it alone.
    NewMarkCenter::Instance().isNewMarkTeam = !c.teamMark;
    // The boss of the stage to come: its tiger oil is paid out and its name, description and
    // picture are shown.
    const EnemyInfo& next = EnemyInfoParser::Instance().GetEnemyInfo(c.stage + 1);

    panel.ShowSuccess();

    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_TRUE(success.activeSelf());
    EXPECT_FALSE(fail.activeSelf());
    EXPECT_EQ(eng.time().timeScale(), 0.0f) << "the game stands still behind the panel";
    EXPECT_EQ(session.Stage(), c.stage + 1);
    EXPECT_EQ(session.Coin(), 100 + c.reward);
    EXPECT_EQ(session.TigerOil(), 3 + next.tigerOil);
    EXPECT_EQ(GameProperty::Instance().GetSilver(), 100 + c.reward) << "saved at once";
    EXPECT_EQ(GameProperty::Instance().GetRuviOil(), 3 + next.tigerOil);
    EXPECT_EQ(session.retryBossCount, 0);
    EXPECT_TRUE(session.bHuntBossMob);
    EXPECT_EQ(panel.silverText->text(), std::to_string(c.reward));
    EXPECT_EQ(panel.mobNameText->text(), next.name_en);
    EXPECT_EQ(panel.mobDescText->text(), next.desc_en);
    ASSERT_TRUE(panel.mobThumbnailImage->sprite());
    char mob[16];
    std::snprintf(mob, sizeof mob, "mob_%03d", c.stage + 1);
    EXPECT_EQ(panel.mobThumbnailImage->sprite()->name(), mob);
    // The label keeps 1234 and puts the 1000 beside it instead of showing a sum. The literal is
    // split because a hex escape takes in every hex digit after it and would swallow the 1000.
    EXPECT_EQ(panel.rankingPointText->text(), "1234<color=red><size=40> (\xE2\x96\xB2" "1000)</size></color>");
    EXPECT_EQ(NewMarkCenter::Instance().isNewMarkTeam, c.teamMark);
    EXPECT_EQ(panel.bClearFirstBoss, c.firstBoss);

    struct Tips : GameTipControllerHook {
      int costumeTips = 0;
      void ShowCostumeTip() override { ++costumeTips; }
    } tips;
    // Filled only after ShowSuccess, so the count holds just the tips that closing the panel asks
    // for.
    testsupport::FillSlot fill(Hooks::Instance().tips, tips);
    int& costumeTips = tips.costumeTips;
    panel.BackAction();
    EXPECT_FALSE(panelObject.activeSelf());
    EXPECT_EQ(eng.time().timeScale(), 1.0f);
    EXPECT_EQ(costumeTips, c.firstBoss ? 1 : 0) << "the costume tip follows only the first boss";
    EXPECT_EQ(BackButtonController::Instance().backStack.size(), 0u);
  }
}

TEST_F(ResultFixture, FailButtonsWaitForTheFaceSlideOnRealTime) {
  for (int stage : {3, 12, 100}) {
    SCOPED_TRACE("fail at stage " + std::to_string(stage));
    GameCenter::Instance().SetStage(stage);
    // No boss in this scene: nothing of its hit points was taken.
    RewardProgress progress = TeamInfoParser::Instance().GetCurrentRewardProgress(stage, 0.0f);

    panel.ShowFail();
    EXPECT_FALSE(success.activeSelf());
    EXPECT_TRUE(fail.activeSelf());
    EXPECT_EQ(eng.time().timeScale(), 0.0f);
    EXPECT_EQ(panel.progressMinLevelText->text(), std::to_string(progress.lower));
    EXPECT_EQ(panel.progressMaxLevelText->text(), std::to_string(progress.upper));
    // The slide begins 40 units left of the bar's own start at -372, so the face moves even when
    // the progress is 0.
    EXPECT_FLOAT_EQ(faceX(), -412.0f);
    seconds(3.0);  // the game is paused; the slide runs on real time and is not done yet
    EXPECT_FALSE(buttons.activeSelf());
    EXPECT_GT(faceX(), -412.0f);
    // The slide must end between 3.0 and 3.2 s, and the buttons appear only with it; changing its
    // length breaks one of the two checks.
    seconds(0.2);
    EXPECT_TRUE(buttons.activeSelf());
    EXPECT_FLOAT_EQ(faceX(), ResultPanel::FaceTargetX(progress.progress));
    // Past the last unlock there is no next level to name, so the upper label reads 0 and the face
    // stops at the left end of the bar.
    if (stage == 100) {
      EXPECT_EQ(panel.progressMaxLevelText->text(), "0") << "every unlock passed";
      EXPECT_FLOAT_EQ(faceX(), -372.0f);
    }
    panel.BackAction();
  }
}

TEST_F(ResultFixture, TheRatingPromptComesOnlyAtTheNextUnusedReviewStage) {
  // The remote list of review stages and how many prompts were seen.
  struct Case {
    int stageAfterWin;
    int seen;
    bool shown;
  };
  BrisvaleRemoteConfig::Instance().Review_terms = nlohmann::json::array({3, 6, 10});
  // The number of prompts seen picks the entry of the list that the new stage must equal. With 1
  // seen that is 6, so stage 6 asks and stage 4 does not; with 0 seen it is 3, so stage 6 does not
  // ask. With 3 seen the index is past the end and nothing is asked.
  const Case cases[] = {{3, 0, true}, {6, 0, false}, {6, 1, true}, {10, 3, false}, {4, 1, false}};
  struct Rating : RatePanelHook {
    int prompts = 0;
    void ShowRatePanel() override { ++prompts; }
  } rating;
  testsupport::FillSlot fill(Hooks::Instance().ratePanel, rating);
  int& prompts = rating.prompts;
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stageAfterWin) + ", seen " + std::to_string(c.seen));
    prompts = 0;
    GameProperty::Instance().SetViewedRateCount(c.seen);
    // One below the stage wanted, because ShowSuccess raises it by one.
    GameCenter::Instance().SetStage(c.stageAfterWin - 1);
    panel.ShowSuccess();
    panel.CloseFromSuccess();
    EXPECT_EQ(prompts, c.shown ? 1 : 0);
  }
}

// What each kind of reward pays, through the battle controller of the shipped battle scene.
#include "ui/battle/BoostRewardDispatch.h"

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/BoostPanel.h"
#include "engine/ui/Button.h"
#include "services/BrisvaleRemoteConfig.h"
#include "shell/AlertView.h"
#include "shell/InformText.h"

using namespace game;

namespace {

// Reads back what the player would see after a reward. A message object that is missing or
// inactive counts as no message, so a test can also check that the other kind of message stayed
// away.
struct DispatchTest : battletest::BattleFixture {
  std::string Notice() {
    InformText* notice = InformText::Instance();
    engine::Label* label = notice ? notice->textObject.get() : nullptr;
    return label && notice->object().activeInHierarchy() ? label->text() : "";
  }
  std::string Alert() {
    AlertView* alert = AlertView::Instance();
    engine::Label* title = alert ? alert->titleText.get() : nullptr;
    return title && alert->object().activeInHierarchy() ? title->text() : "";
  }
  // The button component sits on the same object as the boost image, so it is looked up there. The
  // result is not checked for null here.
  engine::Button* ResultBoostButton() { return result->boostupImage->object().getComponent<engine::Button>(); }
};

TEST_F(DispatchTest, EachBoostSaysItsNameAndTheRemoteLength) {
  BuildBattle();
  struct Case {
    REWARD_TYPE type;
    float seconds;
    const char* notice;
  };
  // The remote value is in seconds and the notice in minutes: 300 / 60 gives 5 and 600 / 60 gives
  // 10.
  for (Case c : {Case{BOOST_AUTO_ATTACK, 300, "[Auto Shot] for 5 minutes!"},
                 Case{BOOST_DOUBLE_POWER, 300, "[Power Boost] for 5 minutes!"},
                 Case{BOOST_DOUBLE_COIN, 600, "[Coin Boost] for 10 minutes!"}}) {
    // Set before the reward is forwarded, because the notice is built from the length in force at
    // that moment.
    BrisvaleRemoteConfig::Instance().BoostDuration = c.seconds;
    controller->ForwardBoostRewardedAction(c.type);
    Frames(1);
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(Alert(), "");
    // The bars stay full and auto shot stays on.
    ManageBoostGaugePanel* gauges = controller->boostGaugePanel.get();
    ASSERT_NE(gauges, nullptr);
    for (const auto& g : gauges->gauges) EXPECT_FLOAT_EQ(g->transform().localScale.x, 1.0f);
    EXPECT_TRUE(GameCenter::Instance().IsAutoShot());
  }
}

TEST_F(DispatchTest, TheSuperBoostSpendsTheResultPanelsBoostButtonAndSaysSoInAnAlert) {
  BuildBattle();
  // Checked first, so that the disabled button further down is known to come from the reward.
  ASSERT_TRUE(ResultBoostButton()->interactable());
  controller->ForwardBoostRewardedAction(SUPER_BOOST);
  Frames(1);
  EXPECT_EQ(Alert(), "Congratulation!\n\"Super Boost\" is activated\n for 1 minute.");
  EXPECT_FALSE(ResultBoostButton()->interactable());
  EXPECT_EQ(Notice(), "");
}

TEST_F(DispatchTest, TheContinueWaitsForTheAlertsOkBeforeTheBossFightResumes) {
  BuildBattle();
  controller->ApplyBossGame();
  // The test opens the continue panel itself, so the reward finds it open as it would be after a
  // lost boss fight.
  continuePanel->setActive(true);
  Frames(1);
  controller->ForwardBoostRewardedAction(CONTINUE);
  // Thirty frames without a tap show that time alone does not close the panel; it takes the
  // alert's OK.
  Frames(30);
  EXPECT_EQ(Alert(), "Congratulation!\nReady to continue game?");
  EXPECT_TRUE(continuePanel->activeSelf());
  AlertView::Instance()->okButtonClicked();
  Frames(1);
  EXPECT_FALSE(continuePanel->activeSelf());
  EXPECT_TRUE(countOverlay->activeInHierarchy());
}

TEST_F(DispatchTest, AKindOutsideTheTablePaysNothing) {
  BuildBattle();
  // The numbers are cast to the enum because they need not be enumerators. Each must be ignored
  // without a message.
  for (int kind : {0, 1000, 1006, -1}) {
    controller->ForwardBoostRewardedAction(static_cast<REWARD_TYPE>(kind));
    Frames(1);
    EXPECT_EQ(Notice(), "") << kind;
    EXPECT_EQ(Alert(), "") << kind;
  }
  // Checked after all the kinds, so none of them may have used up the result panel's boost button.
  EXPECT_TRUE(ResultBoostButton()->interactable());
}

}  // namespace

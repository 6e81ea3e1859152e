// The one-time tips in the shipped battle scene: none on a fresh install (every bit starts set),
// and from a tip index of 0 each at its moment, pausing the battle, pointing at its tab, and saved
// as seen (flushed, or not) when its rule says.
#include "shell/GameTipController.h"

#include <climits>

#include "battle/GameController.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/ui/RectTransform.h"
#include "shell/AlertView.h"
#include "ui/progression/ProgressionSceneTest.h"

using namespace game;

namespace {

const std::string kTip = "Canvas/Panels/GameTipController";

struct Tips : ProgressionScene {
  void StartWithTips(int tips) {
    Start([=] { GameProperty::Instance().SetTipIndex(tips); });
  }
  GameTipController* Tip() const { return Find<GameTipController>(kTip); }
  std::string Picture() const {
    auto* image = Find<engine::Image>(kTip + "/tipImage");
    return image && image->sprite() ? image->sprite()->name() : "";
  }
  float CentreX(const std::string& path) const {
    auto r = Find<engine::RectTransform>(path)->canvasRect();
    return r.x + r.w * 0.5f;
  }
  // Plays until a tip comes up (a minute at most).
  void PlayUntilTip() {
    for (int i = 0; i < 60 * 60 && !Tip()->IsShowing(); ++i) Frames(1);
  }
};

}  // namespace

TEST_F(Tips, AFreshInstallShowsNoTipAtAnyMoment) {
  Start();  // no saved tip index: every bit set
  EXPECT_EQ(GameCenter::Instance().tipIndex, INT_MAX);
  Seconds(20.0);  // kills 1, 2 and 3 pass
  EXPECT_GE(GameCenter::Instance().RankingPoint(), 4);
  EXPECT_FALSE(Active(kTip));
  EXPECT_FALSE(Tip()->ShowChallengeDescriptionTip());
  Tip()->ShowCostumeTip();
  EXPECT_FALSE(Active(kTip));
}

TEST_F(Tips, FromZeroTheTapTipOpensTheBattleAndClosesAnywhereSettingItsBit) {
  StartWithTips(0);
  ASSERT_TRUE(Active(kTip));
  EXPECT_EQ(Picture(), "ui_popup_tip01");
  EXPECT_EQ(eng->time().timeScale(), 0.0f);
  EXPECT_FALSE(Active(kTip + "/tapRoot"));
  EXPECT_EQ(GameCenter::Instance().tipIndex, 0);  // seen only once closed
  Click(kTip + "/mainButton");
  EXPECT_FALSE(Active(kTip));
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
  EXPECT_EQ(GameProperty::Instance().GetTipIndex(), 1);
  Tip()->ShowClickTip();
  EXPECT_FALSE(Active(kTip));
}

TEST_F(Tips, TheKillsBringTheBoostThenTheUpgradeThenTheTryChallengeTip) {
  StartWithTips(1);
  PlayUntilTip();  // the first kill
  ASSERT_TRUE(Active(kTip));
  EXPECT_EQ(Picture(), "ui_popup_tip02");
  EXPECT_EQ(GameProperty::Instance().GetTipIndex(), 1 | 2);  // set when shown
  EXPECT_FALSE(Find<engine::Button>(kTip + "/mainButton")->interactable());
  EXPECT_NEAR(CentreX(kTip + "/tapButtonImage"), CentreX("Canvas/BottomTapPanel/boostButton"), 0.5f);
  EXPECT_NEAR(CentreX(kTip + "/tapRoot"), CentreX("Canvas/BottomTapPanel/boostButton"), 0.5f);
  // The copy covers the button whole, and the pointer stands on its top edge.
  const engine::Rect button = Find<engine::RectTransform>("Canvas/BottomTapPanel/boostButton")->canvasRect();
  const engine::Rect copy = Find<engine::RectTransform>(kTip + "/tapButtonImage")->canvasRect();
  const engine::Rect pointer = Find<engine::RectTransform>(kTip + "/tapRoot")->canvasRect();
  EXPECT_NEAR(copy.w, button.w, 0.5f);
  EXPECT_NEAR(copy.h, button.h, 0.5f);
  EXPECT_NEAR(copy.y, button.y, 0.5f);
  EXPECT_NEAR(pointer.y, button.y + button.h, 0.5f);
  Click(kTip + "/tapButtonImage");
  EXPECT_EQ(Text("Canvas/AlertView/window/titleText"), "Enjoy Unlimited Boost Mode!");
  Click("Canvas/AlertView/window/okRootPanel/okButton");

  PlayUntilTip();  // the second kill
  ASSERT_TRUE(Active(kTip));
  EXPECT_EQ(Picture(), "ui_popup_tip03");
  EXPECT_NEAR(CentreX(kTip + "/tapButtonImage"), CentreX("Canvas/BottomTapPanel/upgradeButton"), 0.5f);
  Click(kTip + "/tapButtonImage");
  EXPECT_TRUE(Active("Canvas/Panels/UpgradePanel"));  // the tip opens the upgrade screen
  Seconds(0.6);
  // The silver of two kills buys the first level: the guide arrow comes, and a row ends it.
  ASSERT_TRUE(Active("Canvas/Panels/UpgradePanel/guideArrowRoot"));
  Click("Canvas/Panels/UpgradePanel/normalAttackCell/levelupButton");
  Seconds(0.6);

  PlayUntilTip();  // the third kill
  ASSERT_TRUE(Active(kTip));
  EXPECT_EQ(Picture(), "ui_popup_tip04");
  EXPECT_FALSE(Active(kTip + "/tapButtonImage"));
  ASSERT_TRUE(Active(kTip + "/bossRootButton"));
  EXPECT_NEAR(CentreX(kTip + "/tapRoot"), CentreX(kTip + "/bossRootButton"), 0.5f);
  {
    const engine::Rect boss = Find<engine::RectTransform>(kTip + "/bossRootButton")->canvasRect();
    EXPECT_NEAR(Find<engine::RectTransform>(kTip + "/tapRoot")->canvasRect().y, boss.y + boss.h, 0.5f);
  }
  EXPECT_EQ(GameProperty::Instance().GetTipIndex() & 8, 8);
  // Its boss button goes into the challenge, whose first start explains it instead of counting in.
  Click(kTip + "/bossRootButton");
  ASSERT_TRUE(Active(kTip));
  EXPECT_EQ(Picture(), "ui_popup_tip04_1");
  EXPECT_FALSE(Active(kTip + "/bossRootButton"));
  EXPECT_EQ(GameProperty::Instance().GetTipIndex() & 4, 0);
  Click(kTip + "/mainButton");
  EXPECT_EQ(GameProperty::Instance().GetTipIndex() & 4, 4);
  EXPECT_TRUE(Find<GameController>("GameController")->bBossMode);
  EXPECT_EQ(eng->time().timeScale(), 0.0f);  // the count-in stands the game still
}

TEST_F(Tips, TheTryChallengeTipIsSkippedOnceAChallengeWasExplained) {
  StartWithTips(INT_MAX & ~8);
  Tip()->ShowTryChallengeTip();
  EXPECT_FALSE(Active(kTip));
}

TEST_F(Tips, TheCostumeTipIsWrittenUnflushedAndOpensTheCostumeGuide) {
  StartWithTips(INT_MAX & ~16);
  const int onDisk = GameProperty::Instance().GetTipIndex();
  Tip()->ShowCostumeTip();
  ASSERT_TRUE(Active(kTip));
  EXPECT_EQ(Picture(), "ui_popup_tip05");
  EXPECT_EQ(GameProperty::Instance().GetTipIndex(), INT_MAX);
  EXPECT_NEAR(CentreX(kTip + "/tapButtonImage"), CentreX("Canvas/BottomTapPanel/costumeButton"), 0.5f);
  // Not flushed: a run that ends now without a save sees the tip again.
  env.stop();
  Start();
  EXPECT_EQ(GameProperty::Instance().GetTipIndex(), onDisk);
  Tip()->ShowCostumeTip();
  Click(kTip + "/tapButtonImage");
  EXPECT_TRUE(Active("Canvas/Panels/CostumePanel"));
  EXPECT_TRUE(Active("Canvas/Panels/CostumePanel/guideArrowRoot"));
  EXPECT_EQ(eng->time().timeScale(), 0.0f);
}

TEST_F(Tips, ABoostTipIsSavedToDiskAtOnceAndNeverReturnsAfterARestart) {
  StartWithTips(INT_MAX & ~2);
  Tip()->ShowBoostTip();
  ASSERT_TRUE(Active(kTip));
  env.stop();  // the process dies with the tip up
  Start();
  EXPECT_EQ(GameProperty::Instance().GetTipIndex(), INT_MAX);
  Tip()->ShowBoostTip();
  EXPECT_FALSE(Active(kTip));
}

TEST_F(Tips, TheBackKeyIsIgnoredWhileATipIsUp) {
  StartWithTips(0);
  ASSERT_TRUE(Active(kTip));
  eng->queueInput({engine::InputEvent::Kind::Back, {}});
  Frames(2);
  EXPECT_TRUE(Active(kTip));
  EXPECT_FALSE(Active("Canvas/Panels/ExitPanel"));
}

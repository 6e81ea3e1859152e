/*
 * Checks the tab bar of the shipped battle: its labels, its new marks, the boss challenge entry
 * and the screens its tabs open. A fixture loads the battle and gathers the objects, and each test
 * sets the stage and the heroine's attack power and then calls the bar as its buttons would. The
 * stage decides the recommended power, so it has to be set before that power is read. Marks and
 * button looks are refreshed by explicit checks, which is why the tests call those before looking.
 */
#include "ui/battle/BottomTapPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/GameCenter.h"
#include "core/NewMarkCenter.h"
#include "engine/ui/Button.h"
#include "shell/AlertView.h"
#include "tables/UpgradeInfoParser.h"
#include "ui/battle/ScreensTestSupport.h"

using namespace game;
using screens_test::ScreensFixture;

namespace {

// The shipped tab bar with its marks and screens, in the shipped battle; the heroine's attack
// power is what the case sets.
struct TabBarFixture : ScreensFixture, ::testing::Test {
  // The comma operator loads the battle before the panel is looked up. Members are initialized in
  // the order they are declared and the ones below need the battle or tabs, so this one has to
  // stay first.
  BottomTapPanel& tabs = (loadBattle(), the<BottomTapPanel>());
  engine::Object& bar = tabs.object();
  GameController& controller = the<GameController>();
  Hero& hero = the<Hero>();
  engine::Object& challengeMark = *tabs.newMarkChallenge;
  engine::Object& badge = *tabs.challengeLevelText->object().parent();
  AlertView& alert = the<AlertView>();
  // The tests address the screens by index: 0 upgrade, 1 costume, 2 mob book, 3 team.
  std::vector<engine::Object*> screens{tabs.upgradePanel.get(), tabs.costumePanel.get(), tabs.mobBookPanel.get(),
                                       tabs.teamPanel.get()};

  void setPower(int power) {
    hero.AttackPower();  // the first read computes; the write then keeps the case's value
    hero.SetAttackPower(power);
  }
  // Read from the current stage on each call, so a value kept across SetStage belongs to the old
  // stage.
  int recommended() const {
    return UpgradeInfoParser::Instance().GetUpgradeInfo(GameCenter::Instance().Stage()).damgePerShot;
  }
  float markY() const { return challengeMark.getComponent<engine::RectTransform>()->anchoredPosition().y; }
};

}  // namespace

TEST_F(TabBarFixture, StartShowsTheBoostLabelTheNextBossLevelAndHidesTheDimming) {
  EXPECT_EQ(tabs.challengeLevelText->text(), "2");
  GameCenter::Instance().SetStage(6);
  loadBattle();  // the battle starts again at stage 6
  // Loading the battle again makes new objects. The fixture's references belong to the first
  // battle, so the bar and its badge are looked up anew.
  BottomTapPanel& bar6 = the<BottomTapPanel>();
  engine::Object& badge6 = *bar6.challengeLevelText->object().parent();
  EXPECT_EQ(bar6.numBoostLabel->text(), "FULL BOOST");
  EXPECT_EQ(bar6.numBoostLabel->color(), (engine::Color{0, 1, 0, 1}));
  // The badge shows the stage of the next boss, one above the current stage: 6 + 1 = 7.
  EXPECT_EQ(bar6.challengeLevelText->text(), "7");
  EXPECT_FALSE(bar6.dimmedLayer->activeSelf());
  EXPECT_TRUE(badge6.activeSelf());
  EXPECT_EQ(bar6.bossTitleImage->color(), engine::Color::white());

  // Disabling the button does not change the badge or the title by itself; the refresh on the next
  // line hides the one and dims the other to half brightness.
  bar6.bossButton->setInteractable(false);
  bar6.RefreshButtonsInteractable();
  EXPECT_FALSE(badge6.activeSelf());
  EXPECT_EQ(bar6.bossTitleImage->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(TabBarFixture, TheMarksAreCheckedWheneverTheTabBarComesBack) {
  frames(1);
  EXPECT_FALSE(tabs.newMarkTeam->activeSelf());
  // Raises the flag behind the bar's back. The mark follows when the bar is switched on again or
  // when CheckNewmMarks is called.
  NewMarkCenter::Instance().isNewMarkTeam = true;
  frames(1);
  EXPECT_FALSE(tabs.newMarkTeam->activeSelf()) << "nothing checks while the bar stays up";
  bar.setActive(false);  // a boss challenge
  bar.setActive(true);   // normal play again
  EXPECT_TRUE(tabs.newMarkTeam->activeSelf());
  NewMarkCenter::Instance().isNewMarkTeam = false;
  tabs.CheckNewmMarks();  // after a kill
  EXPECT_FALSE(tabs.newMarkTeam->activeSelf());
}

TEST_F(TabBarFixture, TheBossMarkJumpsOnlyWhileTheHeroineIsWellAboveTheRecommendedPower) {
  GameCenter::Instance().SetStage(10);
  const int r = recommended();
  setPower(r * 2);
  frames(1);
  // The resting height, taken before any jump has played. The loop below uses it as the floor for
  // all later positions.
  const float rest = markY();
  seconds(2.0);
  EXPECT_FLOAT_EQ(markY(), rest) << "made after the first check: it waits for the next one";
  struct Case {
    int power;
    bool jumps;
  };
  // The third case returns to a high power after a low one, so it also shows that a paused jump
  // starts again.
  const Case cases[] = {{r * 2, true}, {r, false}, {r * 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("power " + std::to_string(c.power) + " against " + std::to_string(r));
    setPower(c.power);
    tabs.CheckNewmMarks();
    // Watch a whole round of jumps: a paused jump stays where it is, a playing one moves.
    float lowest = markY(), highest = markY();
    // Samples 180 single frames, because a look at the start and end alone could catch the mark at
    // the same height twice.
    for (int i = 0; i < 60 * 3; ++i) {
      frames(1);
      lowest = std::min(lowest, markY());
      highest = std::max(highest, markY());
    }
    // A spread of more than 10 units counts as jumping, which leaves room for small differences in
    // a mark that stands still.
    EXPECT_EQ(highest - lowest > 10.0f, c.jumps);
    EXPECT_GE(lowest, rest) << "the jump is in place: never below the resting position";
  }
}

TEST_F(TabBarFixture, TheBossEntryAsksOnlyFromStageTwoWhenTwicePowerRoundedUpIsBelowTheRecommended) {
  struct Case {
    int stage;
    int power;   // as a function of the stage's recommended power below
    bool asks;
  };
  frames(1);
  for (int stage : {1, 2, 30}) {
    GameCenter::Instance().SetStage(stage);
    const int r = recommended();
    // The two middle rows sit on either side of the limit. For r = 7, (7 + 1) / 2 = 4 and twice
    // that is 8, so nothing is asked; one less is 3, and 6 < 7 makes it ask. For r = 8 the pair is
    // 4 and 3, giving 8 and 6. Stage 1 does not ask even at power 0.
    const Case cases[] = {
        {stage, 0, stage >= 2},             // hopeless
        {stage, (r + 1) / 2, false},        // 2P reaches R (equal counts as strong enough)
        {stage, (r + 1) / 2 - 1, stage >= 2 && 2 * ((r + 1) / 2 - 1) < r},
        {stage, r * 4, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE("stage " + std::to_string(c.stage) + ", power " + std::to_string(c.power) + " of " +
                   std::to_string(r));
      // The case before has left the boss mode on, so it is cleared here; otherwise the check
      // after ShowBossPanel would prove nothing.
      controller.bBossMode = false;
      screens[1]->setActive(true);  // a screen left open
      setPower(c.power);
      tabs.ShowBossPanel();
      EXPECT_EQ(alert.IsActive(), c.asks);
      EXPECT_EQ(controller.bBossMode, !c.asks) << "the challenge starts at once only when not asking";
      EXPECT_EQ(screens[1]->activeSelf(), c.asks) << "entering closes the open screen";
      if (c.asks) {
        EXPECT_EQ(alert.titleText->text(), "Not enough beam power.\nDo you want challenge anyway?\n Current power: " +
                                               std::to_string(c.power) + "\n<color=red>Recommended power: " +
                                               std::to_string(r) + "</color>");
        EXPECT_EQ(alert.okText->text(), "CHALLENGE");
        EXPECT_EQ(alert.cancelText->text(), "BACK");
        // Both answers are tried in one case. BACK comes first because it must leave all as it
        // was, so that the entry can be opened a second time and answered with CHALLENGE.
        alert.cancelButtonClicked();
        EXPECT_FALSE(controller.bBossMode) << "BACK changes nothing";
        EXPECT_TRUE(screens[1]->activeSelf());
        tabs.ShowBossPanel();
        alert.okButtonClicked();
        EXPECT_TRUE(controller.bBossMode) << "CHALLENGE goes in anyway";
        EXPECT_FALSE(screens[1]->activeSelf());
      }
    }
  }
}

TEST_F(TabBarFixture, EachTabShowsItsScreenAloneAndTheBoostButtonOnlyAlerts) {
  frames(1);
  struct Case {
    std::function<void()> open;
    int screen;
  };
  // The first-time variants open the same screens as the plain calls. No case closes anything
  // itself, so each call has to close the screen left by the one before.
  const Case cases[] = {{[&] { tabs.ShowUPgradePanel(); }, 0},      {[&] { tabs.ShowCostumePanel(); }, 1},
                        {[&] { tabs.ShowMobBookPanel(); }, 2},      {[&] { tabs.ShowTeamPanel(); }, 3},
                        {[&] { tabs.ShowFirstUpgradePanel(); }, 0}, {[&] { tabs.ShowFirstCostumePanel(); }, 1}};
  for (const Case& c : cases) {
    c.open();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screens[i]->activeSelf(), i == c.screen) << "screen " << i;
  }
  tabs.ShowBoostPanel();
  EXPECT_TRUE(alert.IsActive());
  EXPECT_EQ(alert.titleText->text(), "Enjoy Unlimited Boost Mode!");
  // The last case above opened the costume screen, index 1, and it must still be open behind the
  // alert.
  EXPECT_TRUE(screens[1]->activeSelf()) << "no panel opens or closes";
}

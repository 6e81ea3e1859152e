// The team screen and the mob book of the shipped battle scene, for what a script cannot reach:
// levels bought reach the companions' bullets only when the team screen closes, the team mark
// clears on opening, the mob book stands still while the battle is paused and switches exactly
// the newly met cells at its next opening, and the level-up label's own price formula.
#include <climits>

#include "ProgressionSceneTest.h"
#include "battle/Hero.h"
#include "battle/TeamSlot.h"
#include "core/GameDataCenter.h"
#include "core/NewMarkCenter.h"
#include "tables/TeamInfoParser.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"
#include "ui/progression/MobBookPanel.h"
#include "ui/progression/TeamCell.h"

using namespace game;

namespace {

const std::string kTeam = "Canvas/Panels/TeamPanel";
const std::string kBook = "Canvas/Panels/MobBookPanel";
std::string TeamCellPath(int code) { return kTeam + "/scrollView/content/teamCell" + std::to_string(code); }
std::string BookCell(int code) { return kBook + "/scrollView/content/mobBookCell" + std::to_string(code); }

struct Screens : ProgressionScene {
  void StartAt(int stage, int silver, const std::string& doc = R"({"costume":[1001]})") {
    Start([=] {
      auto& p = GameProperty::Instance();
      p.SetMaxLevel(stage);
      p.SetGameDataJsonString(doc);
      p.SetTipIndex(255);
      p.SetCheckedMobLevel(stage);
    });
    GameCenter::Instance().SetCoin(silver);
  }
  std::string SpriteOf(const std::string& path) const {
    auto* image = Find<engine::Image>(path);
    return image && image->sprite() ? image->sprite()->name() : "";
  }
  int SlotPower(int i) const { return Find<Hero>("Hero")->TeamSlotAt(static_cast<std::size_t>(i))->power; }
};

}  // namespace

TEST(TeamCellPrice, TheLabelGrowsATenthOfThePricePerLevelInTheGeneralFormat) {
  struct Case {
    int price, level;
    const char* shown;
  } cases[] = {{1000, 1, "1000"}, {1000, 3, "1200"}, {650, 9, "1170"}, {1760, 3, "2112"},
               {36197250, 1, "3.619725E+07"}, {15, 2, "16.5"}};
  for (const Case& c : cases) EXPECT_EQ(TeamCell::PriceLabel(c.price, c.level), c.shown) << c.price << " @ " << c.level;
}

TEST_F(Screens, ALevelBoughtReachesTheBulletsWhenTheTeamScreenCloses) {
  StartAt(10, 10000, R"({"costume":[1001],"team":[1],"teamLevel":{}})");
  EXPECT_EQ(SlotPower(0), 46);
  Click("Canvas/BottomTapPanel/teamButton");
  Seconds(0.6);
  Click(TeamCellPath(1) + "/unlockButtonRoot");
  EXPECT_EQ(GameDataCenter::Instance().GetTeamLevel(1), 2);
  EXPECT_EQ(SlotPower(0), 46);  // not yet: the screen is open
  Click(kTeam + "/backButton");
  EXPECT_EQ(SlotPower(0), 50);
  Seconds(0.6);
  EXPECT_FALSE(Active(kTeam));
}

TEST_F(Screens, OpeningTheTeamScreenClearsTheMarkABossWinSet) {
  StartAt(10, 0);
  NewMarkCenter::Instance().isNewMarkTeam = true;
  Find<BottomTapPanel>("Canvas/BottomTapPanel")->CheckNewmMarks();
  ASSERT_TRUE(Active("Canvas/BottomTapPanel/teamButton/newMarkTeam"));
  Click("Canvas/BottomTapPanel/teamButton");
  EXPECT_FALSE(NewMarkCenter::Instance().isNewMarkTeam);
  EXPECT_FALSE(Active("Canvas/BottomTapPanel/teamButton/newMarkTeam"));
}

TEST_F(Screens, TheMobBookStandsStillWhileTheBattleIsPaused) {
  StartAt(5, 0);
  eng->time().setTimeScale(0.0f);
  Click("Canvas/BottomTapPanel/mobbookButton");
  Seconds(1.0);
  EXPECT_FLOAT_EQ(AnchoredY(kBook), -1920.0f);
  eng->time().setTimeScale(1.0f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(AnchoredY(kBook), 0.0f);
}

TEST_F(Screens, TheBookSwitchesExactlyTheNewlyMetCellsAtItsNextOpening) {
  StartAt(3, 0);
  Click("Canvas/BottomTapPanel/mobbookButton");
  Seconds(0.6);
  EXPECT_EQ(SpriteOf(BookCell(4) + "/thumbnailImage"), "thum_mob_004b");
  Click(kBook + "/backButton");
  Seconds(0.6);
  GameProperty::Instance().SetMaxLevel(5);  // two bosses beaten meanwhile
  Click("Canvas/BottomTapPanel/mobbookButton");
  Seconds(0.6);
  EXPECT_EQ(SpriteOf(BookCell(3) + "/thumbnailImage"), "thum_mob_003");
  EXPECT_EQ(SpriteOf(BookCell(4) + "/thumbnailImage"), "thum_mob_004");
  EXPECT_EQ(SpriteOf(BookCell(5)), "book_cell_unlocked");
  EXPECT_EQ(SpriteOf(BookCell(6) + "/thumbnailImage"), "thum_mob_006b");
  EXPECT_EQ(SpriteOf(BookCell(6)), "book_cell_locked");
  EXPECT_EQ(Find<MobBookPanel>(kBook)->pendingMaxLevel, 5);
  EXPECT_EQ(GameProperty::Instance().GetCheckedMobLevel(), 5);
  EXPECT_EQ(Text(kBook + "/levelText"), "Level 5");
}

// Both lists scroll as the costume list does: the mouse wheel over them, and a drag that flings on.
TEST_F(Screens, TheTeamListAndTheMobGridScrollByWheelAndDrag) {
  StartAt(10, 0);
  const struct {
    const char* button;
    std::string content;
    float listY;  // a height inside the list, from the bottom of the canvas
  } lists[] = {{"Canvas/BottomTapPanel/teamButton", kTeam + "/scrollView/content", 1000},
               {"Canvas/BottomTapPanel/mobbookButton", kBook + "/scrollView/content", 600}};
  for (const auto& list : lists) {
    Click(list.button);
    Seconds(0.6);
    ASSERT_NEAR(AnchoredY(list.content), 0.0f, 0.5f) << list.button;
    eng->queueInput({engine::InputEvent::Kind::Wheel, uitest::pointerAt(540, list.listY), -3});
    Seconds(0.4);
    const float wheeled = AnchoredY(list.content);
    EXPECT_GT(wheeled, 0.0f) << list.button << ": the wheel shows more of the list below";
    eng->queueInput({engine::InputEvent::Kind::PointerDown, uitest::pointerAt(540, list.listY)});
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      eng->queueInput({engine::InputEvent::Kind::PointerMove, uitest::pointerAt(540, list.listY + 50.0f * i)});
      Frames(1);
    }
    eng->queueInput({engine::InputEvent::Kind::PointerUp, uitest::pointerAt(540, list.listY + 300.0f)});
    Frames(1);
    const float released = AnchoredY(list.content);
    EXPECT_GE(released, wheeled + 250.0f) << list.button << ": the list follows the finger";
    Seconds(0.5);
    EXPECT_GT(AnchoredY(list.content), released) << list.button << ": and flings on after it lets go";
    eng->queueInput({engine::InputEvent::Kind::Wheel, uitest::pointerAt(540, list.listY), -1000});
    Seconds(1.0);
    auto* content = Find<engine::RectTransform>(list.content);
    auto* window = Find<engine::RectTransform>(list.content.substr(0, list.content.rfind('/')));
    EXPECT_FLOAT_EQ(AnchoredY(list.content), content->sizeDelta().y - window->size().y)
        << list.button << ": the last row can be reached";
    Click(list.content.substr(0, list.content.find("/scrollView")) + "/backButton");
    Seconds(0.6);
  }
}

// A purse near the integer limit: two level-ups tapped in one frame each charge the table's price
// once, exactly, with no wrap-around, and the label shows the next level's price.
TEST_F(Screens, TwoLevelUpsInOneFrameFromAFullPurseChargeEachLevelOnce) {
  StartAt(10, INT_MAX, R"({"costume":[1001],"team":[1],"teamLevel":{}})");
  Click("Canvas/BottomTapPanel/teamButton");
  Seconds(0.6);
  const TeamInfo* info = Find<TeamCell>(TeamCellPath(1))->teamInfo;
  ASSERT_NE(info, nullptr);
  Click(TeamCellPath(1) + "/unlockButtonRoot");
  Click(TeamCellPath(1) + "/unlockButtonRoot");
  EXPECT_EQ(GameDataCenter::Instance().GetTeamLevel(1), 3);
  EXPECT_EQ(GameCenter::Instance().Coin(), INT_MAX - 2 * info->price);
}

// A level above the cap in an edited save fights at the cap, at its first seat and after the
// team screen has been open; the document keeps the level it was given.
TEST_F(Screens, ASavedLevelAboveTheCapFightsAtTheCapAndStaysInTheSave) {
  const std::string doc = R"({"costume":[1001],"team":[3,1],"teamLevel":{"3":40,"1":-5}})";
  std::vector<std::string> warnings;
  engine::log::setSink([&](engine::log::Level level, std::string_view text) {
    if (level == engine::log::Level::Warning) warnings.emplace_back(text);
  });
  StartAt(20, 0, doc);
  engine::log::setSink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("companion 1 at level -5 below 1; companion 3 at level 40 above the cap 10"), std::string::npos)
      << warnings[0];
  const TeamInfo& three = TeamInfoParser::Instance().GetTeamInfo(3);
  const TeamInfo& one = TeamInfoParser::Instance().GetTeamInfo(1);
  EXPECT_EQ(SlotPower(0), GameDataCenter::PowerOf(three, 10));
  EXPECT_LT(GameDataCenter::PowerOf(three, 10), GameDataCenter::PowerOf(three, 40));
  EXPECT_EQ(SlotPower(1), one.basePower) << "a level below 1 counts as 1";
  Click("Canvas/BottomTapPanel/teamButton");
  Seconds(0.6);
  Click(kTeam + "/backButton");
  EXPECT_EQ(SlotPower(0), GameDataCenter::PowerOf(three, 10));
  EXPECT_EQ(GameDataCenter::Instance().GetTeamLevel(3), 40);
  EXPECT_EQ(GameProperty::Instance().GameDataJsonString(), doc);
}

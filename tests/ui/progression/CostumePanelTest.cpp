// The costume screen of the shipped battle scene: one row per costume of the table made from the
// row template, the worn one in large, tiger-oil purchases behind a confirmation, unlocks by kills
// and by stage, equipping (her bullets at once, her look when the screen closes) and the guide of
// the first purchase.
#include "ProgressionSceneTest.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/GameDataCenter.h"
#include "engine/core/FlashSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "shell/AlertView.h"
#include "tables/CostumeInfoParser.h"
#include "ui/battle/BottomTapPanel.h"
#include "ui/battle/RefusedTap.h"
#include "ui/progression/CostumeCell.h"
#include "ui/progression/CostumePanel.h"

using namespace game;

namespace {

const std::string kPanel = "Canvas/Panels/CostumePanel";
std::string Cell(int code) { return kPanel + "/scrollView/content/costumeCell" + std::to_string(code); }
std::string Price(int code) { return Cell(code) + "/buyOrSelectButton/priceText"; }
std::string Button(int code) { return Cell(code) + "/buyOrSelectButton"; }

struct CostumeScreen : ProgressionScene {
  void StartWith(int oil, int kills = 0, int stage = 1, const std::string& owned = R"({"costume":[1001]})",
                 int worn = 1001) {
    Start([=] {
      auto& p = GameProperty::Instance();
      p.SetRuviOil(oil);
      p.SetTotalKillMob(kills);
      p.SetMaxLevel(stage);
      p.SetGameDataJsonString(owned);
      p.SetAvatorCode(worn);
      p.SetTipIndex(255);
    });
  }
  void Open() {
    Click("Canvas/BottomTapPanel/costumeButton");
    Seconds(0.6);
  }
  CostumePanel* Panel() const { return Find<CostumePanel>(kPanel); }
  Hero* Heroine() const { return Find<Hero>("Hero"); }
  std::string HeroFront() const {
    auto* sr = Find<engine::SpriteRenderer>("Hero/front");
    return sr && sr->sprite() ? sr->sprite()->name() : "";
  }
  std::string BulletSprite() const {
    auto* sr = Heroine()->normalBulletTemplate->getComponent<engine::SpriteRenderer>();
    return sr && sr->sprite() ? sr->sprite()->name() : "";
  }
  void ConfirmOk() { Click("Canvas/AlertView/window/confirmRootPanel/okButton"); }
};

}  // namespace

TEST_F(CostumeScreen, EveryCostumeOfTheTableGetsARowInTableOrderAndTheWornOneShowsLarge) {
  StartWith(0, 120, 12, R"({"costume":[1001,1004]})", 1004);
  Open();
  auto* content = Object(kPanel + "/scrollView/content");
  ASSERT_NE(content, nullptr);
  const auto& table = CostumeInfoParser::Instance().infos;
  ASSERT_EQ(content->childCount(), table.size());
  std::size_t i = 0;
  for (const auto& [code, info] : table) {
    auto* cell = content->child(i++)->getComponent<CostumeCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->costumeCode, code);
    EXPECT_EQ(Text(Cell(code) + "/titlePlate/titleText"), info.name_en);
    EXPECT_EQ(Text(Cell(code) + "/descriptionText"), info.GetAffectDesc());
  }
  EXPECT_EQ(Text(Price(1004)), "Equipped");
  EXPECT_EQ(Text(Price(1001)), "Equip");
  EXPECT_EQ(Text(Price(1003)), "20");                                  // tiger oil
  EXPECT_EQ(Text(Price(1002)), "Kill\n300Mobs");                       // kills
  EXPECT_EQ(Text(Cell(1002) + "/progressRoot/progressText"), "120 / 300");
  EXPECT_FLOAT_EQ(Object(Cell(1002) + "/progressRoot/progressGauge")->transform().localScale.x, 0.4f);
  EXPECT_EQ(Text(Price(1007)), "Clear\n25Boss");                      // stage
  EXPECT_EQ(Text(Cell(1007) + "/progressRoot/progressText"), "12 / 25");
  EXPECT_EQ(Text(kPanel + "/nameText"), "Shadow Ninja");
  EXPECT_EQ(Text(kPanel + "/affectBox/affectText"), GameDataCenter::Instance().GetAffectString());
  EXPECT_EQ(Find<engine::Image>(kPanel + "/frontImage")->sprite()->name(), "ruvi_1004_front");
}

TEST_F(CostumeScreen, TigerOilBuysAfterTheConfirmationAndOnlyOnce) {
  StartWith(25);
  Open();
  Click(Button(1003));
  ASSERT_TRUE(Active("Canvas/AlertView"));
  EXPECT_EQ(Text("Canvas/AlertView/window/titleText"), "Do you want buy [Sunny Day]?");
  EXPECT_EQ(GameCenter::Instance().TigerOil(), 25);  // nothing spent before OK
  // Tapped again while the question is open: still one question, one payment.
  Click(Button(1003));
  ConfirmOk();
  Find<AlertView>("Canvas/AlertView")->okButtonClicked();  // a second OK in the same frame
  EXPECT_EQ(GameCenter::Instance().TigerOil(), 5);
  EXPECT_TRUE(GameDataCenter::Instance().ContainCostume(1003));
  EXPECT_EQ(GameProperty::Instance().GetAvatorCode(), 1003);
  EXPECT_EQ(Text(Price(1003)), "Equipped");
  EXPECT_EQ(Text(Price(1001)), "Equip");
  EXPECT_EQ(BulletSprite(), "bullet_1003p");  // her bullets at once
  EXPECT_EQ(HeroFront(), "ruvi_1001_front");  // her look when the screen closes
  EXPECT_EQ(EventCount("GAME_buy_costume2"), 1);
  EXPECT_TRUE(Active(kPanel + "/costumeEffect"));
  Click(kPanel + "/backButton");
  EXPECT_EQ(HeroFront(), "ruvi_1003_front");
  Seconds(0.6);
  EXPECT_FALSE(Active(kPanel));
}

TEST_F(CostumeScreen, TooLittleTigerOilAsksNothingAndCancelSpendsNothing) {
  StartWith(19);
  Open();
  Click(Button(1003));
  EXPECT_FALSE(Active("Canvas/AlertView"));
  auto* refused = Object(Button(1003))->getComponent<RefusedTap>();
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->IsShaking());
  GameCenter::Instance().SetTigerOil(20);
  Click(Button(1003));
  ASSERT_TRUE(Active("Canvas/AlertView"));
  Click("Canvas/AlertView/window/confirmRootPanel/cancelButton");
  EXPECT_EQ(GameCenter::Instance().TigerOil(), 20);
  EXPECT_FALSE(GameDataCenter::Instance().ContainCostume(1003));
  EXPECT_EQ(Text(Price(1003)), "20");
}

TEST_F(CostumeScreen, KillsAndStagesUnlockAtTheirGoalAndEquipAtOnce) {
  StartWith(0, 299, 25);
  Open();
  // One kill short: the lock stays and a tap does nothing.
  EXPECT_TRUE(Active(Button(1002) + "/priceMark"));
  EXPECT_FLOAT_EQ(Object(Cell(1002) + "/progressRoot/progressGauge")->transform().localScale.x, 299.0f / 300.0f);
  Click(Button(1002));
  EXPECT_FALSE(GameDataCenter::Instance().ContainCostume(1002));
  // The stage costume of stage 25 is reached at stage 25.
  EXPECT_EQ(Text(Price(1007)), "UNLOCK");
  EXPECT_FALSE(Active(Button(1007) + "/priceMark"));
  Click(Button(1007));
  EXPECT_TRUE(GameDataCenter::Instance().ContainCostume(1007));
  EXPECT_EQ(Text(Price(1007)), "Equipped");
  EXPECT_EQ(EventCount("GAME_unlock_costume"), 1);
  // The next kill reaches the mob goal; the row shows it the next time the screen opens.
  GameCenter::Instance().totalKillMob = 300;
  Click(kPanel + "/backButton");
  Seconds(0.6);
  Open();
  EXPECT_EQ(Text(Price(1002)), "UNLOCK");
  Click(Button(1002));
  EXPECT_EQ(GameProperty::Instance().GetAvatorCode(), 1002);
  EXPECT_EQ(Text(Price(1007)), "Equip");
  EXPECT_EQ(BulletSprite(), "bullet_1002p");
}

TEST_F(CostumeScreen, EquippingAnOwnedCostumeSwapsTheRowsAndTheBullets) {
  StartWith(0, 0, 1, R"({"costume":[1001,1005]})");
  Open();
  Click(Button(1005));
  EXPECT_EQ(Text(Price(1005)), "Equipped");
  EXPECT_EQ(Text(Price(1001)), "Equip");
  EXPECT_EQ(GameProperty::Instance().GetAvatorCode(), 1005);
  EXPECT_EQ(BulletSprite(), "bullet_1005p");
  EXPECT_EQ(EventCount("UI_select_costume"), 1);
  Click(Button(1001));
  EXPECT_EQ(Text(Price(1001)), "Equipped");
  EXPECT_EQ(Text(Price(1005)), "Equip");
}

TEST_F(CostumeScreen, TheGuidePinsTheListUntilTheFirstPurchaseThenCloses) {
  StartWith(60);
  Find<BottomTapPanel>("Canvas/BottomTapPanel")->ShowFirstCostumePanel();
  Seconds(0.6);
  EXPECT_TRUE(Active(kPanel + "/guideArrowRoot"));
  EXPECT_EQ(eng->time().timeScale(), 0.0f);
  EXPECT_FALSE(Find<engine::ScrollView>(kPanel + "/scrollView")->vertical());
  Panel()->BackAction();
  Click(kPanel + "/backButton");
  Seconds(0.6);
  EXPECT_TRUE(Active(kPanel));
  Click(Button(1003));
  ConfirmOk();
  EXPECT_EQ(EventCount("FIRST_equip_costume"), 1);
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
  EXPECT_TRUE(Find<engine::ScrollView>(kPanel + "/scrollView")->vertical());
  Seconds(0.6);
  EXPECT_FALSE(Active(kPanel));
  EXPECT_EQ(HeroFront(), "ruvi_1003_front");
}

TEST_F(CostumeScreen, ASavedCostumeTheTableLacksMarksNoRowAndKeepsTheScenesPicture) {
  StartWith(0, 0, 1, R"({"costume":[1001,4242]})", 4242);
  Open();
  for (const auto& [code, info] : CostumeInfoParser::Instance().infos) EXPECT_NE(Text(Price(code)), "Equipped") << code;
  EXPECT_EQ(Find<engine::Image>(kPanel + "/frontImage")->sprite()->name(), "ruvi_1001_front");
  Click(kPanel + "/backButton");  // her look stays as it was
  Seconds(0.6);
  EXPECT_FALSE(Active(kPanel));
}

// The flash over the new costume fades out within half a second; with the reduced-flashes switch on
// it shows at a quarter of its strength.
TEST_F(CostumeScreen, TheEquipFlashFollowsTheReducedFlashesSwitch) {
  const struct {
    bool reduced;
    int code;
    float alphaAtOnce, alphaLater;
  } cases[] = {{false, 1003, 1.0f, 0.5f}, {true, 1005, 0.25f, 0.125f}};
  StartWith(20 + 60);
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reduced ? "reduced" : "full");
    eng->service<engine::FlashSettings>().setReduced(c.reduced);  // as the options panel's switch does
    Click(Button(c.code));
    ConfirmOk();
    const std::string effect = kPanel + "/costumeEffect";
    Frames(1);
    ASSERT_TRUE(Active(effect));
    EXPECT_NEAR(Find<engine::Image>(effect)->color().a, c.alphaAtOnce, 1e-4);
    Frames(20);  // 0.35 s into the half-second fade
    EXPECT_NEAR(Find<engine::Image>(effect)->color().a, c.alphaLater, 0.02);
    Seconds(1.0);
    EXPECT_FALSE(Active(effect));
  }
}

// The upgrade screen of the shipped battle scene: its rows show the rules' values and prices at the
// saved levels, a tap buys a level when the silver suffices, the first affordable normal-attack
// level brings a guide arrow that pauses the game, and the screen slides in and out as the camera
// moves and the mob steps aside.
#include <climits>

#include "ProgressionSceneTest.h"
#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/NewMarkCenter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/BackButtonController.h"
#include "tables/UpgradeInfoParser.h"
#include "ui/battle/RefusedTap.h"
#include "ui/progression/UpgradeCell.h"
#include "ui/progression/UpgradePanel.h"

using namespace game;
using Rules = UpgradeInfoParser;

namespace {

const std::string kPanel = "Canvas/Panels/UpgradePanel";
// Every tip seen but the upgrade guide, which sets the upgrade tip's bit too (it starts unset).
constexpr int kGuideUnseen = 127 & ~32;
const std::string kNormal = kPanel + "/normalAttackCell";
const std::string kChance = kPanel + "/ruviProbabilityCell";
const std::string kRuvi = kPanel + "/ruviAttackCell";

struct UpgradeScreen : ProgressionScene {
  // A save that has seen the first-upgrade guide, with the levels and silver of the case.
  void StartWith(int coin, int normal = 1, int chance = 0, int ruvi = 0, int tips = INT_MAX) {
    Start([=] {
      auto& p = GameProperty::Instance();
      p.SetSilver(coin);
      p.SetLvNormalShot(normal);
      p.SetLvRuviProbability(chance);
      p.SetLvRuviShot(ruvi);
      p.SetTipIndex(tips);
    });
  }
  void Open() {
    Click("Canvas/BottomTapPanel/upgradeButton");
    Frames(1);
  }
  UpgradePanel* Panel() const { return Find<UpgradePanel>(kPanel); }
  float CameraY() const { return Object("Main Camera")->position().y; }
  bool MobShown() const {
    return Find<engine::SpriteRenderer>("NormalEnemyRoot/NormalEnemy")->enabled();
  }
};

}  // namespace

TEST(UpgradeValueText, ShowsAtMostTwoDecimalsWithoutLeadingOrTrailingZeros) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{12.5f, "12.5"}, {0.25f, ".25"}, {3.14159f, "3.14"}, {100.0f, "100"}, {0.0f, ""},
               {5.0f, "5"},     {6.93f, "6.93"}, {0.004f, ""},      {-0.25f, "-.25"}, {1061241335.0f, "1061241344"}};
  for (const auto& c : cases) EXPECT_EQ(UpgradeCell::FormatValue(c.value), c.text) << c.value;
}

TEST_F(UpgradeScreen, RowsShowTheRulesValuesAndPricesAtTheSavedLevels) {
  StartWith(0, 13, 4, 20);
  Open();
  auto& rules = Rules::Instance();
  const struct {
    const std::string& row;
    Rules::UPGRADE_TYPE type;
    int level;
  } rows[] = {{kNormal, Rules::NORMAL_ATTACK, 13}, {kChance, Rules::RUVI_PROBABILITY, 4}, {kRuvi, Rules::RUVI_ATTACK, 20}};
  for (const auto& r : rows) {
    EXPECT_EQ(Text(r.row + "/valueBox/previousValueText"), UpgradeCell::FormatValue(rules.GetUpgradeValue(r.type, r.level)));
    EXPECT_EQ(Text(r.row + "/valueBox/nextValueText"), UpgradeCell::FormatValue(rules.GetUpgradeValue(r.type, r.level + 1)));
    EXPECT_EQ(Text(r.row + "/levelupButton/priceText"), std::to_string(rules.GetUpgradePrice(r.type, r.level)));
    // No silver: every price is red.
    EXPECT_EQ(Find<engine::Label>(r.row + "/levelupButton/priceText")->color(), (engine::Color{1, 0, 0, 1}));
  }
  // A table row of its own: chance prices read two rows further on.
  EXPECT_EQ(Text(kChance + "/levelupButton/priceText"),
            std::to_string(static_cast<int>((rules.perMultiplyer + 4 * 0.001f) * rules.GetUpgradeInfo(2).totalCoin)));
}

TEST_F(UpgradeScreen, SilverExactlyThePriceBuysTheLevelAndLeavesNothing) {
  StartWith(0);
  const int price = Rules::Instance().GetUpgradePrice(Rules::NORMAL_ATTACK, 1);
  GameCenter::Instance().SetCoin(price);
  Hero* hero = Find<GameController>("GameController")->hero.get();
  const int powerBefore = hero->AttackPower();
  Open();
  EXPECT_EQ(Find<engine::Label>(kNormal + "/levelupButton/priceText")->color(), engine::Color::white());
  Click(kNormal + "/levelupButton");
  EXPECT_EQ(GameCenter::Instance().Coin(), 0);
  EXPECT_EQ(GameProperty::Instance().GetLvNormalShot(), 2);
  auto& rules = Rules::Instance();
  EXPECT_EQ(Text(kNormal + "/valueBox/previousValueText"), UpgradeCell::FormatValue(rules.GetUpgradeValue(Rules::NORMAL_ATTACK, 2)));
  EXPECT_EQ(Text(kNormal + "/levelupButton/priceText"), std::to_string(rules.GetUpgradePrice(Rules::NORMAL_ATTACK, 2)));
  // Now nothing is affordable: every price red, the tab's mark follows the new cheapest price.
  for (const auto& row : {kNormal, kChance, kRuvi})
    EXPECT_EQ(Find<engine::Label>(row + "/levelupButton/priceText")->color(), (engine::Color{1, 0, 0, 1})) << row;
  EXPECT_EQ(NewMarkCenter::Instance().lowerUpgradeSilver,
            std::min({rules.GetUpgradePrice(Rules::NORMAL_ATTACK, 2), rules.GetUpgradePrice(Rules::RUVI_ATTACK, 0),
                      rules.GetUpgradePrice(Rules::RUVI_PROBABILITY, 0)}));
  EXPECT_FALSE(Active("Canvas/BottomTapPanel/upgradeButton/newmarkUpgrade"));
  // The flash sits on the bought row for half a second of game time.
  ASSERT_TRUE(Active(kPanel + "/attackEffectPos/upgradeEffect"));
  Seconds(0.55);
  EXPECT_FALSE(Active(kPanel + "/attackEffectPos/upgradeEffect"));
  // The heroine's shots take the new value once the screen closes.
  EXPECT_EQ(hero->AttackPower(), powerBefore);
  Click(kPanel + "/backButton");
  EXPECT_GT(hero->AttackPower(), powerBefore);
}

TEST_F(UpgradeScreen, TooLittleSilverShowsARedPriceAndATapChangesNothing) {
  StartWith(0);
  const int price = Rules::Instance().GetUpgradePrice(Rules::RUVI_ATTACK, 0);
  GameCenter::Instance().SetCoin(price - 1);
  Open();
  EXPECT_EQ(Find<engine::Label>(kRuvi + "/levelupButton/priceText")->color(), (engine::Color{1, 0, 0, 1}));
  Click(kRuvi + "/levelupButton");
  Click(kRuvi + "/levelupButton");
  EXPECT_EQ(GameCenter::Instance().Coin(), price - 1);
  EXPECT_EQ(GameProperty::Instance().GetLvRuviShot(), 0);
  // The button shakes no.
  auto* refused = Object(kRuvi + "/levelupButton")->getComponent<RefusedTap>();
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->IsShaking());
  ASSERT_NE(Object(kPanel + "/upgradeEffect"), nullptr);
  EXPECT_FALSE(Object(kPanel + "/upgradeEffect")->activeSelf());
}

TEST_F(UpgradeScreen, TwoPurchasesInOneFrameChargeTwoLevelsAndTheFlashFollowsTheLastRow) {
  StartWith(0);
  auto& rules = Rules::Instance();
  const int first = rules.GetUpgradePrice(Rules::RUVI_ATTACK, 0);
  const int second = rules.GetUpgradePrice(Rules::RUVI_ATTACK, 1);
  GameCenter::Instance().SetCoin(first + second + 5);
  Open();
  Click(kRuvi + "/levelupButton");
  Click(kRuvi + "/levelupButton");
  Click(kRuvi + "/levelupButton");  // the third is short of silver
  EXPECT_EQ(GameCenter::Instance().Coin(), 5);
  EXPECT_EQ(GameProperty::Instance().GetLvRuviShot(), 2);
  Click(kChance + "/levelupButton");  // refused too
  EXPECT_TRUE(Active(kPanel + "/ruviAttackEffectPos/upgradeEffect"));
}

TEST_F(UpgradeScreen, OpeningSlidesInOnRealTimeMovesTheCameraAndHidesTheMob) {
  StartWith(0);
  EXPECT_TRUE(MobShown());
  Open();
  EXPECT_LT(AnchoredY(kPanel), -1500.0f);  // starts below the screen
  EXPECT_FALSE(MobShown());
  EXPECT_FALSE(Active("Canvas/InGamePanel/stageGauge"));
  Seconds(0.6);
  EXPECT_FLOAT_EQ(AnchoredY(kPanel), 0.0f);
  EXPECT_NEAR(CameraY(), UpgradePanel::CAMERA_Y, 1e-4);
  Click(kPanel + "/backButton");
  EXPECT_TRUE(MobShown());
  Seconds(0.3);
  EXPECT_NEAR(CameraY(), 0.0f, 1e-4);  // back in 0.2 s
  EXPECT_TRUE(Active(kPanel));       // still sliding out
  Seconds(0.3);
  EXPECT_FALSE(Active(kPanel));
  EXPECT_TRUE(MobShown());
}

TEST_F(UpgradeScreen, BackTwiceDuringTheClosingSlideClosesOnce) {
  StartWith(0);
  auto& stack = BackButtonController::Instance();
  const std::size_t below = stack.backStack.size();
  Open();
  Seconds(0.6);
  EXPECT_EQ(stack.backStack.size(), below + 1);
  Panel()->BackAction();
  Frames(5);
  Panel()->BackAction();
  Seconds(0.6);
  EXPECT_FALSE(Active(kPanel));
  EXPECT_EQ(stack.backStack.size(), below);
  // Reopened, it slides in again and closes again.
  Open();
  EXPECT_FALSE(Panel()->willDisable);
  Seconds(0.6);
  Panel()->BackAction();
  Seconds(0.6);
  EXPECT_FALSE(Active(kPanel));
}

TEST_F(UpgradeScreen, TheFirstAffordableUpgradeBringsTheGuideArrowAndPausesTheGame) {
  StartWith(0, 1, 0, 0, kGuideUnseen);
  const int price = Rules::Instance().GetUpgradePrice(Rules::NORMAL_ATTACK, 1);
  GameCenter::Instance().SetCoin(price + 10000);
  Open();
  EXPECT_TRUE(Active(kPanel + "/guideArrowRoot"));
  EXPECT_TRUE(Active("Canvas/BottomTapPanel/dimmedLayer"));
  EXPECT_EQ(eng->time().timeScale(), 0.0f);
  EXPECT_EQ(GameCenter::Instance().tipIndex, kGuideUnseen | 128 | 32);
  EXPECT_EQ(GameProperty::Instance().GetTipIndex(), kGuideUnseen);  // saved with the tips' next save
  Seconds(0.6);
  EXPECT_FLOAT_EQ(AnchoredY(kPanel), 0.0f);  // the slide runs on real time
  // The back key and the close button do nothing under the arrow.
  Panel()->BackAction();
  Click(kPanel + "/backButton");
  Seconds(0.6);
  EXPECT_TRUE(Active(kPanel));
  // Any row ends the guide, closes the screen, and still buys its own level.
  const int ruviPrice = Rules::Instance().GetUpgradePrice(Rules::RUVI_ATTACK, 0);
  Click(kRuvi + "/levelupButton");
  EXPECT_EQ(EventCount("FIRST_upgrade"), 1);
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
  EXPECT_FALSE(Active("Canvas/BottomTapPanel/dimmedLayer"));
  EXPECT_EQ(GameProperty::Instance().GetLvRuviShot(), 1);
  EXPECT_EQ(GameCenter::Instance().Coin(), price + 10000 - ruviPrice);
  Seconds(0.6);
  EXPECT_FALSE(Active(kPanel));
  // It never comes again.
  Open();
  EXPECT_FALSE(Active(kPanel + "/guideArrowRoot"));
}

TEST_F(UpgradeScreen, TheGuideWaitsForSilverAndIsSkippedPastLevelOne) {
  StartWith(0, 1, 0, 0, kGuideUnseen);
  const int price = Rules::Instance().GetUpgradePrice(Rules::NORMAL_ATTACK, 1);
  GameCenter::Instance().SetCoin(price - 1);
  Open();
  EXPECT_FALSE(Active(kPanel + "/guideArrowRoot"));
  EXPECT_EQ(GameCenter::Instance().tipIndex, kGuideUnseen);  // nothing set: it can come later
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
  Click(kPanel + "/backButton");
  Seconds(0.6);
  GameCenter::Instance().SetCoin(price);
  Open();
  EXPECT_TRUE(Active(kPanel + "/guideArrowRoot"));

  // A player past level 1 gets the bits without the arrow.
  StartWith(10'000'000, 2, 0, 0, kGuideUnseen);
  Open();
  EXPECT_FALSE(Active(kPanel + "/guideArrowRoot"));
  EXPECT_EQ(GameCenter::Instance().tipIndex, kGuideUnseen | 128 | 32);
  EXPECT_EQ(eng->time().timeScale(), 1.0f);
}

TEST_F(UpgradeScreen, TheLastLevelOfTheTableIsNotSoldEvenToAFullPurse) {
  StartWith(INT_MAX);
  const int last = Rules::Instance().GetMaxUpgradeLevel();
  GameProperty::Instance().SetLvNormalShot(last);
  Open();
  EXPECT_EQ(Text(kNormal + "/levelupButton/priceText"), "MAX");
  EXPECT_EQ(Text(kNormal + "/valueBox/nextValueText"), Text(kNormal + "/valueBox/previousValueText"));
  Click(kNormal + "/levelupButton");
  EXPECT_EQ(GameCenter::Instance().Coin(), INT_MAX);
  EXPECT_EQ(GameProperty::Instance().GetLvNormalShot(), last);
  // The others still sell, and the purse near the int limit pays without wrapping.
  Click(kRuvi + "/levelupButton");
  EXPECT_EQ(GameCenter::Instance().Coin(), INT_MAX - Rules::Instance().GetUpgradePrice(Rules::RUVI_ATTACK, 0));
}

TEST_F(UpgradeScreen, KillsTurnPricesWhiteAsSoonAsTheSilverSuffices) {
  StartWith(0);
  const int price = Rules::Instance().GetUpgradePrice(Rules::NORMAL_ATTACK, 1);
  Open();
  Seconds(0.6);
  ASSERT_EQ(Find<engine::Label>(kNormal + "/levelupButton/priceText")->color(), (engine::Color{1, 0, 0, 1}));
  // The mob stays hidden behind the screen, yet the battle goes on and pays.
  for (int i = 0; i < 60 * 60 && GameCenter::Instance().Coin() < price; ++i) Frames(1);
  ASSERT_GE(GameCenter::Instance().Coin(), price);
  Seconds(3.0);  // the next kill refreshes the colours
  EXPECT_EQ(Find<engine::Label>(kNormal + "/levelupButton/priceText")->color(), engine::Color::white());
}

// A purse at the integer limit buys like any other: the price comes off once, nothing wraps.
TEST_F(UpgradeScreen, APurseAtTheIntegerLimitPaysThePriceOnce) {
  StartWith(0);
  const int price = Rules::Instance().GetUpgradePrice(Rules::NORMAL_ATTACK, 1);
  GameCenter::Instance().SetCoin(INT_MAX);
  Open();
  Click(kNormal + "/levelupButton");
  EXPECT_EQ(GameCenter::Instance().Coin(), INT_MAX - price);
  EXPECT_EQ(GameProperty::Instance().GetLvNormalShot(), 2);
}

// The flash over a bought row fades out within its half second; with the reduced-flashes switch on
// it shows at a quarter of its strength, and its pop (not a flash) plays the same.
TEST_F(UpgradeScreen, TheBuyFlashFollowsTheReducedFlashesSwitch) {
  const struct {
    bool reduced;
    float alphaAtOnce, alphaLater;
  } cases[] = {{false, 1.0f, 0.5f}, {true, 0.25f, 0.125f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reduced ? "reduced" : "full");
    Start([&] {
      auto& p = GameProperty::Instance();
      p.SetSilver(Rules::Instance().GetUpgradePrice(Rules::NORMAL_ATTACK, 1));
      p.SetLvNormalShot(1);
      p.SetTipIndex(INT_MAX);
      p.SetReducedFlashes(c.reduced);
    });
    Open();
    Click(kNormal + "/levelupButton");
    const std::string effect = kPanel + "/attackEffectPos/upgradeEffect";
    Frames(1);
    ASSERT_TRUE(Active(effect));
    EXPECT_NEAR(Find<engine::Image>(effect)->color().a, c.alphaAtOnce, 1e-4);
    const float scaleAtOnce = Object(effect)->transform().localScale.x;
    EXPECT_LT(scaleAtOnce, 1.0f) << "it pops up from under its size";
    Frames(20);  // 21 frames: 0.35 s into the half-second fade
    EXPECT_NEAR(Find<engine::Image>(effect)->color().a, c.alphaLater, 0.02);
  }
}

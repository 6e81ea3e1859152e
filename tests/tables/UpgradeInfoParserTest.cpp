/*
 * Runs the upgrade rules on a three-row table and checks prices, values, the level cap and the
 * levels that DoUpgrade stores. Nine levels lie between one row and the next, so level 0 reads row
 * 0 and level 9 reads row 1. Prices and values are computed from the parser's rows, while
 * DoUpgrade also changes the levels held by GameProperty and reports through upgradeLogHook. The
 * table must be written before the environment starts and loaded after it.
 */
#include "tables/UpgradeInfoParser.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/GameProperty.h"
#include "core/StateTestEnv.h"

using namespace game;

namespace {

using U = UpgradeInfoParser;

// Row 0: totalCoin 1000, attack 10; row 1: attack 19; row 2: totalCoin 5000.
const char* EXAMPLE =
    "stage,hp,bossHp,damgePerShot,coinPerKill,totalCoin,bonusMultiplyer,ruviProbability,ruviAttack\n"
    "0,100,1000,10,50,1000,1.5,5,40\n"
    "1,200,2000,19,60,1800,1.5,6.5,58\n"
    "2,300,3000,30,70,5000,1.5,8,80";

class UpgradeRules : public ::testing::Test {
 protected:
  void SetUp() override {
    env.useOwnResources();
    env.writeResource("tables/upgradeInfo.csv", EXAMPLE);
    env.start();
    p.Load(TableCells::Load("upgradeInfo"));
  }
  StateTestEnv env;
  UpgradeInfoParser p;
};

TEST_F(UpgradeRules, LoadsEveryColumn) {
  ASSERT_EQ(p.infos.size(), 3u);
  const UpgradeInfo& r1 = p.GetUpgradeInfo(1);
  EXPECT_EQ(r1.hp, 200);
  EXPECT_EQ(r1.bossHp, 2000);
  EXPECT_EQ(r1.damgePerShot, 19);
  EXPECT_EQ(r1.coinPerKill, 60);
  EXPECT_EQ(r1.totalCoin, 1800);
  EXPECT_FLOAT_EQ(r1.bonusMultiplyer, 1.5f);
  EXPECT_FLOAT_EQ(r1.ruviProbability, 6.5f);
  EXPECT_EQ(r1.ruviAttack, 58);
  EXPECT_THROW(p.GetUpgradeInfo(3), std::out_of_range);
  EXPECT_THROW(p.GetUpgradeInfo(-1), std::out_of_range);
  // Compared exactly because the value test below repeats the parser's arithmetic with this same
  // constant.
  EXPECT_EQ(p.perMultiplyer, 0.11111111f);
}

TEST_F(UpgradeRules, PricesComeOutExactly) {
  // The level 0 prices match a ninth of totalCoin cut to an integer: 1000 / 9 gives 111 and 5000 /
  // 9 gives 555. The RUVI_ATTACK prices are exactly twice the NORMAL_ATTACK ones at the same
  // level, 238 against 119 at level 8.
  struct Case {
    U::UPGRADE_TYPE type;
    int level;
    int price;
  } cases[] = {
      {U::NORMAL_ATTACK, 0, 111}, {U::NORMAL_ATTACK, 1, 112}, {U::NORMAL_ATTACK, 8, 119},
      {U::NORMAL_ATTACK, 4, 115}, {U::RUVI_ATTACK, 0, 222},   {U::RUVI_ATTACK, 1, 224},
      {U::RUVI_ATTACK, 8, 238},
      // Two rows further on: row 2's totalCoin 5000.
      {U::RUVI_PROBABILITY, 0, 555}, {U::RUVI_PROBABILITY, 1, 560},
  };
  for (const auto& c : cases)
    EXPECT_EQ(p.GetUpgradePrice(c.type, c.level), c.price) << c.type << " level " << c.level;
  // A type outside the three tested ones is priced at 0 instead of throwing.
  EXPECT_EQ(p.GetUpgradePrice(static_cast<U::UPGRADE_TYPE>(7), 0), 0);
}

TEST_F(UpgradeRules, ValuesInterpolateInNinths) {
  struct Case {
    U::UPGRADE_TYPE type;
    int level;
    float value;
  } cases[] = {
      {U::NORMAL_ATTACK, 0, 10.0f}, {U::NORMAL_ATTACK, 4, 14.0f}, {U::NORMAL_ATTACK, 9, 19.0f},
      {U::RUVI_ATTACK, 0, 40.0f},   {U::RUVI_ATTACK, 9, 58.0f},   {U::RUVI_PROBABILITY, 0, 5.0f},
      {U::RUVI_PROBABILITY, 9, 6.5f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(p.GetUpgradeValue(c.type, c.level), c.value) << c.type << " level " << c.level;
  // Bit-exact float arithmetic: a + (0.11111111f * k) * (b - a).
  for (int k = 0; k < 9; ++k) {
    // The sum is built with the same float steps as the parser, since EXPECT_EQ allows no rounding
    // difference; reordering the parser's formula can break this. For k = 4 the weight is about
    // 0.444 and 10 + 0.444 * 9 gives 14. The loop stops at 8 because level 9 already belongs to
    // row 1.
    float w = 0.11111111f * static_cast<float>(k);
    EXPECT_EQ(p.GetUpgradeValue(U::NORMAL_ATTACK, k), 10.0f + w * 9.0f) << k;
    EXPECT_EQ(p.GetUpgradeValue(U::RUVI_PROBABILITY, k), 5.0f + w * (6.5f - 5.0f)) << k;
  }
  EXPECT_EQ(p.GetUpgradeValue(static_cast<U::UPGRADE_TYPE>(-1), 0), 0.0f);
}

TEST_F(UpgradeRules, TheLastRowsCapTheLevel) {
  // Three rows: level 9 is row 1's value exactly, and the last that can be bought.
  EXPECT_EQ(p.GetMaxUpgradeLevel(), 9);
  EXPECT_TRUE(p.IsMaxUpgradeLevel(9));
  EXPECT_FALSE(p.IsMaxUpgradeLevel(8));
  // INT_MAX marks a level that cannot be bought. It applies to NORMAL_ATTACK as well, although row
  // 1 still has a totalCoin of 1800.
  EXPECT_EQ(p.GetUpgradePrice(U::NORMAL_ATTACK, 9), INT_MAX);
  EXPECT_EQ(p.GetUpgradePrice(U::RUVI_PROBABILITY, 9), INT_MAX);
  // A level far past the cap reads as the cap's value, 19, rather than running off the table.
  EXPECT_EQ(p.GetUpgradeValue(U::NORMAL_ATTACK, 500), 19.0f);

  auto& prop = GameProperty::Instance();
  prop.SetLvNormalShot(8);
  p.DoUpgrade(U::NORMAL_ATTACK);
  EXPECT_EQ(prop.GetLvNormalShot(), 9);
  p.DoUpgrade(U::NORMAL_ATTACK);
  EXPECT_EQ(prop.GetLvNormalShot(), 9);
}

TEST_F(UpgradeRules, DoUpgradeRaisesOneStoredLevelAndReportsIt) {
  auto& prop = GameProperty::Instance();
  std::vector<std::tuple<std::string, std::string, int>> logged;
  p.upgradeLogHook = [&](const std::string& a, const std::string& n, int v) { logged.emplace_back(a, n, v); };

  p.DoUpgrade(U::RUVI_ATTACK);
  // Read straight from the engine settings to prove that the level was stored under this key. The
  // default of -1 tells a missing key from a level of 0.
  EXPECT_EQ(env.engine().settings().getInt("lv_ruvi_host", -1), 1);
  p.DoUpgrade(U::NORMAL_ATTACK);
  EXPECT_EQ(prop.GetLvNormalShot(), 2);
  p.DoUpgrade(U::RUVI_PROBABILITY);
  p.DoUpgrade(U::RUVI_PROBABILITY);
  EXPECT_EQ(prop.GetLvRuviProbability(), 2);
  // An unknown type must add no log entry, which is why the list below has just four.
  p.DoUpgrade(static_cast<U::UPGRADE_TYPE>(3));

  using L = std::tuple<std::string, std::string, int>;
  std::vector<L> expected = {L{"up_ruviattack", "upgradeLv", 1}, L{"up_nattack", "upgradeLv", 2},
                             L{"up_ruviprob", "upgradeLv", 1}, L{"up_ruviprob", "upgradeLv", 2}};
  EXPECT_EQ(logged, expected);
  EXPECT_EQ(prop.GetLvRuviShot(), 1);
  // The hook holds a reference to the local list, while the parser is a fixture member that
  // outlives the test body, so the hook is emptied before the list goes away.
  p.upgradeLogHook = {};
}

}  // namespace

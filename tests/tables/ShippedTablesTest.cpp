// The balance tables the game ships with: they load, they are long enough for every stage and
// every level that can be bought, and their names follow the art's conventions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <set>

#include "engine/modules/EngineModules.h"
#include "engine/core/Engine.h"
#include "tables/CostumeInfoParser.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace {

// Holds an engine for the length of a test, since the parsers are reached through Instance() and
// used while it lives. The fixed seed keeps runs repeatable.
class ShippedTables : public ::testing::Test {
 protected:
  engine::EngineWithModules eng{engine::EngineConfig{.seed = 1}};
};

TEST_F(ShippedTables, UpgradeTableCoversEveryStageAndEveryBuyableLevel) {
  using U = UpgradeInfoParser;
  const U& p = U::Instance();
  // Asserted first because the lookups below count on these rows being there.
  ASSERT_GE(p.infos.size(), 101u);
  // Starts at 2 because a stage is compared with the one before it. Boss health must rise
  // strictly, while ordinary health may stay level.
  for (int stage = 2; stage < 100; ++stage) {
    EXPECT_GT(p.GetUpgradeInfo(stage).bossHp, p.GetUpgradeInfo(stage - 1).bossHp) << stage;
    EXPECT_GE(p.GetUpgradeInfo(stage).hp, p.GetUpgradeInfo(stage - 1).hp) << stage;
    EXPECT_GT(p.GetUpgradeInfo(stage).coinPerKill, 0) << stage;
  }
  // INT_MAX / 2 is 1073741823, so the largest total that passes, 1073741822, doubles to 2147483644
  // and still fits.
  for (const auto& row : p.infos) {
    // The Ruvi attack price doubles totalCoin before the fraction; it must stay an int.
    EXPECT_LT(row.totalCoin, INT_MAX / 2);
    EXPECT_GT(row.totalCoin, 0);
  }
  const int cap = p.GetMaxUpgradeLevel();
  EXPECT_GT(cap, 9 * 100);
  const U::UPGRADE_TYPE types[] = {U::NORMAL_ATTACK, U::RUVI_PROBABILITY, U::RUVI_ATTACK};
  for (auto type : types) {
    // Below zero, so that a value of 0 at level 0 passes the first comparison.
    float previous = -1.0f;
    // The cap itself has a value but no next price, so the loop includes it and the price check
    // leaves it out.
    for (int level = 0; level <= cap; ++level) {
      float value = p.GetUpgradeValue(type, level);
      ASSERT_GE(value, previous) << type << " level " << level;
      previous = value;
      if (level < cap) {
        int price = p.GetUpgradePrice(type, level);
        ASSERT_GT(price, 0) << type << " level " << level;
        ASSERT_LT(price, INT_MAX) << type << " level " << level;
      }
    }
    // At the cap the price reads INT_MAX. This is why prices below it must stay strictly smaller:
    // a buyable level priced at INT_MAX could not be told from the end of the table.
    EXPECT_EQ(p.GetUpgradePrice(type, cap), INT_MAX);
  }
}

TEST_F(ShippedTables, FifteenCostumesWithTheirOwnLooks) {
  const auto& infos = CostumeInfoParser::Instance().infos;
  ASSERT_EQ(infos.size(), 15u);
  EXPECT_EQ(infos.begin()->first, 1001);
  std::set<int> priceTypes;
  int code = 1001;
  for (const auto& [c, info] : infos) {
    // Counting up beside the loop demands both ascending order and no gaps, so fifteen costumes
    // must be exactly 1001 to 1015.
    EXPECT_EQ(c, code++);
    std::string n = std::to_string(c);
    EXPECT_EQ(info.backSpriteName, "ruvi_" + n + "_back");
    EXPECT_EQ(info.frontSpriteName, "ruvi_" + n + "_front");
    EXPECT_EQ(info.thumbnailName, "ruvi_" + n + "_thum");
    EXPECT_EQ(info.bulletSpriteName, "bullet_" + n);
    EXPECT_FALSE(info.name_en.empty());
    EXPECT_FALSE(info.desc_en.empty());
    EXPECT_FALSE(info.name_ko.empty());
    EXPECT_FALSE(info.name_cn.empty());
    EXPECT_GE(info.price, 0);
    priceTypes.insert(info.priceType);
  }
  // The set gathers the kinds of price in use, so equality means that all three occur and no other
  // does.
  EXPECT_EQ(priceTypes, (std::set<int>{CostumeInfo::OIL, CostumeInfo::MOB, CostumeInfo::BOSS}));
}

TEST_F(ShippedTables, AHundredMobsWithNamesAndStories) {
  const auto& p = EnemyInfoParser::Instance();
  ASSERT_EQ(p.infos.size(), 100u);
  std::set<std::string> names;
  for (int level = 1; level <= 100; ++level) {
    const EnemyInfo& e = p.GetEnemyInfo(level);
    EXPECT_EQ(e.level, level);
    EXPECT_GT(e.tigerOil, 0) << level;
    EXPECT_FALSE(e.name_en.empty()) << level;
    // An assertion and not an expectation, because back() on an empty string is undefined.
    ASSERT_FALSE(e.desc_en.empty()) << level;
    EXPECT_EQ(e.desc_en.back(), '.') << level;
    EXPECT_FALSE(e.name_ko.empty() || e.name_cn.empty() || e.desc_ko.empty() || e.desc_cn.empty()) << level;
    names.insert(e.name_en);
  }
  // The set drops repeats, so a full hundred means that no two mobs share an English name.
  EXPECT_EQ(names.size(), 100u);
}

TEST_F(ShippedTables, TwentyCompanionsInUnlockOrder) {
  const auto& infos = TeamInfoParser::Instance().infos;
  ASSERT_EQ(infos.size(), 20u);
  int code = 1, previous = 0;
  for (const auto& [c, info] : infos) {
    char sprite[16];
    // Must come before the check that increments code: the first companion needs team_01, and
    // after the increment it would be team_02.
    std::snprintf(sprite, sizeof sprite, "team_%02d", code);
    EXPECT_EQ(c, code++);
    EXPECT_EQ(info.fullSpriteName, sprite);
    // previous starts at 0, so the first companion needs at least level 1 and later ones strictly
    // more than the one before.
    EXPECT_GT(info.constraintLV, previous);
    previous = info.constraintLV;
    EXPECT_GT(info.basePower, 0);
    EXPECT_GT(info.price, 0);
  }
  // The levels rise strictly, so the last one is the highest and checking it alone bounds them all
  // by 100.
  EXPECT_LE(previous, 100);
}

}  // namespace

#include <gtest/gtest.h>

#include <climits>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "core/MigrationCenter.h"
#include "core/NewMarkCenter.h"
#include "core/StateTestEnv.h"

using namespace game;

namespace {

const char* UPGRADES =
    "s,hp,boss,dmg,coin,total,bonus,prob,ruvi\n"
    "0,10,100,10,5,6300,1,5,20\n"
    "1,10,100,19,5,1000,1,6,30\n"
    "2,10,100,30,5,8100,1,7,40\n"
    "3,10,100,40,5,9000,1,8,50";
const char* COSTUMES =
    "code,back,front,thum,bullet,nko,dko,nen,den,ncn,dcn,priceType,price,t1,v1,t2,v2,t3,v3,t4,v4,t5,v5\n"
    "1001,b,f,t,u,k,k,First,d,c,c,3,1,0,0,0,0,0,0,0,0,0,0\n"
    "1003,b,f,t,u,k,k,Mob,d,c,c,2,10,0,0,0,0,0,0,0,0,0,0\n"
    "1005,b,f,t,u,k,k,Oil A,d,c,c,1,40,0,0,0,0,0,0,0,0,0,0\n"
    "1002,b,f,t,u,k,k,Oil B,d,c,c,1,25,0,0,0,0,0,0,0,0,0,0";

class State : public ::testing::Test {
 protected:
  void SetUp() override {
    env.useOwnResources();
    env.writeResource("tables/upgradeInfo.csv", UPGRADES);
    env.writeResource("tables/costumeInfo.csv", COSTUMES);
    env.start();
  }
  StateTestEnv env;
};

TEST_F(State, MigrationConvertsAnOldSaveOnce) {
  auto& p = GameProperty::Instance();
  p.SetLvNormalShot(4);
  p.SetLvRuviShot(1);
  p.SetLvRuviProbability(2);
  p.SetMaxLevel(3);
  p.SetRankingPoint(2150);
  MigrationCenter::Instance().DoMigrate();
  EXPECT_EQ(p.GetLvNormalShot(), 12);
  EXPECT_EQ(p.GetLvRuviShot(), 1);
  EXPECT_EQ(p.GetLvRuviProbability(), 6);
  EXPECT_EQ(p.GetTotalKillMob(), 150);
  EXPECT_EQ(p.GetMigrationNumber(), 1);
  EXPECT_EQ(GameCenter::Instance().totalKillMob, 150);  // the session was reloaded

  // Flushed: a restart sees the migrated save, and a second run changes nothing.
  env.stop();
  env.start();
  EXPECT_EQ(p.GetMigrationNumber(), 1);
  MigrationCenter::Instance().DoMigrate();
  EXPECT_EQ(p.GetLvNormalShot(), 12);
  EXPECT_EQ(p.GetTotalKillMob(), 150);
}

TEST_F(State, MigrationOfAFreshInstallOnlyRecordsItself) {
  MigrationCenter::Instance().DoMigrate();
  auto& p = GameProperty::Instance();
  EXPECT_EQ(p.GetLvNormalShot(), 1);
  EXPECT_EQ(p.GetLvRuviShot(), 0);
  EXPECT_EQ(p.GetLvRuviProbability(), 0);
  EXPECT_EQ(p.GetTotalKillMob(), 0);
  EXPECT_EQ(p.GetRankingPoint(), 1);
  EXPECT_EQ(p.GetMigrationNumber(), 1);
  EXPECT_EQ(GameCenter::Instance().Coin(), 1600);
  env.stop();
  env.start();
  EXPECT_EQ(p.GetMigrationNumber(), 1);
}

TEST_F(State, UpgradeMarkFollowsTheCheapestNextLevel) {
  auto& marks = NewMarkCenter::Instance();
  // Normal level 1 costs 0.1121 x 6300 = 706; Ruvi attack level 0: 2 x 6300 x 0.1111 = 1400;
  // the chance, two rows on: 8100 x 0.1111 = 900.
  EXPECT_EQ(marks.lowerUpgradeSilver, 706);

  auto& p = GameProperty::Instance();
  p.SetLvNormalShot(0);  // 700
  p.SetLvRuviShot(9);    // row 1: 2 x 1000 x 0.1111 = 222
  p.SetLvRuviProbability(9);  // row 3: 9000 x 0.1111 = 1000
  marks.CalculateLowerUpgradeSilver();
  EXPECT_EQ(marks.lowerUpgradeSilver, 222);
  auto& gc = GameCenter::Instance();
  gc.SetCoin(222);
  EXPECT_TRUE(marks.IsNewMarkUpgrade());
  gc.SetCoin(221);
  EXPECT_FALSE(marks.IsNewMarkUpgrade());
}

TEST_F(State, CostumeMarkPointsAtTheFirstUnownedOilCostumeInFileOrder) {
  auto& marks = NewMarkCenter::Instance();
  EXPECT_EQ(marks.lowerCostumeTirgerOil, 40);  // 1005 comes before the cheaper 1002
  auto& gc = GameCenter::Instance();
  gc.SetTigerOil(39);
  EXPECT_FALSE(marks.IsNewMarkCostume());
  gc.SetTigerOil(40);
  EXPECT_TRUE(marks.IsNewMarkCostume());

  GameDataCenter::Instance().AddCostume(1005);
  marks.CalculateLowerCostumeTigerOil();
  EXPECT_EQ(marks.lowerCostumeTirgerOil, 25);
  // With every oil costume owned there is nothing to buy: no mark, however much oil.
  GameDataCenter::Instance().AddCostume(1002);
  marks.CalculateLowerCostumeTigerOil();
  gc.SetTigerOil(1000000);
  EXPECT_FALSE(marks.IsNewMarkCostume());
  gc.SetTigerOil(INT_MAX);
  EXPECT_FALSE(marks.IsNewMarkCostume());
}

// Four rows: level 18 is the last that can be bought. Silver stops at the int limit instead of
// wrapping, so a full purse must not light the mark for upgrades that have nothing left to sell.
TEST_F(State, NoUpgradeMarkOnceEveryUpgradeIsAtItsLastLevel) {
  auto& p = GameProperty::Instance();
  auto& marks = NewMarkCenter::Instance();
  auto& gc = GameCenter::Instance();
  p.SetLvNormalShot(18);
  p.SetLvRuviShot(18);
  p.SetLvRuviProbability(17);  // row 3: 9000 x 0.119111 = 1072
  marks.CalculateLowerUpgradeSilver();
  EXPECT_EQ(marks.lowerUpgradeSilver, 1072);
  gc.SetCoin(1072);
  EXPECT_TRUE(marks.IsNewMarkUpgrade());

  p.SetLvRuviProbability(18);
  marks.CalculateLowerUpgradeSilver();
  gc.SetCoin(0);
  gc.AddCoin(INT_MAX);
  gc.AddCoin(1000);
  ASSERT_EQ(gc.Coin(), INT_MAX);
  EXPECT_FALSE(marks.IsNewMarkUpgrade());
}

TEST_F(State, MobBookMarkShowsWhenTheStagePassesTheLastLook) {
  GameProperty::Instance().SetCheckedMobLevel(4);
  auto& marks = NewMarkCenter::Instance();
  auto& gc = GameCenter::Instance();
  EXPECT_EQ(marks.lowerMobLevel, 4);
  gc.SetStage(4);
  EXPECT_FALSE(marks.IsNewMarkMobLevel());
  gc.SetStage(5);
  EXPECT_TRUE(marks.IsNewMarkMobLevel());
  marks.lowerMobLevel = 5;  // the mob book was opened
  EXPECT_FALSE(marks.IsNewMarkMobLevel());
}

}  // namespace

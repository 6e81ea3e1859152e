/*
 * Feeds small hand-written CSV tables to the costume, enemy and team parsers and checks what comes
 * back. A test writes its table with writeResource, then calls env.start(), then passes the cells
 * from TableCells::Load to the parser, and the checks run on the parser alone. The lookup keys
 * differ: costumes and team members are found by code, enemies by row position starting at 1.
 * Failed lookups are expected to throw std::out_of_range.
 */
#include <gtest/gtest.h>

#include "core/StateTestEnv.h"
#include "tables/CostumeInfoParser.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TeamInfoParser.h"

using namespace game;

namespace {

const char* COSTUME_HEADER =
    "code,back,front,thum,bullet,name_ko,desc_ko,name_en,desc_en,name_cn,desc_cn,priceType,price,"
    "t1,v1,t2,v2,t3,v3,t4,v4,t5,v5\n";

class Tables : public ::testing::Test {
 protected:
  void SetUp() override { env.useOwnResources(); }
  StateTestEnv env;
};

TEST_F(Tables, CostumeRowsKeepFileOrderAndSkipEmptyBonusPairs) {
  // Code 1005 stands before 1001, so a container sorted by code would fail the order check. The
  // quoted description holds a comma, which must not split the field and shift the columns after
  // it.
  env.writeResource("tables/costumeInfo.csv",
                    std::string(COSTUME_HEADER) +
                        "1005,b5,f5,t5,bul5,nk5,dk5,Fifth,\"Warm, and bright\",nc5,dc5,1,30,1,10,0,5,4,20,0,0,0,0\n"
                        "1001,b1,f1,t1,bul1,nk1,dk1,First,D1,nc1,dc1,3,1,0,0,0,0,0,0,0,0,0,0\n"
                        "1003,b3,f3,t3,bul3,nk3,dk3,Third,D3,nc3,dc3,2,500,2,5,3,7,9,1,0,0,0,0");
  env.start();
  CostumeInfoParser p;
  p.Load(TableCells::Load("costumeInfo"));
  std::vector<int> order;
  for (const auto& [code, info] : p.infos) order.push_back(code);
  EXPECT_EQ(order, (std::vector<int>{1005, 1001, 1003}));

  const CostumeInfo& c = p.GetCostumeInfo(1005);
  EXPECT_EQ(c.backSpriteName, "b5");
  EXPECT_EQ(c.frontSpriteName, "f5");
  EXPECT_EQ(c.thumbnailName, "t5");
  EXPECT_EQ(c.bulletSpriteName, "bul5");
  EXPECT_EQ(c.name_ko, "nk5");
  EXPECT_EQ(c.desc_ko, "dk5");
  EXPECT_EQ(c.name_en, "Fifth");
  EXPECT_EQ(c.desc_en, "Warm, and bright");
  EXPECT_EQ(c.name_cn, "nc5");
  EXPECT_EQ(c.desc_cn, "dc5");
  EXPECT_EQ(c.priceType, CostumeInfo::OIL);
  EXPECT_EQ(c.price, 30);
  using A = std::pair<CostumeInfo::AffectType, int>;
  // The row's pairs are (1,10), (0,5), (4,20), (0,0), (0,0). The second is dropped although its
  // value is 5, so type 0 is what marks a pair as empty.
  EXPECT_EQ(c.affects, (std::vector<A>{A{CostumeInfo::ATTACK, 10}, A{CostumeInfo::BONUS_COIN, 20}}));
  EXPECT_EQ(c.GetAffectDesc(), "Beam Power +10%\nBonus Coin +20%\n");
  EXPECT_EQ(p.GetCostumeInfo(1001).GetAffectDesc(), "");
  // An unknown bonus type is kept but has no title.
  EXPECT_EQ(p.GetCostumeInfo(1003).GetAffectDesc(), "RUVI Beam Power +5%\nRUVI Probability +7%\n +1%\n");
  EXPECT_EQ(p.GetCostumeInfo(1003).priceType, CostumeInfo::MOB);
  EXPECT_THROW(p.GetCostumeInfo(1002), std::out_of_range);
}

TEST(CostumeInfo, TitlesOfTheBonusTypes) {
  struct Case {
    int type;
    const char* title;
  } cases[] = {{0, ""}, {1, "Beam Power"}, {2, "RUVI Beam Power"}, {3, "RUVI Probability"},
               {4, "Bonus Coin"}, {5, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(CostumeInfo::ConvertToString(c.type), c.title) << c.type;
}

TEST_F(Tables, EnemyRowsAreLookedUpByPositionNotByCode) {
  // Codes 77 and 12 differ from positions 1 and 2, so a lookup by code could not pass by accident.
  // The expected level is the position too, not a column.
  env.writeResource("tables/enemyInfo.csv",
                    "code,oil,nko,nen,ncn,dko,den,dcn\n"
                    "77,3,k1,Blob,c1,kd1,A blob.,cd1\n"
                    "12,4,k2,Moth,c2,kd2,A moth.,cd2");
  env.start();
  EnemyInfoParser p;
  p.Load(TableCells::Load("enemyInfo"));
  const EnemyInfo& first = p.GetEnemyInfo(1);
  EXPECT_EQ(first.code, 77);
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.tigerOil, 3);
  EXPECT_EQ(first.name_ko, "k1");
  EXPECT_EQ(first.name_en, "Blob");
  EXPECT_EQ(first.name_cn, "c1");
  EXPECT_EQ(first.desc_ko, "kd1");
  EXPECT_EQ(first.desc_en, "A blob.");
  EXPECT_EQ(first.desc_cn, "cd1");
  EXPECT_EQ(p.GetEnemyInfo(2).level, 2);
  EXPECT_EQ(p.GetEnemyInfo(2).name_en, "Moth");
  // With two rows the valid positions are 1 and 2; these are the nearest values outside on either
  // side.
  EXPECT_THROW(p.GetEnemyInfo(0), std::out_of_range);
  EXPECT_THROW(p.GetEnemyInfo(3), std::out_of_range);
}

TEST_F(Tables, RewardProgressBetweenCompanionUnlocks) {
  // The rows are out of code order, but their constraintLV values 5, 10, 15 rise in file order.
  env.writeResource("tables/teamInfo.csv",
                    "code,sprite,constraintLV,basePower,price\n"
                    "3,team_03,5,100,1000\n"
                    "1,team_01,10,15,2000\n"
                    "2,team_02,15,40,3000");
  env.start();
  TeamInfoParser p;
  p.Load(TableCells::Load("teamInfo"));
  EXPECT_EQ(p.GetTeamInfo(1).fullSpriteName, "team_01");
  EXPECT_EQ(p.GetTeamInfo(1).constraintLV, 10);
  EXPECT_EQ(p.GetTeamInfo(1).basePower, 15);
  EXPECT_EQ(p.GetTeamInfo(1).price, 2000);
  EXPECT_EQ(p.infos.begin()->first, 3);
  EXPECT_THROW(p.GetTeamInfo(4), std::out_of_range);

  // The expected progress is (clear + percent - lower) / (upper - lower). For 7 and 0.5 that is
  // (7.5 - 5) / 5 = 0.5. Below the first unlock the lower bound is 1, so 3 gives (3 - 1) / 4 =
  // 0.5. A level equal to an unlock opens the next span (5 gives 5 to 10), and at the last unlock,
  // 15, all three fields are zero.
  struct Case {
    int clear;
    float percent;
    RewardProgress expected;
  } cases[] = {
      {7, 0.5f, {0.5f, 5, 10}}, {3, 0.0f, {0.5f, 1, 5}},  {4, 1.0f, {1.0f, 1, 5}},
      {15, 0.0f, {0.0f, 0, 0}}, {5, 0.0f, {0.0f, 5, 10}}, {14, 0.5f, {0.9f, 10, 15}},
      {1, 0.0f, {0.0f, 1, 5}},
  };
  for (const auto& c : cases) {
    RewardProgress got = p.GetCurrentRewardProgress(c.clear, c.percent);
    EXPECT_FLOAT_EQ(got.progress, c.expected.progress) << c.clear;
    EXPECT_EQ(got.lower, c.expected.lower) << c.clear;
    EXPECT_EQ(got.upper, c.expected.upper) << c.clear;
  }
}

}  // namespace

/*
 * Checks the player's collection of costumes, team members and team levels, kept as one JSON
 * document in memory and stored as text through GameProperty. Changes go through the Add and
 * Remove methods, which write the whole document back, while the bonus percents are summed from
 * the costume table for the costumes owned. Tests that need a given document store its text before
 * their first use of GameDataCenter::Instance(), because the collection is built from that text.
 * Damaged, altered or oddly typed documents must still leave a usable collection.
 */
#include "core/GameDataCenter.h"

#include <gtest/gtest.h>

#include "core/CollectionDocument.h"
#include "core/GameProperty.h"
#include "core/StateTestEnv.h"

using namespace game;

namespace {

// The t/v pairs are bonus type and percent. As the sums below show, type 1 feeds the normal beam,
// 2 the Ruvi beam, 3 the Ruvi probability and 4 the coin bonus; 0,0 is an unused pair. Row 1002
// thus brings coin +10 and normal +7.
const char* COSTUMES =
    "code,back,front,thum,bullet,nko,dko,nen,den,ncn,dcn,priceType,price,t1,v1,t2,v2,t3,v3,t4,v4,t5,v5\n"
    "1001,b,f,t,u,k,k,First,d,c,c,3,1,0,0,0,0,0,0,0,0,0,0\n"
    "1002,b,f,t,u,k,k,Coin Ten,d,c,c,1,30,4,10,1,7,0,0,0,0,0,0\n"
    "1003,b,f,t,u,k,k,Coin Five,d,c,c,1,60,4,5,2,3,3,2,0,0,0,0\n"
    "1004,b,f,t,u,k,k,No Coin,d,c,c,2,500,1,4,0,0,0,0,0,0,0,0";

class Collection : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment is switched to its own resources and given the table before it starts, so
    // the tests depend on these four rows and not on the game's real costume table.
    env.useOwnResources();
    env.writeResource("tables/costumeInfo.csv", COSTUMES);
    env.start();
  }
  std::string stored() { return GameProperty::Instance().GameDataJsonString(); }
  StateTestEnv env;
};

TEST_F(Collection, FreshInstallStoresTheFirstCostumeAtOnce) {
  auto& g = GameDataCenter::Instance();
  EXPECT_EQ(stored(), R"({"costume":[1001]})");
  EXPECT_TRUE(g.ContainCostume(1001));
  EXPECT_EQ(g.NumTeam(), 0);
  // The team keys are added in memory and written out with the next store.
  g.AddTeam(3);
  EXPECT_EQ(stored(), R"({"costume":[1001],"team":[3],"teamLevel":{}})");
}

TEST_F(Collection, AddingAnOwnedCostumeChangesAndStoresNothing) {
  auto& g = GameDataCenter::Instance();
  // With the key deleted, a store of any kind would bring it back, so its absence after the call
  // proves that nothing was written.
  env.engine().settings().deleteKey("game_data_jsonstring");
  g.AddCostume(1001);
  EXPECT_FALSE(env.engine().settings().hasKey("game_data_jsonstring"));
  g.AddCostume(1004);
  EXPECT_EQ(stored(), R"({"costume":[1001,1004],"team":[],"teamLevel":{}})");
}

TEST_F(Collection, TeamHoldsAtMostEightAndRemovesTheFirstMatch) {
  auto& g = GameDataCenter::Instance();
  for (int code = 1; code <= 7; ++code) g.AddTeam(code);
  EXPECT_EQ(g.NumTeam(), 7);
  g.AddTeam(8);
  EXPECT_EQ(g.NumTeam(), 8);
  // The ninth member is dropped silently; a caller learns of it only through ContainTeam or
  // NumTeam.
  g.AddTeam(9);
  EXPECT_EQ(g.NumTeam(), 8);
  EXPECT_FALSE(g.ContainTeam(9));
  std::string before = stored();
  g.RemoveTeam(42);  // not a member: unchanged, stored again
  EXPECT_EQ(stored(), before);
  g.RemoveTeam(4);
  EXPECT_FALSE(g.ContainTeam(4));
  EXPECT_EQ(g.root["team"], nlohmann::json::parse("[1,2,3,5,6,7,8]"));
}

TEST_F(Collection, TeamLevelsAndPower) {
  auto& g = GameDataCenter::Instance();
  // A code with no entry in teamLevel counts as level 1, so the first AddTeamLevel writes 2.
  EXPECT_EQ(g.GetTeamLevel(3), 1);
  g.AddTeamLevel(3);
  EXPECT_EQ(g.GetTeamLevel(3), 2);
  EXPECT_EQ(g.root["teamLevel"]["3"], 2);
  EXPECT_NE(stored().find(R"("teamLevel":{"3":2})"), std::string::npos) << stored();

  // Each level above 1 adds a tenth of the base power, and the fraction is cut off: 15 at level 2
  // is 16.5, read as 16, and 7 at level 10 is 13.3, read as 13.
  struct Case {
    int basePower;
    int level;
    int power;
  } cases[] = {{100, 1, 100}, {100, 2, 110}, {100, 6, 150}, {15, 1, 15}, {15, 2, 16}, {15, 3, 18},
               {7, 10, 13}, {0, 5, 0}};
  for (const auto& c : cases) {
    g.root["teamLevel"]["77"] = c.level;
    TeamInfo info{77, "team_07", 5, c.basePower, 100};
    EXPECT_EQ(g.GetTeamPower(info), c.power) << c.basePower << " at " << c.level;
  }
}

TEST_F(Collection, BonusPercentsAddUpOverOwnedCostumes) {
  auto& g = GameDataCenter::Instance();
  EXPECT_EQ(g.GetAffectString(),
            "Beam Power<color=#6af2ebff> +0%</color>\n"
            "RUVI Beam Power<color=#6bf2ebff> +0%</color>\n"
            "RUVI Probability<color=#6bf2ebff> +0%</color>\n"
            "Bonus Coin<color=#6bf2ebff> +0%</color>\n");
  g.AddCostume(1002);
  g.AddCostume(1003);
  EXPECT_EQ(g.bonusCoinPlusPercent, 15);
  g.AddCostume(1004);
  // 1004 has no coin bonus, so coin stays at 10 + 5 while normal grows from 7 to 7 + 4 = 11.
  EXPECT_EQ(g.bonusCoinPlusPercent, 15);
  EXPECT_EQ(g.normalPlusPercent, 11);
  EXPECT_EQ(g.ruviPlusPercent, 3);
  EXPECT_EQ(g.ruviProbabilityPlusPercent, 2);
  EXPECT_EQ(g.GetAffectString(),
            "Beam Power<color=#6af2ebff> +11%</color>\n"
            "RUVI Beam Power<color=#6bf2ebff> +3%</color>\n"
            "RUVI Probability<color=#6bf2ebff> +2%</color>\n"
            "Bonus Coin<color=#6bf2ebff> +15%</color>\n");
}

TEST_F(Collection, StoredDocumentRoundTripsThroughARestart) {
  auto& p = GameProperty::Instance();
  p.SetGameDataJsonString(R"({"costume":[1001,1004],"team":[3,1],"teamLevel":{"3":4}})");
  auto& g = GameDataCenter::Instance();
  EXPECT_TRUE(g.ContainCostume(1004));
  EXPECT_EQ(g.normalPlusPercent, 4);
  EXPECT_TRUE(g.ContainTeam(1));
  EXPECT_EQ(g.GetTeamLevel(3), 4);
  EXPECT_EQ(g.root["team"][0], 3);
  g.AddTeamLevel(1);
  const std::string written = stored();
  // Member 1 had no level, so it goes from the implied 1 to 2. Object keys come out sorted, which
  // puts "1" ahead of "3", while the team array keeps its order.
  EXPECT_EQ(written, R"({"costume":[1001,1004],"team":[3,1],"teamLevel":{"1":2,"3":4}})");
  env.engine().settings().flush();
  env.stop();
  env.start();
  EXPECT_EQ(stored(), written);
  EXPECT_EQ(*CollectionDocument::Parse(written), g.root);
}

TEST_F(Collection, TamperedDocumentResetsToTheFreshCollection) {
  auto& p = GameProperty::Instance();
  p.SetGameDataJsonString(R"({"costume":[1001,1002,1003],"team":[1]})");
  // Writing straight to the settings bypasses the check data that the property setter keeps. Both
  // texts own 1002, so its absence below shows a full reset and not a return to the earlier text.
  env.engine().settings().setString("game_data_jsonstring", R"({"costume":[1001,1002,1003,1004],"team":[1]})");
  auto& g = GameDataCenter::Instance();
  EXPECT_FALSE(g.ContainCostume(1002));
  EXPECT_EQ(g.NumTeam(), 0);
  EXPECT_EQ(stored(), R"({"costume":[1001]})");
}

// A digest-valid text that is not a document (only the save editor can write one) starts a fresh
// collection and keeps the old text aside instead of crashing or losing it.
TEST_F(Collection, UnreadableDocumentIsKeptAside) {
  GameProperty::Instance().SetGameDataJsonString("{\"costume\":[1001,");
  auto& g = GameDataCenter::Instance();
  EXPECT_TRUE(g.ContainCostume(1001));
  EXPECT_EQ(env.engine().settings().getString(GameDataCenter::DAMAGED_DOCUMENT_KEY), "{\"costume\":[1001,");
}

TEST_F(Collection, OddlyShapedDocumentsDoNotBreakTheAccessors) {
  GameProperty::Instance().SetGameDataJsonString(
      R"({"costume":[1001,"1002",9999,1003.0],"team":"none","teamLevel":{"3":"x"}})");
  auto& g = GameDataCenter::Instance();
  // Whole-number floats count as codes, so 1003.0 is owned, but the string "1002" is not.
  EXPECT_TRUE(g.ContainCostume(1003));
  EXPECT_FALSE(g.ContainCostume(1002));
  EXPECT_EQ(g.bonusCoinPlusPercent, 5);  // 9999 is unknown and brings nothing
  EXPECT_EQ(g.NumTeam(), 0);
  EXPECT_EQ(g.GetTeamLevel(3), 1);
  // The team was a string, which reads as empty; adding a member replaces it with a proper list.
  g.AddTeam(2);
  EXPECT_EQ(g.NumTeam(), 1);
  // A level no one can buy stays put instead of wrapping, and its power stays in range.
  g.root["teamLevel"]["9"] = 2147483647;
  g.AddTeamLevel(9);
  EXPECT_EQ(g.GetTeamLevel(9), 2147483647);
  // 100 plus a tenth of it for each of some two billion levels is far beyond an int, so the power
  // is held at INT_MAX.
  EXPECT_EQ(g.GetTeamPower(TeamInfo{9, "team_09", 45, 100, 10}), 2147483647);
}

}  // namespace

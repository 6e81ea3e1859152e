/*
 * Pins the decisions of ReferencePlayer: whom to seat, what to buy, which costume to claim and
 * when to face the boss. The player only chooses; the purchase test applies each choice through
 * UpgradeInfoParser and GameDataCenter, and the next decision reads the changed state. The
 * expected numbers rest on the shipped tables, so editing those can change them.
 */
#include "core/ReferencePlayer.h"

#include <gtest/gtest.h>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/StateTestEnv.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

// The reference player's choices on the shipped tables and a fresh save.
class ReferencePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { env.start(); }
  StateTestEnv env;
  // Built along with the fixture, so before SetUp() starts the engine; its constructor therefore
  // cannot rely on a running one.
  ReferencePlayer player;
};

TEST_F(ReferencePlayerTest, SeatsTheStrongestEightUnlockedCompanionsStrongestFirst) {
  EXPECT_TRUE(ReferencePlayer::WantedTeam(4).empty());
  EXPECT_EQ(ReferencePlayer::WantedTeam(5), std::vector<int>{1});
  EXPECT_EQ(ReferencePlayer::WantedTeam(14), (std::vector<int>{2, 1}));
  // Levels count: companion 1 at level 10 (87) outshoots companion 2 at level 1 (71).
  for (int i = 1; i < 10; ++i) GameDataCenter::Instance().AddTeamLevel(1);
  // Nine calls raise companion 1 from level 1 to 10, which reverses the order seen just above.
  EXPECT_EQ(ReferencePlayer::WantedTeam(14), (std::vector<int>{1, 2}));
  const std::vector<int> all = ReferencePlayer::WantedTeam(100);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(GameDataCenter::MAX_TEAM_SLOT));
  const TeamInfoParser& team = TeamInfoParser::Instance();
  // Comparing neighbours is enough to prove the whole list is sorted; equal power is allowed.
  for (std::size_t i = 1; i < all.size(); ++i)
    EXPECT_GE(GameDataCenter::Instance().GetTeamPower(team.GetTeamInfo(all[i - 1])),
              GameDataCenter::Instance().GetTeamPower(team.GetTeamInfo(all[i])));
}

TEST_F(ReferencePlayerTest, BuysWhatRaisesTheDamageAndLevelsCompanionsUpToTheCap) {
  // An empty purse gives Nothing, the same answer that ends the buying loop below.
  EXPECT_EQ(player.BestPurchase(0, 10).kind, Purchase::Kind::Nothing);
  GameDataCenter& doc = GameDataCenter::Instance();
  doc.AddTeam(1);
  doc.AddTeam(2);
  // Spending a purse the way the player does: each purchase is affordable and raises the damage,
  // companions are levelled among the upgrades, and never past the cap.
  using U = UpgradeInfoParser;
  constexpr int kCap = 4;
  long long coin = 2'000'000;
  int teamLevels = 0, upgrades = 0;
  for (Purchase p = player.BestPurchase(coin, kCap); p.kind != Purchase::Kind::Nothing;
       p = player.BestPurchase(coin, kCap)) {
    ASSERT_LE(p.price, coin);
    // Taken before the purchase is applied, so the check at the end of the pass measures this one
    // purchase.
    const double before = player.ExpectedDps();
    coin -= p.price;
    if (p.kind == Purchase::Kind::Upgrade) {
      U::Instance().DoUpgrade(static_cast<U::UPGRADE_TYPE>(p.upgrade));
      ++upgrades;
    } else {
      doc.AddTeamLevel(p.teamCode);
      ++teamLevels;
    }
    ASSERT_GT(player.ExpectedDps(), before);
  }
  EXPECT_GT(upgrades, 0);
  // Both companions start at level 1, so reaching 4 takes three levels each, six in all.
  EXPECT_EQ(teamLevels, 2 * (kCap - 1)) << "both companions raised to the cap, no further";
  EXPECT_EQ(doc.GetTeamLevel(1), kCap);
  EXPECT_EQ(doc.GetTeamLevel(2), kCap);
}

TEST_F(ReferencePlayerTest, CostumesKeepFiveTigerOilForTheContinue) {
  // 1003 costs 20 oil, 1002 wants 300 kills, 1004 the stage-10 boss.
  EXPECT_EQ(ReferencePlayer::ClaimableCostume(9, 299, 24), 0);
  EXPECT_EQ(ReferencePlayer::ClaimableCostume(1, 0, 25), 1003);
  EXPECT_EQ(ReferencePlayer::ClaimableCostume(1, 300, 0), 1002);
  EXPECT_EQ(ReferencePlayer::ClaimableCostume(10, 0, 0), 1004);
  EXPECT_FALSE(ReferencePlayer::ContinuesWithOil(4));
  EXPECT_TRUE(ReferencePlayer::ContinuesWithOil(5));
}

TEST_F(ReferencePlayerTest, ChallengesTheBossOnceTenSecondsOfDamageReachItsHitPoints) {
  const double fresh = player.ExpectedDps();
  const double bossHp = UpgradeInfoParser::Instance().GetUpgradeInfo(1).bossHp;
  // Confirms the premise first: if a fresh player's damage already reached the boss's hit points,
  // the refusal below would be the wrong expectation.
  ASSERT_LT(fresh * ReferencePlayer::BOSS_SECONDS, bossHp);
  EXPECT_FALSE(player.ChallengesBoss(1));
  // Three taps a second more than makes up the difference.
  const ReferencePlayer faster(ReferencePlayer::TAPS_PER_SECOND + 10.0);
  EXPECT_TRUE(faster.ChallengesBoss(1));
  EXPECT_FALSE(faster.ChallengesBoss(GameCenter::MAX_STAGE)) << "the last stage's boss is never beaten";
}

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/Hooks.h"
#include "support/FillSlot.h"
#include "BattleFixture.h"
#include "engine/tween/TweenSystem.h"
#include "battle/BattleText.h"
#include "core/GameProperty.h"
#include "foundation/AssetBundleCenter.h"
#include "services/BrisvaleRemoteConfig.h"
#include "tables/UpgradeInfoParser.h"

using namespace battletest;
using game::GameCenter;

namespace {

struct EnemyTest : BattleFixture {
  // A mob of known numbers, outside the animator's cycle.
  void Known(game::Enemy& e, int maxHp, int hp, int coinPerKill) {
    e.maxHp = maxHp;
    e.hp = hp;
    e.upgradeInfo.coinPerKill = coinPerKill;
    for (engine::Object* bar : {e.hpGauge.get(), e.hpGaugeInter.get()}) {
      // A gauge tween still running from an earlier hit would keep changing the scale after this
      // reset, so it is killed first.
      eng->service<engine::TweenSystem>().kill(*bar);
      bar->transform().localScale = {1, 1, 1};
    }
  }
  // Gives an empty name when the renderer or its sprite is not there, so the comparison fails
  // instead of the test crashing.
  std::string Sprite(const game::Enemy& e) const {
    return e.avatorSR && e.avatorSR->sprite() ? e.avatorSR->sprite()->name() : "";
  }
};

}  // namespace

TEST_F(EnemyTest, HitsPayTheirShareOfTheKillSilverAndNormalHitsPayDouble) {
  BuildBattle();
  Quiet();
  struct Case {
    int hp;
    int damage;
    bool ruvi;
    int paid;
  } cases[] = {
      {100, 10, false, 10},  // 0.1 x 50 x 2
      {100, 10, true, 5},    // Ruvi hits are not doubled
      {20, 300, false, 300}, // the whole killing hit counts
      {100, 1, true, 0},     // below one silver is lost
  };
  for (const auto& c : cases) {
    GameCenter::Instance().bDeadEnemy = false;
    Known(*mob, 100, c.hp, 50);
    int before = GameCenter::Instance().Coin();
    if (c.ruvi)
      mob->OnRuvyDamage(c.damage);
    else
      mob->OnDamage(c.damage);
    EXPECT_EQ(GameCenter::Instance().Coin() - before, c.paid) << c.hp << " " << c.damage << " " << c.ruvi;
    EXPECT_EQ(mob->hp, c.hp - c.damage);
  }
}

TEST_F(EnemyTest, AKillCountsOnceAndADeadMobIgnoresHits) {
  BuildBattle();
  GameCenter& session = GameCenter::Instance();
  int points = session.RankingPoint();
  Quiet();
  // Enough silver for an upgrade: the tab bar's marks, looked at again on a kill, show it.
  session.SetCoin(1000000000);
  engine::Object* mark = tabs->newmarkUpgrade.get();
  mark->setActive(false);
  Known(*mob, 100, 30, 50);
  mob->OnDamage(30);
  EXPECT_TRUE(session.bDeadEnemy);
  EXPECT_EQ(session.RankingPoint(), points + 1);
  EXPECT_EQ(session.totalKillMob, 1);
  EXPECT_EQ(session.NumKillMobOnFever(), 1);
  EXPECT_TRUE(mark->activeSelf()) << "a kill has the tab bar check its marks";
  mark->setActive(false);
  int coin = session.Coin();
  mob->OnDamage(50);  // the mob is dead: nothing at all happens
  EXPECT_EQ(mob->hp, 0);
  EXPECT_EQ(session.Coin(), coin);
  EXPECT_EQ(session.RankingPoint(), points + 1);

  // A mob already at 0 or less that is hit again (the flag cleared meanwhile) pays nothing and
  // does not die a second time.
  session.bDeadEnemy = false;
  mob->OnDamage(10);
  EXPECT_EQ(session.Coin(), coin);
  EXPECT_EQ(session.RankingPoint(), points + 1);
  EXPECT_FALSE(mark->activeSelf()) << "no second kill, no second check";
}

// An edited save at the int limit: a kill leaves the points and the kill count there, not wrapped
// below zero.
TEST_F(EnemyTest, AKillAtTheIntLimitsCountsNoFurther) {
  BuildBattle();
  GameCenter& session = GameCenter::Instance();
  session.SetRankingPoint(INT_MAX);
  session.totalKillMob = INT_MAX;
  Quiet();
  Known(*mob, 100, 30, 50);
  mob->OnDamage(30);
  EXPECT_TRUE(session.bDeadEnemy);
  EXPECT_EQ(session.RankingPoint(), INT_MAX);
  EXPECT_EQ(session.totalKillMob, INT_MAX);
}

TEST_F(EnemyTest, TheTwentiethCountedKillShowsTheFeverButtonAndFeverKillsAreNotCounted) {
  BuildBattle();
  Quiet();
  GameCenter& session = GameCenter::Instance();
  auto kill = [&] {
    session.bDeadEnemy = false;
    Known(*mob, 100, 1, 50);
    mob->OnDamage(1);
  };
  for (int i = 0; i < 19; ++i) kill();
  EXPECT_FALSE(feverButton->activeSelf());
  kill();
  EXPECT_EQ(session.NumKillMobOnFever(), 20);
  EXPECT_TRUE(feverButton->activeSelf());
  EXPECT_EQ(hero->feverProgressText->text(), "tap!");
  kill();
  EXPECT_EQ(session.NumKillMobOnFever(), 21);
  hero->bFever = true;
  kill();
  EXPECT_EQ(session.NumKillMobOnFever(), 21);
}

TEST_F(EnemyTest, TipsFollowTheRankingPointsBeforeTheKill) {
  BuildBattle();
  Quiet();
  auto& config = game::BrisvaleRemoteConfig::Instance();
  config.bossTipTerm = 5;
  config.upgradeTipTerm = 8;
  struct Tips : game::GameTipControllerHook {
    std::vector<std::string> shown;
    void ShowBoostTip() override { shown.push_back("boost"); }
    void ShowTryChallengeTip() override { shown.push_back("challenge"); }
    void ShowUpgradeTip() override { shown.push_back("upgrade"); }
  } spy;
  testsupport::FillSlot fill(game::Hooks::Instance().tips, spy);
  std::vector<std::string>& tips = spy.shown;
  struct Case {
    int pointsBefore;
    const char* tip;
  } cases[] = {{0, ""}, {1, "boost"}, {2, ""}, {5, "challenge"}, {8, "upgrade"}, {9, ""}};
  for (const auto& c : cases) {
    tips.clear();
    GameCenter::Instance().SetRankingPoint(c.pointsBefore);
    GameCenter::Instance().bDeadEnemy = false;
    Known(*mob, 100, 1, 50);
    mob->OnDamage(1);
    EXPECT_EQ(tips.empty() ? std::string() : tips[0], c.tip) << c.pointsBefore;
    EXPECT_LE(tips.size(), 1u);
  }
}

TEST_F(EnemyTest, TheBossDeathRaisesTheRecordAndOpensTheSuccessView) {
  BuildBattle(4);
  controller->ApplyBossGame();
  ASSERT_TRUE(boss->object().activeInHierarchy());
  Quiet();
  EXPECT_EQ(boss->maxHp, game::UpgradeInfoParser::Instance().GetUpgradeInfo(4).bossHp);
  boss->hp = boss->maxHp = 4000;
  EXPECT_EQ(Sprite(*boss), "mob_005");
  ASSERT_TRUE(boss->silhouetteSR->sprite());
  EXPECT_EQ(boss->silhouetteSR->sprite()->name(), "mob_005b");
  GameCenter& session = GameCenter::Instance();
  int points = session.RankingPoint();
  boss->OnDamage(1000);
  EXPECT_FLOAT_EQ(boss->bossMaskSprite->transform().localScale.x, 0.75f);  // (1 - 0.75) x 3
  boss->OnDamage(5000);
  EXPECT_TRUE(ShowsSuccess());
  EXPECT_EQ(session.RankingPoint(), points + 1000);
  EXPECT_EQ(game::GameProperty::Instance().GetMaxLevel(), 5);
  EXPECT_EQ(session.Stage(), 5) << "the success view moves the stage on";
  EXPECT_FALSE(session.bDeadEnemy);
  // Later hits on the dead boss lower it further but pay nothing and open nothing.
  result->object().setActive(false);
  int coin = session.Coin();
  boss->OnDamage(10);
  EXPECT_EQ(boss->hp, -2010);
  EXPECT_EQ(session.Coin(), coin);
  EXPECT_FALSE(result->object().activeSelf());
  EXPECT_EQ(session.Stage(), 5);
}

TEST_F(EnemyTest, TheLastStageBossHasTheLargestHitPointsAndNeverWrapsAround) {
  BuildBattle(GameCenter::MAX_STAGE);
  controller->ApplyBossGame();
  Quiet();
  EXPECT_EQ(boss->maxHp, INT_MAX);
  EXPECT_EQ(boss->hp, INT_MAX);
  int coin = GameCenter::Instance().Coin();
  for (int i = 0; i < 100; ++i) boss->OnDamage(1000000);
  EXPECT_FALSE(ShowsSuccess());
  EXPECT_GT(boss->hp, 0);
  // Pays little: a hundred hits of a million are under 5 % of its hit points, so even doubled
  // they pay under a tenth of a kill's silver.
  EXPECT_LT(GameCenter::Instance().Coin() - coin, boss->upgradeInfo.coinPerKill / 10);
  // A dead boss hit again and again stays dead instead of wrapping back to full health.
  boss->hp = INT_MIN + 5;
  boss->OnDamage(1000000);
  EXPECT_LE(boss->hp, 0);
  EXPECT_FALSE(ShowsSuccess());
}

TEST_F(EnemyTest, NewMobsComeFromTheFiveLevelsUpToTheStage) {
  struct Case {
    int stage, lowest, highest;
  } cases[] = {{1, 1, 1}, {3, 1, 3}, {10, 6, 10}};
  BuildBattle();
  Quiet();
  for (const auto& c : cases) {
    GameCenter::Instance().SetStage(c.stage);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      mob->ChangeRandomAvator();
      seen.insert(mob->enemyLevel);
      EXPECT_EQ(Sprite(*mob), game::BattleText::MobSpriteName(mob->enemyLevel));
    }
    EXPECT_EQ(*seen.begin(), c.lowest) << c.stage;
    EXPECT_EQ(*seen.rbegin(), c.highest) << c.stage;
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1)) << c.stage;
  }
  // After a boss win the first mob is the mob of the new stage.
  GameCenter::Instance().SetStage(8);
  GameCenter::Instance().bHuntBossMob = true;
  mob->ChangeRandomAvator();
  EXPECT_EQ(mob->enemyLevel, 8);
  EXPECT_FALSE(GameCenter::Instance().bHuntBossMob);
}

TEST_F(EnemyTest, TheAnimatorLeadsADeadMobThroughTheExplosionToTheNextMob) {
  BuildBattle(10);
  Seconds(1.0);  // the first mob has appeared
  ASSERT_TRUE(mob->hpGaugeRoot->activeSelf());
  GameCenter& session = GameCenter::Instance();
  mob->OnDamage(mob->hp);
  EXPECT_TRUE(session.bDeadEnemy);
  Frames(2);
  auto* animator = mob->object().getComponent<engine::Animator>();
  EXPECT_EQ(animator->currentStateName(), "mob_dead");
  Seconds(0.2);
  EXPECT_EQ(animator->currentStateName(), "mob_boom");
  EXPECT_FALSE(mob->hpGaugeRoot->activeSelf());
  EXPECT_FALSE(animator->getBool("bDead"));
  EXPECT_TRUE(session.bDeadEnemy);
  Seconds(0.6);
  EXPECT_EQ(animator->currentStateName(), "mob_appear");
  EXPECT_FALSE(session.bDeadEnemy);
  EXPECT_TRUE(mob->hpGaugeRoot->activeSelf());
  EXPECT_EQ(mob->hp, mob->maxHp);
  EXPECT_EQ(mob->hpGauge->transform().localScale.x, 1.0f);
  EXPECT_GE(mob->enemyLevel, 6);
}

TEST_F(EnemyTest, TheMobsThatCanComeNextAreDecodedBeforeTheyAppear) {
  BuildBattle(10);
  Seconds(1.0);  // the first mob has appeared
  const auto& archive = game::AssetBundleCenter::Instance().assetBundle;
  ASSERT_TRUE(archive);
  archive->waitForDecodes();
  // The five levels a new mob comes from, and the boss of the next level with its silhouette.
  for (const char* name : {"mob_006", "mob_007", "mob_008", "mob_009", "mob_010", "mob_011", "mob_011b"})
    EXPECT_TRUE(archive->sprite(name)->prepared()) << name;
  EXPECT_FALSE(archive->sprite("mob_005")->prepared()) << "no longer reachable from stage 10";

  GameCenter& session = GameCenter::Instance();
  for (int kill = 0; kill < 4; ++kill) {
    SCOPED_TRACE(kill);
    mob->OnDamage(mob->hp);
    Seconds(0.8);  // the shake and the explosion, then the next mob
    ASSERT_FALSE(session.bDeadEnemy);
    engine::SpritePtr shown = mob->avatorSR->sprite();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->prepared()) << shown->name() << " would be decoded by its first draw";
    // (The explosion's own pictures are decoded as it is first drawn; only the mob counts here.)
    archive->waitForDecodes();
    const std::size_t decodes = archive->decodedSpriteCount();
    shown->pixels();
    EXPECT_EQ(archive->decodedSpriteCount(), decodes) << "nothing was decoded for " << shown->name();
  }

  controller->ApplyBossGame();
  ASSERT_TRUE(boss->object().activeInHierarchy());
  EXPECT_EQ(Sprite(*boss), "mob_011");
  EXPECT_TRUE(boss->avatorSR->sprite()->prepared());
  EXPECT_TRUE(boss->silhouetteSR->sprite()->prepared());
}

TEST_F(EnemyTest, AHitSetsItsAnimatorParameterAndTheGauge) {
  BuildBattle();
  Quiet();
  Known(*mob, 100, 100, 50);
  // 25 of 100 leaves 0.75: the front gauge jumps there at once, while hpGaugeInter starts from 1
  // and arrives within 0.8 seconds.
  mob->OnDamage(25);
  auto* animator = mob->object().getComponent<engine::Animator>();
  EXPECT_TRUE(animator->getBool("bDamage"));
  EXPECT_FLOAT_EQ(mob->hpGauge->transform().localScale.x, 0.75f);
  EXPECT_FLOAT_EQ(mob->hpGaugeInter->transform().localScale.x, 1.0f);  // trails behind
  Seconds(0.8);
  EXPECT_FLOAT_EQ(mob->hpGaugeInter->transform().localScale.x, 0.75f);
  EXPECT_FALSE(animator->getBool("bDamage"));  // cleared as the damage state began
  mob->OnRuvyDamage(5);
  EXPECT_TRUE(animator->getBool("bRuvyDamage"));
}

// Hiding turns off the sprite renderer and keeps the damage number inactive, but leaves the mob
// able to take hits: 10 / 100 x 50 x 2 still pays 10.
TEST_F(EnemyTest, APanelHidesTheMobAndItsNumbersButHitsStillPay) {
  BuildBattle();
  Quiet();
  mob->HideForPanel(true);
  EXPECT_FALSE(mob->avatorSR->enabled());
  int coin = GameCenter::Instance().Coin();
  Known(*mob, 100, 100, 50);
  mob->OnDamage(10);
  EXPECT_EQ(GameCenter::Instance().Coin() - coin, 10);
  EXPECT_FALSE(mob->damageTween->object().activeSelf());
  mob->HideForPanel(false);
  mob->OnDamage(10);
  EXPECT_TRUE(mob->avatorSR->enabled());
  EXPECT_TRUE(mob->damageTween->object().activeSelf());
  EXPECT_EQ(mob->damageTween->damageLabel->text(), "10");
}

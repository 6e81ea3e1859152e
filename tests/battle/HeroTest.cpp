#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


#include "BattleFixture.h"
#include "battle/SimplePool.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Log.h"
#include "services/BrisvaleRemoteConfig.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace battletest;
using game::GameCenter;

namespace {

struct HeroTest : BattleFixture {
  int Shots() const {
    const auto& log = sounds;
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& s) {
      return s.rfind("ruvi_bgm01_", 0) == 0 || s == "challenge_beam";
    }));
  }
  int Roars() const {
    const auto& log = sounds;
    return static_cast<int>(std::count(log.begin(), log.end(), std::string("ruvi_roar")));
  }
};

}  // namespace

TEST_F(HeroTest, AttackValuesFollowTheUpgradesBonusesAndDoublePower) {
  BuildBattle();
  auto& saved = game::GameProperty::Instance();
  auto& collection = game::GameDataCenter::Instance();
  // The shipped upgrade values: 100 normal, 400 Ruvi, 5 % Ruvi chance at level 0; 109 normal at 9.
  auto& table = game::UpgradeInfoParser::Instance();
  ASSERT_EQ(table.GetUpgradeValue(game::UpgradeInfoParser::NORMAL_ATTACK, 0), 100.0f);
  ASSERT_EQ(table.GetUpgradeValue(game::UpgradeInfoParser::RUVI_ATTACK, 0), 400.0f);
  ASSERT_EQ(table.GetUpgradeValue(game::UpgradeInfoParser::RUVI_PROBABILITY, 0), 5.0f);
  ASSERT_EQ(table.GetUpgradeValue(game::UpgradeInfoParser::NORMAL_ATTACK, 9), 109.0f);
  saved.SetLvNormalShot(0);
  saved.SetLvRuviShot(0);
  saved.SetLvRuviProbability(0);
  collection.normalPlusPercent = 25;
  collection.ruviPlusPercent = 10;
  collection.ruviProbabilityPlusPercent = 50;
  game::BrisvaleRemoteConfig::Instance().boostRuvyMultiplyer = 1.25f;
  hero->ApplyDirtyPowers();
  EXPECT_EQ(hero->AttackPower(), 225);    // 2 x 100 + trunc(100 x 25 x 0.01)
  EXPECT_EQ(hero->RuviPower(), 550);      // 400 x 1.25 = 500, + 10 % of 500
  EXPECT_FLOAT_EQ(hero->RuviProbability(), 7.5f);

  // Cached until marked stale: an upgrade shows only after ApplyDirtyPowers.
  saved.SetLvNormalShot(9);
  collection.ruviPlusPercent = 8;
  EXPECT_EQ(hero->AttackPower(), 225);
  EXPECT_EQ(hero->RuviPower(), 550);
  hero->ApplyDirtyPowers();
  EXPECT_EQ(hero->AttackPower(), 2 * 109 + 27);  // trunc(109 x 25 x 0.01) = 27
  EXPECT_EQ(hero->RuviPower(), 540);

  // Bonus percents summed far beyond any shipped costume, and the largest remote multiplier: the
  // bonus base stops at the int limit instead of overflowing: a hundredth of it is 21474836.
  collection.normalPlusPercent = 2000000000;
  collection.ruviPlusPercent = 2000000000;
  game::BrisvaleRemoteConfig::Instance().boostRuvyMultiplyer = 10.0f;
  hero->ApplyDirtyPowers();
  EXPECT_EQ(hero->AttackPower(), 2 * 109 + 21474836);
  EXPECT_EQ(hero->RuviPower(), 10 * 400 + 21474836);
}

TEST_F(HeroTest, TheShotRoutineFiresAtOnceThenEveryAutoShotTerm) {
  BuildBattle();
  EXPECT_TRUE(hero->ShotRoutineRunning());
  EXPECT_EQ(Shots(), 1);  // the first shot came with the start
  GameCenter::Instance().SetIsAutoShot(true);
  EXPECT_FLOAT_EQ(hero->autoShotTerm, 0.25f);
  Seconds(1.05);  // the wait after the first shot was still the old 1 s
  EXPECT_EQ(Shots(), 2);
  Seconds(1.0);  // then every 0.25 s
  EXPECT_EQ(Shots(), 6);
  hero->StartShot();  // never a second routine
  Seconds(1.0);
  EXPECT_EQ(Shots(), 10);
  // Paused bullets skip the routine's shots; taps still fire.
  hero->pauseBullet = true;
  Seconds(1.0);
  EXPECT_EQ(Shots(), 10);
  hero->SingleShot(true);
  EXPECT_EQ(Shots(), 11);
  hero->StopShot();
  EXPECT_FALSE(hero->ShotRoutineRunning());
}

TEST_F(HeroTest, ATapWithinTheTapIntervalDoesNothingAndRoutineShotsDoNotTouchIt) {
  BuildBattle();
  hero->pauseBullet = true;
  int before = Shots();
  hero->SingleShot(true);
  Frames(10);               // 0.17 s
  hero->SingleShot(true);   // too soon
  hero->SingleShot(false);  // a routine shot ignores the interval
  EXPECT_EQ(Shots(), before + 2);
  Frames(12);  // 0.37 s: past the 0.33 s
  hero->SingleShot(true);
  EXPECT_EQ(Shots(), before + 3);
  // After StopShot taps may come every 0.166 s.
  hero->StopShot();
  Seconds(0.4);
  hero->SingleShot(true);
  Frames(11);  // 0.183 s
  hero->SingleShot(true);
  EXPECT_EQ(Shots(), before + 5);
}

TEST_F(HeroTest, TheRuviChanceDecidesWhichBulletFlies) {
  BuildBattle();
  hero->StopShot();
  mob->object().parent()->setActive(false);
  auto& collection = game::GameDataCenter::Instance();
  struct Case {
    int bonusPercent;  // on the shipped 5 % chance
    int minRuvi, maxRuvi;
  } cases[] = {{-100, 0, 0}, {0, 1, 25}, {1900, 200, 200}};
  for (const auto& c : cases) {
    collection.ruviProbabilityPlusPercent = c.bonusPercent;
    hero->ApplyDirtyPowers();
    Seconds(2.5);  // the last case's bullets have left
    int roarsBefore = Roars();
    for (int i = 0; i < 200; ++i) hero->SingleShot(false);
    int ruvi = Roars() - roarsBefore;
    EXPECT_GE(ruvi, c.minRuvi) << c.bonusPercent;
    EXPECT_LE(ruvi, c.maxRuvi) << c.bonusPercent;
    Frames(7);  // Ruvi bullets leave 0.1 s after their shot
    EXPECT_EQ(BulletsInFlight(*ruviBullet), ruvi) << c.bonusPercent;
  }
}

TEST_F(HeroTest, BulletsHitTheMobAndGoBackToTheirPool) {
  BuildBattle();
  hero->StopShot();
  Seconds(2.0);
  int hp = mob->hp;
  game::GameDataCenter::Instance().ruviProbabilityPlusPercent = -100;
  hero->ApplyDirtyPowers();
  hero->SingleShot(false);
  EXPECT_EQ(BulletsInFlight(*normalBullet), 1);
  Seconds(1.5);
  EXPECT_EQ(mob->hp, hp - hero->AttackPower());
  EXPECT_EQ(BulletsInFlight(*normalBullet), 0);
  EXPECT_EQ(game::SimplePool::Find(normalBullet)->Idle(), 1u);  // the preloaded clone flew
}

TEST_F(HeroTest, ABulletMissingEverythingReturnsOnceItLeavesTheTop) {
  BuildBattle();
  hero->StopShot();
  mob->object().parent()->setActive(false);  // nothing to hit
  Seconds(2.0);
  game::GameDataCenter::Instance().ruviProbabilityPlusPercent = -100;
  hero->ApplyDirtyPowers();
  hero->SingleShot(false);
  const auto& bullet = *normalBullet->getComponent<game::SimpleBullet>();
  const double outOfSight = (bullet.despawnHeight - hero->leftAimPoint->position().y) / bullet._Speed;
  Seconds(outOfSight - 0.1);
  EXPECT_EQ(BulletsInFlight(*normalBullet), 1);
  Seconds(0.2);
  EXPECT_EQ(BulletsInFlight(*normalBullet), 0);
  EXPECT_EQ(game::SimplePool::Find(normalBullet)->Idle(), 1u);
}

TEST_F(HeroTest, ABulletIgnoresCollidersWithoutTheEnemyTag) {
  BuildBattle();
  hero->StopShot();
  mob->object().parent()->setActive(false);
  engine::Object& wall = scene->createObject("Wall");
  wall.transform().localPosition = {0.0f, 0.0f, 0.0f};
  wall.addComponent<engine::BoxTrigger>(engine::Vec2{10.0f, 1.0f});
  Seconds(2.0);
  game::GameDataCenter::Instance().ruviProbabilityPlusPercent = -100;
  hero->ApplyDirtyPowers();
  hero->SingleShot(false);
  Seconds(0.8);  // past the wall at y 0
  EXPECT_EQ(BulletsInFlight(*normalBullet), 1);
}

TEST_F(HeroTest, FeverIsEightyHalfPowerRuviHitsWithTheHeroinesOwnShotsStopped) {
  BuildBattle();
  GameCenter::Instance().SetIsAutoShot(true);
  hero->pauseBullet = true;
  Seconds(2.0);  // what is in flight lands
  hero->pauseBullet = false;
  mob->maxHp = mob->hp = 1000000000;
  mob->upgradeInfo.coinPerKill = 0;
  feverButton->setActive(true);
  GameCenter::Instance().SetNumKillMobOnFever(20);
  int ruviHit = static_cast<int>(hero->RuviPower() * 0.5);
  int shots = Shots();
  hero->SetFeverMode(true);
  EXPECT_TRUE(hero->bFever);
  EXPECT_FALSE(feverButton->activeSelf());
  EXPECT_FALSE(mainPanel->activeSelf());
  EXPECT_FALSE(tabBar->activeSelf());
  EXPECT_FALSE(hero->feverProgressText->object().activeSelf());
  EXPECT_TRUE(hero->feverTimeGauge->parent()->activeSelf());
  EXPECT_EQ(GameCenter::Instance().NumKillMobOnFever(), 0);
  hero->SingleShot(true);
  Seconds(8.0);
  EXPECT_EQ(Shots(), shots);  // neither taps nor the routine fire
  EXPECT_LT(hero->feverTimeGauge->transform().localScale.x, 1.0f);
  Seconds(8.1);
  EXPECT_FALSE(hero->bFever);
  EXPECT_EQ(mob->maxHp - mob->hp, 80 * ruviHit);
  EXPECT_TRUE(mainPanel->activeSelf());
  EXPECT_TRUE(tabBar->activeSelf());
  EXPECT_TRUE(hero->feverProgressText->object().activeSelf());
  EXPECT_FALSE(hero->feverTimeGauge->parent()->activeSelf());
  EXPECT_FALSE(feverButton->activeSelf());  // no counted kills during fever
  Seconds(0.5);
  EXPECT_GT(Shots(), shots);  // the shot routine fires again
}

TEST_F(HeroTest, AMobKilledDuringFeverTakesNoBarrageHitsUntilTheNextOneAppears) {
  BuildBattle();
  hero->pauseBullet = true;
  Seconds(2.0);
  int ruviHit = static_cast<int>(hero->RuviPower() * 0.5);
  mob->hp = ruviHit;  // the first barrage hit kills it
  hero->SetFeverMode(true);
  EXPECT_TRUE(GameCenter::Instance().bDeadEnemy);
  EXPECT_EQ(mob->hp, 0);
  EXPECT_EQ(GameCenter::Instance().NumKillMobOnFever(), 0);  // not counted in fever
  Seconds(0.3);  // a second hit came while the mob was exploding
  EXPECT_EQ(mob->hp, 0);
  int frames = 0;
  while (GameCenter::Instance().bDeadEnemy && frames++ < 120) Frames(1);
  EXPECT_LT(frames, 120);  // the explosion ended and a fresh mob appeared
  EXPECT_EQ(mob->hp, mob->maxHp);
  Frames(13);  // the next barrage hit lands on it
  EXPECT_EQ(mob->hp, mob->maxHp - ruviHit);
}

TEST_F(HeroTest, TheTeamFillsTheSlotsInTheOrderOfTheSavedTeam) {
  BuildBattle();
  const auto& teams = game::TeamInfoParser::Instance().infos;
  ASSERT_GE(teams.size(), 3u);
  std::vector<int> codes;
  for (const auto& [code, info] : teams) {
    codes.push_back(code);
    if (codes.size() == 3) break;
  }
  auto& doc = game::GameDataCenter::Instance().root;
  doc["team"] = nlohmann::json::array({codes[2], codes[0], codes[1]});
  hero->RefreshTeamSlots();
  EXPECT_EQ(slots[0]->teamInfo->code, codes[2]);
  EXPECT_EQ(slots[1]->teamInfo->code, codes[0]);
  EXPECT_EQ(slots[2]->teamInfo->code, codes[1]);
  for (int i = 3; i < 8; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)]->teamInfo, nullptr) << i;

  // A member leaves: the rest move up from slot 0.
  doc["team"] = nlohmann::json::array({codes[1]});
  hero->RefreshTeamSlots();
  EXPECT_EQ(slots[0]->teamInfo->code, codes[1]);
  EXPECT_EQ(slots[1]->teamInfo, nullptr);
  // A team level bought: the filled slot works its power out again, the empty one stays as it is.
  game::GameDataCenter::Instance().AddTeamLevel(codes[1]);
  slots[1]->power = -1;
  hero->RefreshTeamBulletPower();
  EXPECT_EQ(slots[0]->power, game::GameDataCenter::Instance().GetTeamPower(*slots[0]->teamInfo));
  EXPECT_GT(slots[0]->power, slots[0]->teamInfo->basePower);
  EXPECT_EQ(slots[1]->power, -1);

  // A code that no table row knows leaves its slot empty instead of stopping the battle.
  doc["team"] = nlohmann::json::array({999999, codes[0]});
  hero->RefreshTeamSlots();
  EXPECT_EQ(slots[0]->teamInfo, nullptr);
  EXPECT_EQ(slots[1]->teamInfo->code, codes[0]);
}

TEST_F(HeroTest, ChangingTheCostumeRemovesNormalBulletsInFlightOnly) {
  BuildBattle();
  hero->StopShot();
  mob->object().parent()->setActive(false);
  Seconds(2.0);  // the start's shot has left the screen
  auto& collection = game::GameDataCenter::Instance();
  collection.ruviProbabilityPlusPercent = -100;
  hero->ApplyDirtyPowers();
  hero->SingleShot(false);
  collection.ruviProbabilityPlusPercent = 1900;  // 5 % x 20: always Ruvi
  hero->ApplyDirtyPowers();
  hero->SingleShot(false);
  Frames(10);
  ASSERT_EQ(BulletsInFlight(*normalBullet), 1);
  ASSERT_EQ(BulletsInFlight(*ruviBullet), 1);
  hero->ChangeAvator(game::GameProperty::Instance().GetAvatorCode());
  EXPECT_EQ(BulletsInFlight(*normalBullet), 0);
  EXPECT_EQ(BulletsInFlight(*ruviBullet), 1);
  auto* sr = normalBullet->getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr->sprite());
  EXPECT_EQ(sr->sprite()->name(), hero->WornCostume()->bulletSpriteName + "p");
  EXPECT_EQ(game::SimplePool::Find(normalBullet)->Idle(), 1u);  // preloaded again
}

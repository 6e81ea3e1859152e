// The battle scene as the game ships it (data/scenes/battle.json with its templates and animator
// controller), loaded and played for a while: the mob appears, bullets fly from the heroine and
// come back to their pools, hits pay silver, kills bring the next mob.
#include <gtest/gtest.h>

#include "BattleFixture.h"

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/SimpleBullet.h"
#include "battle/SimplePool.h"
#include "battle/TeamSlot.h"
#include "battle/TweenDamage.h"
#include "core/GameDataCenter.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"

using namespace game;

namespace {

struct BattleSceneTest : battletest::BattleFixture {
  void SetUp() override {
    BattleFixture::SetUp();
    BeforeLoad();
    BuildBattle();
  }
  virtual void BeforeLoad() {}
};

}  // namespace

TEST_F(BattleSceneTest, EveryReferenceTheBattleNeedsIsWired) {
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->normalEnemy.get(), nullptr);
  EXPECT_NE(controller->bossEnemy.get(), nullptr);
  EXPECT_TRUE(controller->bossEnemy->bBoss);
  EXPECT_NE(controller->hero.get(), nullptr);
  EXPECT_NE(controller->audioSource.get(), nullptr);
  EXPECT_EQ(controller->mainClip ? controller->mainClip->name() : "", "bgm_main");
  EXPECT_EQ(controller->channelgeBeamClip ? controller->channelgeBeamClip->name() : "", "challenge_beam");
  ASSERT_TRUE(controller->challenge);
  EXPECT_EQ(controller->challenge->name(), "count_challenge");
  EXPECT_EQ(controller->audioClips.size(), 50u);
  ASSERT_TRUE(hero->normalBulletTemplate);
  ASSERT_TRUE(hero->playerBulletTemplate);
  EXPECT_NE(hero->normalBulletTemplate->getComponent<SimpleBullet>(), nullptr);
  EXPECT_TRUE(hero->playerBulletTemplate->getComponent<SimpleBullet>()->bRuvi);
  EXPECT_EQ(hero->gameController.get(), controller);
  Enemy* mob = controller->normalEnemy.get();
  EXPECT_NE(mob->damageTween.get(), nullptr);
  EXPECT_NE(mob->ruviDamageTween.get(), nullptr);
  EXPECT_NE(mob->animatorComponent(), nullptr);
  EXPECT_EQ(mob->gameController.get(), controller);
  EXPECT_FALSE(controller->bossEnemy->object().activeInHierarchy());
}

TEST_F(BattleSceneTest, TheShippedBattlePlaysOnItsOwn) {
  Enemy* mob = controller->normalEnemy.get();
  GameCenter& session = GameCenter::Instance();
  Seconds(1.0);
  EXPECT_EQ(mob->animatorComponent()->currentStateName(), "mob_idle");  // it has appeared
  EXPECT_TRUE(mob->hpGaugeRoot->activeSelf());
  int coin = session.Coin();
  Seconds(20.0);
  EXPECT_GT(session.Coin(), coin);          // hits paid
  EXPECT_GT(session.RankingPoint(), 0);     // and at least one mob died
  EXPECT_FALSE(session.bDeadEnemy && mob->animatorComponent()->currentStateName() == "mob_idle");
  const auto* pool = SimplePool::Find(controller->hero->normalBulletTemplate.get());
  ASSERT_NE(pool, nullptr);
  // The pool stays small: bullets come back as they hit or leave the screen.
  EXPECT_LT(pool->nextId, 30);
}

namespace {

// A full team of eight: members 1 to 8 of the team table, each at level 1.
struct FullTeamTest : BattleSceneTest {
  void BeforeLoad() override {
    for (int code = 1; code <= 8; ++code) GameDataCenter::Instance().AddTeam(code);
  }
  // Fires one bullet from the slot and waits until it has hit or left; what the enemy lost and
  // what the session gained.
  struct Hit {
    int damage, paid;
    std::string number;
  };
  Hit Shoot(TeamSlot& slot, Enemy& target) {
    GameCenter& session = GameCenter::Instance();
    int hp = target.hp;
    int coin = session.Coin();
    target.damageTween->object().setActive(false);
    target.ruviDamageTween->object().setActive(false);
    slot.SingleShot(false);
    const auto* pool = SimplePool::Find(slot.bulletTemplate.get());
    for (int frame = 0; frame < 180 && pool->Idle() + 1 < std::size_t(pool->nextId); ++frame) Frames(1);
    EXPECT_TRUE(target.ruviDamageTween->object().activeSelf() == false) << "a team bullet is a normal hit";
    return {hp - target.hp, session.Coin() - coin,
            target.damageTween->object().activeSelf() ? target.damageTween->damageLabel->text() : ""};
  }
};

}  // namespace

TEST_F(FullTeamTest, EachOfTheEightMembersHitsTheMobAndTheBossAndIsPaidForIt) {
  ASSERT_EQ(hero->teamSlots.size(), 8u);
  Quiet();
  for (const bool onBoss : {false, true}) {
    if (onBoss) {
      controller->ApplyBossGame();
      int guard = 0;
      while (eng->time().timeScale() == 0.0f && guard++ < 600) Frames(1);  // the count-in
      Quiet();
    }
    Enemy& target = onBoss ? *boss : *mob;
    ASSERT_TRUE(target.object().activeInHierarchy());
    for (std::size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE((onBoss ? "boss, slot " : "mob, slot ") + std::to_string(i));
      auto& slot = *hero->teamSlots[i]->getComponent<TeamSlot>();
      ASSERT_NE(slot.teamInfo, nullptr);
      ASSERT_GT(target.hp, slot.power) << "the target must outlive the hit";
      Hit hit = Shoot(slot, target);
      EXPECT_EQ(hit.damage, slot.power);
      EXPECT_GT(hit.paid, 0) << "a team bullet pays silver";
      EXPECT_EQ(hit.number, std::to_string(slot.power));
    }
  }
}

// The battle scene as the game ships it (data/scenes/battle.json with its templates and animator
// controller), loaded and played for a while: the mob appears, bullets fly from the heroine and
// come back to their pools, hits pay silver, kills bring the next mob.
#include <gtest/gtest.h>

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
#include "core/StateTestEnv.h"
#include "engine/core/Engine.h"
#include "scenes/SceneList.h"

using namespace game;

namespace {

struct BattleSceneTest : ::testing::Test {
  StateTestEnv env;
  engine::Engine* eng = nullptr;
  engine::Scene* scene = nullptr;

  void SetUp() override {
    eng = &env.start(11);
    GameProperty::Instance().SetShowPrologue(true);  // a returning player: no prologue pausing the battle
    BeforeLoad();
    scenes::RegisterScenes(*eng);  // the game's components and scene list, as the game starts
    eng->scenes().loadScene("battle");
    eng->step(1.0 / 60.0);  // the scene is built at the end of this frame
    eng->step(1.0 / 60.0);  // and starts in this one
    scene = eng->activeScene();
  }
  virtual void BeforeLoad() {}
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) eng->step(1.0 / 60.0);
  }
  template <class T>
  T* Find(const char* path) {
    engine::Object* o = scene->find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
};

}  // namespace

TEST_F(BattleSceneTest, EveryReferenceTheBattleNeedsIsWired) {
  auto* controller = Find<GameController>("GameController");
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
  Hero* hero = controller->hero.get();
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
  auto* controller = Find<GameController>("GameController");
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
  // Every shooter stops, so that each bullet below is the only one in flight.
  void Quiet(Hero& hero) {
    hero.StopShot();
    for (const auto& o : hero.teamSlots) o->getComponent<TeamSlot>()->StopShot();
    Seconds(2.5);  // what is on its way lands or leaves the screen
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
    for (int frame = 0; frame < 180 && pool->inactive.size() + 1 < std::size_t(pool->nextId); ++frame) eng->step(1.0 / 60.0);
    EXPECT_TRUE(target.ruviDamageTween->object().activeSelf() == false) << "a team bullet is a normal hit";
    return {hp - target.hp, session.Coin() - coin,
            target.damageTween->object().activeSelf() ? target.damageTween->damageLabel->text() : ""};
  }
};

}  // namespace

TEST_F(FullTeamTest, EachOfTheEightMembersHitsTheMobAndTheBossAndIsPaidForIt) {
  auto* controller = Find<GameController>("GameController");
  Hero& hero = *controller->hero;
  ASSERT_EQ(hero.teamSlots.size(), 8u);
  Quiet(hero);
  for (const bool boss : {false, true}) {
    if (boss) {
      controller->ApplyBossGame();
      int guard = 0;
      while (eng->time().timeScale() == 0.0f && guard++ < 600) eng->step(1.0 / 60.0);  // the count-in
      Quiet(hero);
    }
    Enemy& target = boss ? *controller->bossEnemy : *controller->normalEnemy;
    ASSERT_TRUE(target.object().activeInHierarchy());
    for (std::size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE((boss ? "boss, slot " : "mob, slot ") + std::to_string(i));
      auto& slot = *hero.teamSlots[i]->getComponent<TeamSlot>();
      ASSERT_NE(slot.teamInfo, nullptr);
      ASSERT_GT(target.hp, slot.power) << "the target must outlive the hit";
      Hit hit = Shoot(slot, target);
      EXPECT_EQ(hit.damage, slot.power);
      EXPECT_GT(hit.paid, 0) << "a team bullet pays silver";
      EXPECT_EQ(hit.number, std::to_string(slot.power));
    }
  }
}

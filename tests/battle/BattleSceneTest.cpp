// The battle scene as the game ships it (data/scenes/battle.json with its templates and animator
// controller), loaded and played for a while: the mob appears, bullets fly from the heroine and
// come back to their pools, hits pay silver, kills bring the next mob.
#include <gtest/gtest.h>

#include "battle/Enemy.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/SimpleBullet.h"
#include "battle/SimplePool.h"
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
    scenes::RegisterScenes(*eng);  // the game's components and scene list, as the game starts
    eng->scenes().loadScene("battle");
    eng->step(1.0 / 60.0);  // the scene is built at the end of this frame
    eng->step(1.0 / 60.0);  // and starts in this one
    scene = eng->activeScene();
  }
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

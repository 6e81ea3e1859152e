/*
 * Exercises a pool of clones keyed by their template: Spawn places and switches on a clone,
 * Despawn switches it off and keeps it idle, and the next Spawn takes the live clone returned last
 * before it makes a new one. New clones carry a running number in their name, so a name such as
 * "Bullet (3)" proves how many were made before it. Where an object is destroyed, the test steps a
 * frame before it looks at the outcome. The last two tests follow one bullet through repeated
 * lives, with timers and tweens that must not outlast a life.
 */
#include "battle/SimplePool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/tween/TweenSystem.h"

using namespace game;

namespace {

struct PoolFixture : ::testing::Test {
  // Must stay the first member: the two references below are initialised from it, in declaration
  // order.
  engine::Engine eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  engine::Object& bullet = eng.templates().createObject("Bullet");

  void Frame() { eng.step(1.0 / 60.0); }
};

}  // namespace

TEST_F(PoolFixture, ClonesAreNumberedFromOneAndComeBackLastInFirstOut) {
  // A pool comes into being with the first Spawn of its template, so Find gives null until then.
  EXPECT_EQ(SimplePool::Find(&bullet), nullptr);
  engine::Object* a = SimplePool::Spawn(&bullet, {1, 2, 0}, 0);
  engine::Object* b = SimplePool::Spawn(&bullet, {0, 0, 0}, 0);
  ASSERT_NE(SimplePool::Find(&bullet), nullptr);
  EXPECT_EQ(a->name(), "Bullet (1)");
  EXPECT_EQ(b->name(), "Bullet (2)");
  EXPECT_EQ(a->position().x, 1.0f);
  EXPECT_EQ(a->position().y, 2.0f);
  EXPECT_TRUE(a->activeInHierarchy());

  SimplePool::Despawn(a);
  SimplePool::Despawn(b);
  EXPECT_FALSE(a->activeSelf());
  // The idle clones form a stack: a went in first and b on top of it, so b leaves first and a
  // second.
  EXPECT_EQ(SimplePool::Spawn(&bullet, {0, 5, 0}, 0), b);
  engine::Object* again = SimplePool::Spawn(&bullet, {0, 6, 0}, 0);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->position().y, 6.0f);
  // Nothing idle: a third clone.
  EXPECT_EQ(SimplePool::Spawn(&bullet, {0, 0, 0}, 0)->name(), "Bullet (3)");
}

TEST_F(PoolFixture, AnIdleCloneDestroyedMeanwhileIsSkipped) {
  engine::Object* a = SimplePool::Spawn(&bullet, {}, 0);
  engine::Object* b = SimplePool::Spawn(&bullet, {}, 0);
  SimplePool::Despawn(a);
  SimplePool::Despawn(b);
  // b lies on top of the idle stack, so the next Spawn meets the dead clone first and must go on
  // to a.
  eng.destroy(b);
  Frame();
  EXPECT_EQ(SimplePool::Spawn(&bullet, {}, 0), a);
  // The number of the destroyed clone is not given out again: the count goes on from 2 to 3.
  EXPECT_EQ(SimplePool::Spawn(&bullet, {}, 0)->name(), "Bullet (3)");
}

TEST_F(PoolFixture, DespawnAllDestroysTheIdleClonesAndLeavesThoseInFlight) {
  SimplePool::DespawnAll(&bullet);  // no pool yet: nothing happens
  EXPECT_EQ(SimplePool::Find(&bullet), nullptr);

  // Preloading uses up numbers 1 and 2. The two Spawns below then empty the idle stack, so one
  // clone stays in flight and one goes back.
  SimplePool::Preload(&bullet, 2);
  ASSERT_EQ(SimplePool::Find(&bullet)->Idle(), 2u);
  engine::Object* flying = SimplePool::Spawn(&bullet, {}, 0);
  engine::Object* lastIdle = SimplePool::Spawn(&bullet, {}, 0);
  SimplePool::Despawn(lastIdle);
  // The handle turns null once its object is destroyed, whereas the raw pointer would dangle.
  engine::Handle<engine::Object> idle(lastIdle);
  SimplePool::DespawnAll(&bullet);
  Frame();
  EXPECT_EQ(SimplePool::Find(&bullet)->Idle(), 0u);
  EXPECT_EQ(idle.get(), nullptr);
  EXPECT_TRUE(flying->alive());
  EXPECT_TRUE(flying->activeInHierarchy());
  EXPECT_EQ(SimplePool::Spawn(&bullet, {}, 0)->name(), "Bullet (3)");
}

TEST_F(PoolFixture, DespawningWhatNoPoolMadeDestroysItAndSaysSo) {
  std::vector<std::string> lines;
  engine::log::setDebugEnabled(true);
  // The sink captures a local vector by reference, so it has to be reset before the test returns.
  engine::log::setSink([&](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
  engine::Object& stray = scene.createObject("Stray");
  engine::Handle<engine::Object> handle(&stray);
  SimplePool::Despawn(&stray);
  Frame();
  engine::log::setSink({});
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Object 'Stray' wasn't spawned from a pool. Destroying it instead."),
            lines.end());
}

TEST_F(PoolFixture, ADestroyedTemplateGetsAFreshPool) {
  engine::Object& other = eng.templates().createObject("Other");
  SimplePool::Spawn(&other, {}, 0);
  eng.destroy(&other);
  Frame();
  EXPECT_EQ(SimplePool::Find(&other), nullptr);
  // A template made afterwards starts its own numbering, whatever memory it reuses.
  engine::Object& replacement = eng.templates().createObject("Replacement");
  EXPECT_EQ(SimplePool::Spawn(&replacement, {}, 0)->name(), "Replacement (1)");
}

namespace {

// What a bullet of the battle may leave behind when it goes back: a delayed call and a tween.
struct Lingering : engine::Cloneable<Lingering> {
  // Shared by all clones, so a test sets it to zero before its first Spawn.
  static inline int calls = 0;
  // Runs at each activation, so a reused clone starts a new call and a new tween.
  void onEnable() override {
    invoke("Late", 0.5f, [] { ++calls; });
    engine().service<engine::TweenSystem>().moveY(object(), 5.0f, 1.0f);
  }
};

}  // namespace

TEST(PoolLife, AReturnedBulletsDelayedCallsAndTweensEndWithItsLife) {
  engine::EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  engine::Object& proto = eng.templates().createObject("Bullet");
  proto.addComponent<Lingering>();
  Lingering::calls = 0;
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) eng.step(1.0 / 60.0);
  };
  engine::Object* bullet = SimplePool::Spawn(&proto, {0, 0, 0}, 0);
  step(6);  // 0.1 s on its way up
  const float y = bullet->position().y;
  ASSERT_GT(y, 0.0f);
  SimplePool::Despawn(bullet);  // a hit
  // 60 frames are a full second, past the 0.4 s the call had left and the 0.9 s the tween had
  // left, so anything still pending would show.
  step(60);
  EXPECT_EQ(Lingering::calls, 0) << "the call of the life that ended never comes";
  EXPECT_FLOAT_EQ(bullet->position().y, y) << "its tween ended with it";

  // Fired again, it lives a whole new life: one call, after the full half second.
  ASSERT_EQ(SimplePool::Spawn(&proto, {0, 0, 0}, 0), bullet);
  // 29 frames are 0.483 s, just short of the 0.5 s delay; two more make 0.517 s. Stepping around
  // frame 30 keeps rounding of the frame time out of the result.
  step(29);
  EXPECT_EQ(Lingering::calls, 0);
  step(2);
  EXPECT_EQ(Lingering::calls, 1);
  EXPECT_GT(bullet->position().y, 0.0f) << "the new life's tween runs";
}

TEST(PoolLife, ABulletReturnedTwiceIsIdleOnce) {
  engine::Engine eng;
  eng.scenes().activateEmptyScene();
  engine::Object& proto = eng.templates().createObject("Bullet");
  engine::Object* bullet = SimplePool::Spawn(&proto, {}, 0);
  SimplePool::Despawn(bullet);  // it hit the enemy
  // The second return must not add a second idle entry, or two later Spawns would share one
  // object.
  SimplePool::Despawn(bullet);  // and left the top in the same frame
  EXPECT_EQ(SimplePool::Find(&proto)->Idle(), 1u);
  EXPECT_EQ(SimplePool::Spawn(&proto, {}, 0), bullet);
  EXPECT_NE(SimplePool::Spawn(&proto, {}, 0), bullet) << "never handed out twice";
}

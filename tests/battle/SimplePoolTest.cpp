/*
 * Checks how the clones of a template are numbered, reused and destroyed by the pool, in an engine
 * whose template store holds one Bullet. A spawn takes the idle clone that was put back last and
 * makes a new one when none is left; the number in the name shows which of the two happened. After
 * a destroy the tests step one frame before they look at what remains.
 */
#include "battle/SimplePool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

struct PoolFixture : ::testing::Test {
  engine::Engine eng;
  engine::Scene& scene = eng.scenes().activateEmptyScene();
  engine::Object& bullet = eng.templates().createObject("Bullet");

  void Frame() { eng.step(1.0 / 60.0); }
};

}  // namespace

TEST_F(PoolFixture, ClonesAreNumberedFromOneAndComeBackLastInFirstOut) {
  EXPECT_EQ(SimplePool::Find(&bullet), nullptr);
  engine::Object* a = SimplePool::Spawn(&bullet, {1, 2, 0}, 0);
  engine::Object* b = SimplePool::Spawn(&bullet, {0, 0, 0}, 0);
  ASSERT_NE(SimplePool::Find(&bullet), nullptr);
  EXPECT_EQ(a->name(), "Bullet (1)");
  EXPECT_EQ(b->name(), "Bullet (2)");
  EXPECT_EQ(a->position().x, 1.0f);
  EXPECT_EQ(a->position().y, 2.0f);
  EXPECT_TRUE(a->activeInHierarchy());

  // The idle list becomes a, b and is used from its end: b comes first, then a, then a new clone.
  SimplePool::Despawn(a);
  SimplePool::Despawn(b);
  EXPECT_FALSE(a->activeSelf());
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
  // b is next in line, so the spawn has to pass over its dead entry to reach a. The spawn after
  // that finds nothing idle and gets number 3: the number of a destroyed clone is not given out
  // again.
  eng.destroy(b);
  Frame();
  EXPECT_EQ(SimplePool::Spawn(&bullet, {}, 0), a);
  EXPECT_EQ(SimplePool::Spawn(&bullet, {}, 0)->name(), "Bullet (3)");
}

TEST_F(PoolFixture, DespawnAllDestroysTheIdleClonesAndLeavesThoseInFlight) {
  SimplePool::DespawnAll(&bullet);  // no pool yet: nothing happens
  EXPECT_EQ(SimplePool::Find(&bullet), nullptr);

  SimplePool::Preload(&bullet, 2);
  ASSERT_EQ(SimplePool::Find(&bullet)->inactive.size(), 2u);
  // Of the two preloaded clones one now flies and one stays idle, so DespawnAll has one to
  // destroy. Preloading used up numbers 1 and 2, hence the 3 below.
  engine::Object* flying = SimplePool::Spawn(&bullet, {}, 0);
  // A handle reads null once its object is destroyed, where a raw pointer would dangle.
  engine::Handle<engine::Object> idle = SimplePool::Find(&bullet)->inactive.back();
  SimplePool::DespawnAll(&bullet);
  Frame();
  EXPECT_TRUE(SimplePool::Find(&bullet)->inactive.empty());
  EXPECT_EQ(idle.get(), nullptr);
  EXPECT_TRUE(flying->alive());
  EXPECT_TRUE(flying->activeInHierarchy());
  EXPECT_EQ(SimplePool::Spawn(&bullet, {}, 0)->name(), "Bullet (3)");
}

TEST_F(PoolFixture, DespawningWhatNoPoolMadeDestroysItAndSaysSo) {
  std::vector<std::string> lines;
  engine::log::setDebugEnabled(true);
  engine::log::setSink([&](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
  engine::Object& stray = scene.createObject("Stray");
  engine::Handle<engine::Object> handle(&stray);
  SimplePool::Despawn(&stray);
  Frame();
  // The sink writes into the local lines, so it is removed before they go out of scope.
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

#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "PhysicsTestSupport.h"
#include "engine/core/RunningWork.h"

using namespace engine;
using namespace phystest;

namespace {
struct Safety : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> log;

  HitLog& place(const std::string& name, Vec3 at, bool body = false) {
    Object& o = scene.createObject(name);
    o.transform().localPosition = at;
    if (body) o.addComponent<Body2D>();
    o.addComponent<BoxTrigger>(Vec2{1.0f, 1.0f});
    return o.addComponent<HitLog>(&log);
  }
};
}  // namespace

TEST_F(Safety, ABulletThatDestroysItselfOnItsFirstHitHitsNothingElse) {
  // Two enemies overlap the spot where the bullet appears.
  place("enemyA", {0, 0, 0});
  place("enemyB", {0.2f, 0, 0});
  HitLog& bullet = place("bullet", {0.1f, 0, 0}, true);
  bullet.react = [](HitLog& self, TriggerCollider&) { self.engine().destroy(&self.object()); };
  Handle<Object> bulletObject(bullet.object());
  eng.step(kFrame);
  EXPECT_FALSE(bulletObject) << "gone at the end of the frame";
  EXPECT_EQ(count(log, "bullet hit"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(count(log, "enemyA hit enemyB"), 1) << "the enemies' own contact goes on as usual";
  EXPECT_EQ(count(log, "enemyB hit enemyA"), 1);
  // Contacts go in the order the colliders were made: enemyA's with the bullet comes first.
  EXPECT_EQ(count(log, "enemyA hit bullet"), 1);
  EXPECT_EQ(count(log, "bullet hit enemyA"), 1);
  EXPECT_EQ(count(log, "enemyB hit bullet"), 0) << "the bullet was out of play before this contact's turn";
  steps(eng, 3);
  EXPECT_EQ(count(log, "bullet hit"), 1);
}

TEST_F(Safety, DestroyingBothObjectsAndSpawningNewOnesInsideACallbackIsSafe) {
  HitLog& a = place("a", {0, 0, 0});
  place("b", {0.5f, 0, 0});
  place("c", {-0.5f, 0, 0});
  int spawned = 0;
  a.react = [&](HitLog& self, TriggerCollider& other) {
    self.engine().destroy(&other.object());
    self.engine().destroy(&self.object());
    // A new collider in the middle of the step takes part from the next one.
    Object& fresh = scene.createObject("fresh" + std::to_string(++spawned));
    fresh.addComponent<BoxTrigger>(Vec2{5.0f, 5.0f});
    fresh.addComponent<HitLog>(&log);
  };
  eng.step(kFrame);
  // a's first contact (with b, made earlier) destroys both; c's contact with a is then dropped.
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(count(log, "a hit"), 1);
  EXPECT_EQ(count(log, "fresh1 hit"), 0) << "nothing reported for it in the step it appeared";
  eng.step(kFrame);
  EXPECT_EQ(count(log, "fresh1 hit c"), 1);
  EXPECT_EQ(count(log, "c hit fresh1"), 1);
  EXPECT_EQ(count(log, "c hit a"), 0);
}

TEST_F(Safety, DeactivatingTheOtherSideInTheFirstCallbackStillLetsNoDeadComponentHear) {
  HitLog& enemy = place("enemy", {0, 0, 0});
  HitLog& bullet = place("bullet", {0.1f, 0, 0}, true);
  // The enemy is made first, so it hears first; it sends the bullet back to the pool.
  enemy.react = [](HitLog&, TriggerCollider& other) { other.object().setActive(false); };
  eng.step(kFrame);
  EXPECT_EQ(count(log, "enemy hit bullet"), 1);
  EXPECT_EQ(count(log, "bullet hit enemy"), 0) << "its components were switched off before their turn";
  bullet.object().setActive(true);
  eng.step(kFrame);
  EXPECT_EQ(count(log, "enemy hit bullet"), 2) << "back from the pool: a new contact";
}

TEST_F(Safety, AContactHandlerThatThrowsIsNamedWithItsComponent) {
  place("Enemy", {0, 0, 0});
  HitLog& bullet = place("bullet", {0.1f, 0, 0}, true);
  bullet.react = [](HitLog&, TriggerCollider&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(steps(eng, 2), std::runtime_error);
  EXPECT_EQ(RunningWork::describe(), "trigger contact of phystest::HitLog on bullet");
}

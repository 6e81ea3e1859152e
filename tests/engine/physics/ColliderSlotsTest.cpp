#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Invariant.h"
#include "engine/modules/EngineModules.h"

namespace engine {
// Reaches into the world to break its slots on purpose.
struct RegistryTestAccess {
  static void swapSlots(PhysicsWorld& world) { std::swap(world.colliders_[0], world.colliders_[1]); }
};
}  // namespace engine

using namespace engine;
using namespace phystest;

namespace {
struct ColliderSlots : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  PhysicsWorld& world = eng.service<PhysicsWorld>();
  std::vector<std::string> log;

  // Pair i: a box and a resting bullet inside it, far from every other pair.
  std::pair<Object*, Object*> makePair(int i) {
    const Vec3 at{static_cast<float>(i) * 10.0f, 0.0f, 0.0f};
    Object& box = scene.createObject("box" + std::to_string(i));
    box.transform().localPosition = at;
    box.addComponent<BoxTrigger>(Vec2{2.0f, 2.0f});
    box.addComponent<HitLog>(&log);
    Object& bullet = scene.createObject("bullet" + std::to_string(i));
    bullet.transform().localPosition = at;
    bullet.addComponent<Body2D>();
    bullet.addComponent<CircleTrigger>(0.1f);
    return {&box, &bullet};
  }
};
}  // namespace

TEST_F(ColliderSlots, ContactsReachTheirCollidersThroughSwitchingAndDestroying) {
  std::vector<std::pair<Object*, Object*>> pairs;
  for (int i = 0; i < 12; ++i) pairs.push_back(makePair(i));
  // Before the first step: some leave for good, some come back with a new id.
  eng.destroy(pairs[2].second);
  pairs[5].first->setActive(false);
  pairs[7].second->getComponent<CircleTrigger>()->setEnabled(false);
  pairs[7].second->getComponent<CircleTrigger>()->setEnabled(true);
  // The box of pair 3 switches off the bullet of pair 9 when it is hit, in the same step.
  HitLog* switcher = pairs[3].first->getComponent<HitLog>();
  switcher->react = [&](HitLog&, TriggerCollider&) { pairs[9].second->setActive(false); };
  eng.step(kFrame);

  for (int i = 0; i < 12; ++i) {
    const std::string hit = "box" + std::to_string(i) + " hit bullet" + std::to_string(i);
    const bool expected = i != 2 && i != 5 && i != 9;  // a bullet being destroyed takes no part
    EXPECT_EQ(count(log, hit), expected ? 1 : 0) << hit;
  }
  EXPECT_EQ(world.contactCount(), 9u) << "contacts of pairs 2, 5 and 9 ended or never began";
  world.validate();

  log.clear();
  pairs[5].first->setActive(true);
  pairs[9].second->setActive(true);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"box5 hit bullet5 @2", "box9 hit bullet9 @2"}))
      << "the destroyed bullet 2 is gone, the others are still touching";
  EXPECT_EQ(world.contactCount(), 11u);
  world.validate();
}

TEST_F(ColliderSlots, BrokenSlotsStopWithTheirName) {
  makePair(0);
  world.validate();
  RegistryTestAccess::swapSlots(world);
  EXPECT_DEATH(world.validate(), "invariant broken: collider slots: each collider knows its slot");
  RegistryTestAccess::swapSlots(world);  // mended, so that the engine can shut down
  world.validate();
}

TEST_F(ColliderSlots, TheDebugBuildsCheckAtTheNextChange) {
  if (!kCheckInvariants) GTEST_SKIP() << "release builds do not check by themselves";
  makePair(0);
  RegistryTestAccess::swapSlots(world);
  EXPECT_DEATH(makePair(1), "collider slots: each collider knows its slot");
  RegistryTestAccess::swapSlots(world);
}

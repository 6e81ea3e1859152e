/*
 * Bullets and boxes are run through the fixed physics steps to check when a contact begin is
 * reported, to whom and how often. Both sides carry a HitLog writing to one shared log, and the
 * tests count its lines by prefix or read the world's own counters. At time scale 1 a frame of
 * kFrame runs one step, so frame counts stand for step counts, and a bullet at 10 units a second
 * moves 1/6 unit in each.
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace phystest;

namespace {
struct Contacts : ::testing::Test {
  EngineWithModules eng;
  // Initialised from the engine, so it has to be declared after it.
  Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> log;

  // A mob's box at (0, 3), 2 x 1 units, tagged as the bullets expect.
  Object& makeEnemy(const std::string& name = "enemy", Vec3 at = {0, 3, 0}) {
    Object& e = scene.createObject(name);
    e.setTag("Enemy");
    e.transform().localPosition = at;
    e.addComponent<BoxTrigger>(Vec2{2.0f, 1.0f});
    e.addComponent<HitLog>(&log);
    return e;
  }
  // A small round bullet flying straight up at 10 units a second.
  Object& makeBullet(const std::string& name = "bullet", Vec3 at = {0, 0, 0}, float speed = 10.0f) {
    Object& b = scene.createObject(name);
    b.transform().localPosition = at;
    b.addComponent<Body2D>().setVelocity({0.0f, speed});
    b.addComponent<CircleTrigger>(0.1f);
    b.addComponent<HitLog>(&log);
    return b;
  }
};
}  // namespace

TEST_F(Contacts, ABulletFlyingThroughABoxBeginsOneContactHeardByBothSides) {
  makeEnemy();
  Object& bullet = makeBullet();
  steps(eng, 60);  // one second: from y 0 to y 10, through the box spanning y 2.5 to 3.5
  EXPECT_NEAR(bullet.position().y, 10.0f, 1e-3);
  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_EQ(count(log, "bullet hit enemy"), 1);
  EXPECT_EQ(count(log, "enemy hit bullet"), 1);
  // The bullet's edge reaches 2.5 when its centre passes 2.4: the 15th step (y = 2.5).
  EXPECT_EQ(log[0].substr(log[0].find('@')), "@15");
}

TEST_F(Contacts, SeparatingAndTouchingAgainIsANewBegin) {
  makeEnemy();
  Object& bullet = makeBullet();
  steps(eng, 60);
  bullet.getComponent<Body2D>()->setVelocity({0.0f, -10.0f});  // back down through the box
  // The way back goes from y 10 to y 0, so the bullet has left the box (y 2.5 to 3.5) on both
  // sides before the counts are read.
  steps(eng, 60);
  EXPECT_EQ(count(log, "bullet hit enemy"), 2);
  EXPECT_EQ(count(log, "enemy hit bullet"), 2);
}

TEST_F(Contacts, SwitchingAColliderOffEndsItsContacts) {
  Object& enemy = makeEnemy();
  Object& bullet = makeBullet("bullet", {0, 3, 0}, 0.0f);  // resting inside the box
  eng.step(kFrame);
  EXPECT_EQ(count(log, "bullet hit enemy"), 1);
  steps(eng, 10);
  EXPECT_EQ(count(log, "bullet hit enemy"), 1) << "a lasting contact is reported once";

  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"the bullet's object", [&](bool on) { bullet.setActive(on); }},
      {"the enemy's collider", [&](bool on) { enemy.getComponent<BoxTrigger>()->setEnabled(on); }},
      {"the bullet's collider", [&](bool on) { bullet.getComponent<CircleTrigger>()->setEnabled(on); }},
  };
  // The begin seen above is the first. Each case adds two, one for off and on with steps between
  // and one without, so the count runs 1, 3, 5, 7. A case ends with its part switched on, which
  // gives the next one a lasting contact to break.
  int expected = 1;
  PhysicsWorld& world = eng.service<PhysicsWorld>();
  for (const Case& c : cases) {
    c.set(false);
    steps(eng, 5);
    EXPECT_EQ(count(log, "bullet hit enemy"), expected) << c.what << " off: no contact";
    // The log alone could not tell an ended contact from a lasting one that stays quiet, so the
    // world's own count is checked too.
    EXPECT_EQ(world.contactCount(), 0u) << c.what;
    c.set(true);
    eng.step(kFrame);
    EXPECT_EQ(count(log, "bullet hit enemy"), ++expected) << c.what << " back on: a new begin";
    // Off and on again with no step between still ends the contact: the pool's despawn and respawn.
    c.set(false);
    c.set(true);
    eng.step(kFrame);
    EXPECT_EQ(count(log, "bullet hit enemy"), ++expected) << c.what << " off and on at once: a new begin";
  }
}

TEST_F(Contacts, InactiveCollidersTakeNoPart) {
  Object& enemy = makeEnemy();
  enemy.setActive(false);
  makeBullet();
  Object& idle = makeEnemy("idle", {0, 6, 0});
  idle.getComponent<BoxTrigger>()->setEnabled(false);
  // The bullet goes from y 0 to y 10 and so passes both boxes, at y 3 and y 6: one is off as a
  // whole object, the other only by its collider.
  steps(eng, 60);
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(Contacts, ABodysChildCollidersReportToTheBodyAndNeverTouchEachOther) {
  makeEnemy();
  Object& ship = scene.createObject("ship");
  ship.addComponent<Body2D>().setVelocity({0.0f, 10.0f});
  // The ship has a body but no collider of its own, so the lines it writes come from its
  // children's contacts.
  ship.addComponent<HitLog>(&log);
  Object& wing = scene.createObject("wing", &ship);
  wing.addComponent<BoxTrigger>(Vec2{0.2f, 0.2f});
  wing.addComponent<HitLog>(&log);
  // The nose has no HitLog: its contact with the enemy shows only in the lines of the ship and the
  // enemy, and a contact with the wing would show in the wing's.
  Object& nose = scene.createObject("nose", &ship);
  nose.transform().localPosition = {0.0f, 0.05f, 0.0f};
  nose.addComponent<CircleTrigger>(0.1f);  // overlaps the wing all the time
  steps(eng, 60);
  EXPECT_EQ(count(log, "wing hit enemy"), 1);
  EXPECT_EQ(count(log, "ship hit enemy"), 2) << "once for the wing's contact and once for the nose's";
  EXPECT_EQ(count(log, "enemy hit wing"), 1);
  EXPECT_EQ(count(log, "enemy hit nose"), 1);
  EXPECT_EQ(count(log, "wing hit nose"), 0);
}

TEST_F(Contacts, TimeScaleDecidesHowManyStepsRun) {
  Object& bullet = makeBullet();
  PhysicsWorld& world = eng.service<PhysicsWorld>();
  struct Case {
    float scale;
    int frames;
    std::uint64_t steps;
  };
  // Steps are frames times scale: 6 frames at 0.5 make 3 steps and move the bullet 3 * 10 / 60 =
  // 0.5 units. An even number of frames leaves no half step over at that scale.
  for (const Case& c : {Case{0.0f, 30, 0}, Case{1.0f, 6, 6}, Case{2.0f, 6, 12}, Case{0.5f, 6, 3}}) {
    eng.time().setTimeScale(c.scale);
    // The world and the bullet are shared by the cases, so each one measures the difference from
    // its own start.
    const std::uint64_t before = world.stepCount();
    const float y = bullet.position().y;
    steps(eng, c.frames);
    EXPECT_EQ(world.stepCount() - before, c.steps) << "scale " << c.scale;
    EXPECT_NEAR(bullet.position().y - y, c.steps * 10.0f / 60.0f, 1e-4) << "scale " << c.scale;
  }
}

TEST_F(Contacts, ABadFixedStepIsReportedAndRunsNoSteps) {
  makeBullet();
  PhysicsWorld& world = eng.service<PhysicsWorld>();
  eng.time().setFixedDeltaTime(0.0f);
  std::vector<std::string> errors;
  engine::log::setSink([&](engine::log::Level level, std::string_view m) {
    if (level == engine::log::Level::Error) errors.emplace_back(m);
  });
  steps(eng, 5);
  // The sink writes to a local vector by reference, so it must be taken out before the test
  // returns.
  engine::log::setSink({});
  EXPECT_EQ(world.stepCount(), 0u);
  EXPECT_EQ(errors.size(), 1u) << "said once, not every frame";
  eng.time().setFixedDeltaTime(1.0f / 60.0f);
  steps(eng, 5);
  // Exactly five: the frames that passed under the bad step are not caught up afterwards.
  EXPECT_EQ(world.stepCount(), 5u);
}

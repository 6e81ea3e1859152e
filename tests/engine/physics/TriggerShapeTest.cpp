/*
 * Trigger geometry is checked from the bottom up: first the plain overlap test on shapes, then how
 * a collider's size, offset and transform become a world shape, then refused sizes and cloned
 * colliders. A shape holds a centre with half sizes or a radius, while a BoxTrigger is given its
 * full size, so a factor of two lies between the two.
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "PhysicsTestSupport.h"

using namespace engine;
using namespace phystest;

TEST(TriggerShapes, OverlapByKind) {
  using S = TriggerShape;
  struct Case {
    const char* what;
    S a, b;
    bool overlap;
  };
  // The values sit close to the limit on both sides. Circles 1.5 apart on both axes are 2.12 from
  // each other, more than the radii's sum of 2; at 1.4 it is 1.98. A circle at (1.8, 1.8) is 1.13
  // from the corner (1, 1) and misses with radius 1, though its bounding square would overlap the
  // box. Touching counts as overlap.
  const Case cases[] = {
      {"boxes apart in x", S::box({0, 0}, {1, 1}), S::box({2.1f, 0}, {1, 1}), false},
      {"boxes overlapping", S::box({0, 0}, {1, 1}), S::box({1.9f, 1.9f}, {1, 1}), true},
      {"boxes touching at an edge", S::box({0, 0}, {1, 1}), S::box({2, 0}, {1, 1}), true},
      {"boxes apart in y only", S::box({0, 0}, {1, 1}), S::box({0, 2.5f}, {1, 1}), false},
      {"circles apart", S::circle({0, 0}, 1), S::circle({1.5f, 1.5f}, 1), false},
      {"circles overlapping", S::circle({0, 0}, 1), S::circle({1.4f, 1.4f}, 1), true},
      {"circle beyond a box corner", S::box({0, 0}, {1, 1}), S::circle({1.8f, 1.8f}, 1), false},
      {"circle over a box corner", S::box({0, 0}, {1, 1}), S::circle({1.6f, 1.6f}, 1), true},
      {"circle beside a box edge", S::circle({0, 1.9f}, 1), S::box({0, 0}, {3, 1}), true},
      {"circle inside a box", S::circle({0.2f, 0}, 0.1f), S::box({0, 0}, {3, 1}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.what;
    // A box and a circle can come in either order, and the answer must not depend on it.
    EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(TriggerShapes, WorldShapeFollowsPositionScaleAndOffset) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& parent = scene.createObject("parent");
  parent.transform().localPosition = {1, 2, 0};
  parent.transform().localScale = {2, -3, 1};  // a mirrored parent still gives a positive size
  Object& child = scene.createObject("child", &parent);
  child.transform().localPosition = {1, 1, 0};
  BoxTrigger& box = child.addComponent<BoxTrigger>(Vec2{1, 2}, Vec2{0.5f, 0});
  CircleTrigger& circle = child.addComponent<CircleTrigger>(0.5f, Vec2{0, 1});

  // The parent's scale applies to the child's position and the offset alike: x is 1 + 2 * (1 +
  // 0.5) = 4 and y is 2 - 3 * 1 = -1. Half sizes use the scale without its sign: 1 * 2 / 2 = 1 and
  // 2 * 3 / 2 = 3.
  const TriggerShape b = box.worldShape();
  EXPECT_FLOAT_EQ(b.center.x, 1 + 2 + 0.5f * 2);
  EXPECT_FLOAT_EQ(b.center.y, 2 - 3);
  EXPECT_FLOAT_EQ(b.halfSize.x, 1.0f);
  EXPECT_FLOAT_EQ(b.halfSize.y, 3.0f);
  const TriggerShape c = circle.worldShape();
  // The offset of 1 is scaled and mirrored too: 2 - 3 * (1 + 1) = -4.
  EXPECT_FLOAT_EQ(c.center.y, 2 - 3 - 3);
  // A circle stays round under uneven scale by taking the larger factor, sign dropped: 0.5 * 3 =
  // 1.5.
  EXPECT_FLOAT_EQ(c.radius, 1.5f) << "the larger scale";
}

TEST(TriggerShapes, BadSizesAreRefusedAndTheOldValueKept) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& o = scene.createObject("o");
  BoxTrigger& box = o.addComponent<BoxTrigger>(Vec2{1, 1});
  CircleTrigger& circle = o.addComponent<CircleTrigger>(1.0f);
  EXPECT_THROW(box.setSize({-1, 1}), std::invalid_argument);
  EXPECT_THROW(box.setSize({1, NAN}), std::invalid_argument);
  EXPECT_THROW(circle.setRadius(-0.5f), std::invalid_argument);
  EXPECT_THROW(box.setOffset({INFINITY, 0}), std::invalid_argument);
  EXPECT_EQ(box.size(), (Vec2{1, 1}));
  EXPECT_EQ(circle.radius(), 1.0f);
}

TEST(TriggerShapes, ClonedBulletsCarryTheirShapeAndSpeedAndTakePartOnTheirOwn) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> log;
  Object& enemy = scene.createObject("enemy");
  enemy.transform().localPosition = {0, 2, 0};
  // Four units wide, so it spans x -2 to 2 and stands in the way of both clones, at x 0 and x 1.
  enemy.addComponent<BoxTrigger>(Vec2{4, 1});
  Object& tpl = eng.templates().createObject("Bullet");
  tpl.addComponent<Body2D>().setVelocity({0, 12});
  tpl.addComponent<CircleTrigger>(0.25f, Vec2{0, 0.1f});
  tpl.addComponent<HitLog>(&log);
  Object& one = eng.instantiate(tpl);
  Object& two = eng.instantiate(tpl);
  two.transform().localPosition = {1, 0, 0};
  EXPECT_EQ(one.getComponent<CircleTrigger>()->radius(), 0.25f);
  EXPECT_EQ(one.getComponent<CircleTrigger>()->offset(), (Vec2{0, 0.1f}));
  EXPECT_NE(one.getComponent<CircleTrigger>()->contactId(), two.getComponent<CircleTrigger>()->contactId());
  EXPECT_EQ(tpl.getComponent<CircleTrigger>()->contactId(), 0u) << "the template takes no part";
  steps(eng, 30);
  // Both clones write under the template's name to the log pointer they took from it, so the two
  // hits add up under one prefix.
  EXPECT_EQ(count(log, "Bullet hit enemy"), 2);
  EXPECT_NEAR(one.position().y, 6.0f, 1e-3);
}

#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "PhysicsTestSupport.h"

using namespace engine;
using namespace phystest;

namespace {
// A little battle: three enemies in a row and a stream of bullets of mixed shapes and speeds,
// each bullet going back to a pool (switched off) on touching an enemy. Returns every contact
// with the step it happened in.
std::vector<std::string> battle(const std::vector<double>& frameDeltas) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    Object& e = scene.createObject("enemy" + std::to_string(i));
    e.setTag("Enemy");
    e.transform().localPosition = {-2.0f + 2.0f * i, 4.0f + i, 0.0f};
    e.transform().localScale = {1.0f + 0.5f * i, 1.0f, 1.0f};
    e.addComponent<BoxTrigger>(Vec2{1.5f, 1.0f});
    e.addComponent<HitLog>(&log);
  }
  for (int i = 0; i < 12; ++i) {
    Object& b = scene.createObject("bullet" + std::to_string(i));
    b.transform().localPosition = {-3.0f + 0.5f * i, -1.0f * (i % 4), 0.0f};
    b.addComponent<Body2D>().setVelocity({0.3f * (i % 3 - 1), 6.0f + i});
    if (i % 2)
      b.addComponent<CircleTrigger>(0.15f);
    else
      b.addComponent<BoxTrigger>(Vec2{0.2f, 0.4f});
    HitLog& h = b.addComponent<HitLog>(&log);
    h.react = [](HitLog& self, TriggerCollider& other) {
      if (other.object().tag() == "Enemy") self.object().setActive(false);
    };
  }
  for (std::size_t i = 0; i < 600 && eng.time().time() < 2.0; ++i) eng.step(frameDeltas[i % frameDeltas.size()]);
  return log;
}
}  // namespace

TEST(TriggerDeterminism, SameInputsGiveTheSameContacts) {
  const std::vector<double> uneven{1.0 / 60, 1.0 / 45, 1.0 / 90, 1.0 / 30};
  const auto first = battle(uneven);
  EXPECT_GT(first.size(), 10u) << "the battle must actually hit things";
  EXPECT_EQ(battle(uneven), first);
}

TEST(TriggerDeterminism, FrameRateDoesNotChangeWhatHitsWhatOrInWhichStep) {
  const auto at60 = battle({1.0 / 60});
  const auto at30 = battle({1.0 / 30});
  const auto at144 = battle({1.0 / 144});
  ASSERT_FALSE(at60.empty());
  // Within one step the order follows the colliders; the step numbers come from the fixed clock.
  EXPECT_EQ(at30, at60);
  EXPECT_EQ(at144, at60);
}

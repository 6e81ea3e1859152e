/*
 * Steps a LerpController by hand and records what it reports. Lerp sets the start, end and
 * duration, Tick passes the current position to lerpDelegate, and the tick that reaches the end
 * also calls arriveDelegate. Progress follows the engine's scaled time, so each test keeps an
 * engine alive and steps it before ticking when time should pass.
 */
#include "engine/modules/EngineModules.h"
#include "foundation/LerpController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace game;

namespace {

// The delegates capture this, so a Recorder must stay where it was built; a copy's delegates would
// still write into the original.
struct Recorder {
  LerpController lerp;
  std::vector<engine::Vec3> positions;
  int arrivals = 0;
  Recorder() {
    lerp.lerpDelegate = [this](engine::Vec3 p) { positions.push_back(p); };
    lerp.arriveDelegate = [this] { ++arrivals; };
  }
};

TEST(LerpController, MovesOverTheDurationAndArrivesOnce) {
  engine::EngineWithModules eng(engine::EngineConfig{.seed = 1});
  Recorder r;
  r.lerp.Lerp({0, 0, 0}, {10, -4, 2}, 0.5f);
  const double frame = 1.0 / 60.0;
  bool sawMidpoint = false;
  // 60 frames are one second, twice the duration, so a repeated arrival would show up in the
  // second half.
  for (int i = 0; i < 60; ++i) {
    eng.step(frame);
    r.lerp.Tick();
    double elapsed = (i + 1) * frame;
    if (elapsed < 0.5 - 1e-6) {
      EXPECT_EQ(r.arrivals, 0) << elapsed;
    }
    // Frame 15 falls on 0.25 s, half the duration: x is 10 / 2 = 5 and y is -4 / 2 = -2. The flag
    // proves that this branch ran.
    if (std::abs(elapsed - 0.25) < 1e-6) {
      ASSERT_FALSE(r.positions.empty());
      EXPECT_NEAR(r.positions.back().x, 5.0f, 1e-3);
      EXPECT_NEAR(r.positions.back().y, -2.0f, 1e-3);
      sawMidpoint = true;
    }
  }
  EXPECT_TRUE(sawMidpoint);
  EXPECT_EQ(r.arrivals, 1);
  EXPECT_EQ(r.positions.back(), (engine::Vec3{10, -4, 2}));
  // The end comes in the tick that arrives, and nothing after it.
  EXPECT_FALSE(r.lerp.isLerping);
  // 30 frames fill 0.5 s; one more is allowed in case rounding delays the arrival by a tick.
  EXPECT_LE(r.positions.size(), 31u);
}

TEST(LerpController, ZeroDurationArrivesInTheFirstTick) {
  engine::EngineWithModules eng(engine::EngineConfig{.seed = 1});
  Recorder r;
  r.lerp.Lerp({1, 1, 1}, {3, 3, 3}, 0.0f);
  r.lerp.Tick();
  ASSERT_EQ(r.positions.size(), 1u);
  EXPECT_EQ(r.positions[0], (engine::Vec3{3, 3, 3}));
  EXPECT_EQ(r.arrivals, 1);
  r.lerp.Tick();
  EXPECT_EQ(r.positions.size(), 1u);
}

TEST(LerpController, StandsStillWhileGameTimeIsPausedAndRestartsOnANewLerp) {
  engine::EngineWithModules eng(engine::EngineConfig{.seed = 1});
  Recorder r;
  r.lerp.Lerp({0, 0, 0}, {1, 0, 0}, 1.0f);
  eng.time().setTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) {
    eng.step(1.0 / 60.0);
    r.lerp.Tick();
  }
  EXPECT_EQ(r.positions.back(), (engine::Vec3{0, 0, 0}));
  eng.time().setTimeScale(1.0f);
  eng.step(0.25);
  r.lerp.Tick();
  // Had the 30 paused frames counted, their half second would have put x near 0.75.
  EXPECT_NEAR(r.positions.back().x, 0.25f, 1e-4);
  // Replaces the unfinished move. No engine step follows, so the next tick has no elapsed time and
  // reports the new start.
  r.lerp.Lerp({5, 0, 0}, {6, 0, 0}, 1.0f);
  r.lerp.Tick();
  EXPECT_EQ(r.positions.back(), (engine::Vec3{5, 0, 0}));
  // Without delegates a tick is harmless.
  LerpController bare;
  bare.Lerp({0, 0, 0}, {1, 1, 1}, 0.0f);
  bare.Tick();
  EXPECT_FALSE(bare.isLerping);
}

}  // namespace

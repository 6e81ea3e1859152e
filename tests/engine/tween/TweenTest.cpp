/*
 * Checks the tween system from outside: what a tween writes over time, when its callbacks run and
 * what its handle answers afterwards. Most tests move the tweens alone through advance, which
 * feeds the same seconds to both clocks; those that depend on time scale, frame mode or object
 * destruction step the whole engine. Many tweens read and write a test's locals through captured
 * references, so they must not be stepped once such a local is gone. A handle may outlive its
 * tween, and several tests call on it after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "TweenTestSupport.h"
#include "engine/core/RunningWork.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

using Tweens = TweenFixture;

TEST_F(Tweens, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
  Tween t = floatTo(10.0f, 1.0f);
  EXPECT_EQ(tweens.count(), 1);
  // Halfway in time, OutQuad has covered 1 - (1 - 0.5)^2 = 0.75 of the way, so 7.5 of 10.
  advance(0.5f);
  EXPECT_NEAR(value, 7.5f, 1e-5f);
  // This runs to 1.2 s, past the 1 s end. The overshoot must be cut off, so the next check asks
  // for exactly 10.
  advance(0.7f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(t.isActive()) << "completed tweens are killed unless kept";
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, GameTimeTweenStandsStillAtTimeScaleZeroWhileRealTimeOneMoves) {
  float game = 0.0f, real = 0.0f;
  tweens.to(obj, [&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  tweens.to(obj, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).setEase(Ease::Linear).setRealTime();
  eng.time().setTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) eng.step(kFrame);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  eng.time().setTimeScale(2.0f);
  // Another 0.25 s of real time counts as 0.5 s of game time at scale 2, so the game tween reaches
  // 0.5 and the real one 0.5 + 0.25 = 0.75.
  for (int i = 0; i < 15; ++i) eng.step(kFrame);
  EXPECT_NEAR(game, 0.5f, 1e-4f) << "game time runs at the time scale";
  EXPECT_NEAR(real, 0.75f, 1e-4f);
}

TEST_F(Tweens, DelayHoldsTheTweenAndTheStartValueIsReadWhenItBegins) {
  int started = 0;
  floatTo(1.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onStart([&] { ++started; });
  advance(0.25f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(started, 0);
  value = 5.0f;  // someone moves the value during the delay
  // The clock now stands 0.25 s past the delay. With the start read as 5, the value is 5 + (1 - 5)
  // * 0.25 = 4; a start read at creation would give 0.25.
  advance(0.5f);
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(value, 4.0f, 1e-5f) << "a quarter of the way from 5 to 1";
  advance(1.0f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(started, 1);
}

TEST_F(Tweens, EndlessYoyoPulseFromItsStartValue) {
  // The tap hint: scale 1 (set at once) to 0.9 over 0.3 s and back, forever, after 0.1 s.
  obj.transform().localScale = {3.0f, 3.0f, 3.0f};
  tweens.scale(obj, 0.9f, 0.3f).from(1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).setDelay(0.1f);
  EXPECT_EQ(obj.transform().localScale.x, 1.0f) << "the start value is applied at once";
  struct Sample {
    float time;
    float scale;
  };
  // A pass lasts 0.3 s after the 0.1 s delay, so 0.25 s is halfway through the first: 0.95. At
  // 30.1 s the tween has done 30 / 0.3 = 100 passes, an even number, and is back at 1.
  const Sample samples[] = {{0.05f, 1.0f},  {0.25f, 0.95f}, {0.4f, 0.9f},  {0.55f, 0.95f},
                            {0.7f, 1.0f},   {0.85f, 0.95f}, {1.0f, 0.9f},  {30.1f, 1.0f},
                            {30.25f, 0.95f}, {30.4f, 0.9f}, {30.55f, 0.95f}};
  float now = 0.0f;
  for (const Sample& s : samples) {
    // Sample times are absolute, so only the difference is stepped. The jump from 1.0 to 30.1 s
    // crosses 97 passes in a single update.
    advance(s.time - now);
    now = s.time;
    EXPECT_NEAR(obj.transform().localScale.x, s.scale, 1e-3f) << "at " << s.time;
    EXPECT_EQ(obj.transform().localScale.y, obj.transform().localScale.x);
  }
  EXPECT_EQ(tweens.count(), 1);
}

TEST_F(Tweens, LoopTypesOverThreePasses) {
  struct Case {
    LoopType type;
    float time;
    float expected;
  };
  // At 1.25 s the second pass is a quarter done: Restart gives 2.5, Yoyo comes back to 10 - 2.5 =
  // 7.5, Incremental builds on the first pass with 10 + 2.5 = 12.5. The third Yoyo pass runs
  // forward again and ends at 10, while Incremental ends at 3 * 10 = 30.
  const Case cases[] = {
      {LoopType::Restart, 1.25f, 2.5f},     {LoopType::Yoyo, 1.25f, 7.5f},
      {LoopType::Incremental, 1.25f, 12.5f}, {LoopType::Restart, 2.5f, 5.0f},
      {LoopType::Yoyo, 2.5f, 5.0f},         {LoopType::Incremental, 2.5f, 25.0f},
      {LoopType::Restart, 9.0f, 10.0f},     {LoopType::Yoyo, 9.0f, 10.0f},
      {LoopType::Incremental, 9.0f, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0.0f;
    Tween t = floatTo(10.0f, 1.0f).setEase(Ease::Linear).setLoops(3, c.type);
    advance(c.time);
    EXPECT_NEAR(value, c.expected, 1e-4f) << "at " << c.time;
    EXPECT_EQ(t.isActive(), c.time < 3.0f);
    // Cases that stop before 3 s leave a live tween, which would go on writing to value in the
    // next case. The empty advance sweeps out the killed ones.
    tweens.killAll();
    advance(0.0f);
  }
}

TEST_F(Tweens, KillByTargetCompletesOnlyWhenAsked) {
  struct Case {
    bool complete;
    float expected;
    int completions;
  };
  for (const Case& c : {Case{true, 10.0f, 1}, Case{false, 2.5f, 0}}) {
    SCOPED_TRACE(c.complete);
    value = 0.0f;
    int completed = 0, killed = 0;
    Tween t = floatTo(10.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    Object& other = scene.createObject("other");
    float untouched = 0.0f;
    Tween o = tweens.to(other, [&] { return untouched; }, [&](float v) { untouched = v; }, 1.0f, 1.0f);
    advance(0.25f);
    EXPECT_TRUE(tweens.isTweening(obj));
    EXPECT_EQ(tweens.kill(obj, c.complete), 1);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(completed, c.completions);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(tweens.isTweening(obj));
    EXPECT_TRUE(o.isActive()) << "another target's tween is left alone";
    advance(0.25f);
    EXPECT_EQ(value, c.expected) << "a killed tween no longer moves";
    // This tween's getter and setter refer to a local of the loop body, so it must be gone before
    // the next round steps the tweens again.
    o.kill();
  }
}

TEST_F(Tweens, KeptTweenStaysAfterCompletingAndRestartsFromItsStart) {
  int completed = 0;
  Tween t = floatTo(10.0f, 1.0f).setEase(Ease::Linear).setAutoKill(false).onComplete([&] { ++completed; });
  advance(1.5f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(t.isActive());
  EXPECT_TRUE(t.isComplete());
  EXPECT_FALSE(t.isPlaying());
  EXPECT_FALSE(tweens.isTweening(obj));
  EXPECT_EQ(tweens.count(), 1);
  t.play();
  advance(0.5f);
  EXPECT_EQ(value, 10.0f) << "play does not revive a completed tween";
  // An odd value shows that restart writes back the start it remembers, 0, and does not take the
  // current value as a new start.
  value = 99.0f;
  t.restart();
  EXPECT_EQ(value, 0.0f) << "restart goes back to the start value at once";
  advance(0.5f);
  EXPECT_NEAR(value, 5.0f, 1e-5f);
  advance(0.5f);
  EXPECT_EQ(completed, 2);
  t.kill();
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, PauseAndPlayByHandleAndByTarget) {
  Tween t = floatTo(1.0f, 1.0f).setEase(Ease::Linear);
  advance(0.25f);
  t.pause();
  EXPECT_FALSE(t.isPlaying());
  advance(0.5f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  t.play();
  advance(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_EQ(tweens.pause(obj), 1);
  advance(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_EQ(tweens.play(obj), 1);
  advance(0.25f);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(Tweens, DestroyedTargetEndsItsTweenQuietly) {
  Object& doomed = scene.createObject("doomed");
  int calls = 0;
  Tween t = tweens.moveX(doomed, 5.0f, 1.0f).setAutoKill(false).onUpdate([&] { ++calls; }).onComplete([&] {
    ++calls;
  }).onKill([&] { ++calls; });
  Tween kept = tweens.moveX(doomed, 5.0f, 0.1f).setAutoKill(false);
  eng.step(kFrame);
  EXPECT_EQ(calls, 1);
  eng.destroy(&doomed);
  eng.step(kFrame);  // the tween still runs this frame; the object goes at the end of it
  eng.step(kFrame);
  // The two calls are the updates of the first two steps. onKill stays silent as well, although
  // the tween has ended.
  EXPECT_EQ(calls, 2) << "no callbacks once the target is gone";
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(kept.isActive());
  EXPECT_EQ(tweens.count(), 0);
  t.complete();  // stale: nothing happens
  t.restart();
  EXPECT_EQ(calls, 2);
}

TEST_F(Tweens, ATweenMadeDuringAStepFirstMovesAtTheNextStep) {
  float second = 0.0f;
  Tween made;
  floatTo(1.0f, 1.0f).onUpdate([&] {
    // onUpdate runs again in the second advance; without this check it would make another tween
    // and replace the handle.
    if (!made.isActive())
      made = tweens.to(obj, [&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  });
  advance(0.25f);
  EXPECT_TRUE(made.isActive());
  EXPECT_EQ(second, 0.0f);
  EXPECT_EQ(tweens.count(), 2);
  advance(0.25f);
  EXPECT_NEAR(second, 0.25f, 1e-5f);
}

TEST_F(Tweens, CallbacksMayKillOrRestartTweensMidStep) {
  // One tween kills the next in the list from its completion; another restarts itself once.
  float b = 0.0f;
  int restarts = 0, bUpdates = 0;
  Tween second;
  // second is still an empty handle here. The callback holds it by reference, so it sees the tween
  // assigned on the next line.
  Tween first = floatTo(1.0f, 0.5f).onComplete([&] { second.kill(); });
  second = tweens.to(obj, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).onUpdate([&] { ++bUpdates; });
  Tween self = tweens.scaleX(obj, 2.0f, 0.5f).setAutoKill(false);
  self.onComplete([&, self] {
    if (restarts++ == 0) self.restart();
  });
  advance(0.25f);
  EXPECT_EQ(bUpdates, 1);
  // At 0.75 s the first tween is over, and its completion kills the second before that one is
  // reached, so bUpdates stays at 1.
  advance(0.5f);
  EXPECT_EQ(bUpdates, 1) << "killed before its turn in the same step";
  EXPECT_FALSE(second.isActive());
  EXPECT_TRUE(self.isPlaying()) << "restarted from its own completion";
  // The restart put the scale back to its start. The 0.25 s by which this step overran is not
  // carried into the new run.
  EXPECT_EQ(obj.transform().localScale.x, 1.0f);
  advance(0.5f);
  EXPECT_EQ(restarts, 2);
  EXPECT_TRUE(self.isComplete());
}

TEST_F(Tweens, BlendableColourTweensAddUpInsteadOfFighting) {
  for (bool blend : {true, false}) {
    SCOPED_TRACE(blend);
    Color c = Color::black();
    auto get = [&] { return c; };
    auto set = [&](Color v) { c = v; };
    // A blendable tween adds its own change to whatever colour stands there, so red and green both
    // arrive at 1. A plain one writes its whole colour, and the tween made later overwrites the
    // other.
    tweens.to(obj, get, set, Color{1, 0, 0, 1}, 1.0f).setEase(Ease::Linear).setBlendable(blend);
    tweens.to(obj, get, set, Color{0, 1, 0, 1}, 1.0f).setEase(Ease::Linear).setBlendable(blend);
    advance(0.5f);
    // At 1 s both tweens complete and are removed, before the local colour they refer to goes out
    // of scope.
    advance(0.5f);
    if (blend) {
      EXPECT_NEAR(c.r, 1.0f, 1e-5f);
      EXPECT_NEAR(c.g, 1.0f, 1e-5f);
    } else {
      EXPECT_EQ(c, (Color{0, 1, 0, 1})) << "plain tweens: the last writer wins";
    }
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST_F(Tweens, RankingLabelPulsesEndWhiteAfterTheLastCompletes) {
  // Several blendable yellow flashes in quick succession; each completion sets white.
  const Color yellow{1.0f, 0.9216f, 0.0157f, 1.0f};
  Color label = Color::white();
  auto flash = [&] {
    tweens.to(obj, [&] { return label; }, [&](Color v) { label = v; }, yellow, 0.8f).setBlendable().onComplete([&] {
      label = Color::white();
    });
  };
  flash();
  advance(0.2f);
  flash();
  advance(0.2f);
  flash();
  // The clock reaches 1.1 s. The flashes began at 0, 0.2 and 0.4 s and last 0.8 s, so the first
  // two have ended and set white, while the third runs until 1.2 s and still adds its change on
  // top.
  advance(0.7f);
  EXPECT_NE(label, Color::white()) << "the later flashes still run";
  advance(0.5f);
  EXPECT_EQ(label, Color::white());
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, FromAndRelative) {
  value = 1.0f;
  floatTo(2.0f, 1.0f).setEase(Ease::Linear).setRelative();
  advance(1.0f);
  EXPECT_EQ(value, 3.0f) << "relative: the end is an offset from the start";
  floatTo(10.0f, 1.0f).setEase(Ease::Linear).from(6.0f);
  EXPECT_EQ(value, 6.0f);
  advance(0.5f);
  EXPECT_NEAR(value, 8.0f, 1e-5f);
}

TEST_F(Tweens, LocalJumpHopsAroundItsRestingPositionInWholeUnits) {
  // The new-item mark: 25 high, 5 jumps in 3 s, snapped, linear, forever from its rest.
  obj.transform().localPosition = {40.0f, -7.0f, 0.0f};
  tweens.localJump(obj, obj.transform().localPosition, 25.0f, 5, 3.0f, true)
      .setEase(Ease::Linear)
      .setLoops(-1)
      .setDelay(3.0f);
  advance(3.0f);
  struct Sample {
    float at;  // seconds after the delay
    float y;
  };
  // Five hops in 3 s take 0.6 s each: the top, -7 + 25 = 18, comes 0.3 s into a hop and the ground
  // at its end. 2.7 s is the top of the fifth hop, and 3.3 s that of the first hop in the next
  // loop.
  const Sample samples[] = {{0.3f, 18.0f}, {0.6f, -7.0f}, {0.9f, 18.0f}, {2.7f, 18.0f}, {3.3f, 18.0f},
                            {3.6f, -7.0f}};
  float now = 0.0f;
  for (const Sample& s : samples) {
    advance(s.at - now);
    now = s.at;
    const Vec3 p = obj.transform().localPosition;
    EXPECT_NEAR(p.y, s.y, 1.0f) << "at " << s.at;
    EXPECT_EQ(p.y, std::round(p.y));
    EXPECT_EQ(p.x, 40.0f);
  }
  advance(0.15f);  // halfway up a hop: three quarters of the height
  // A quarter of the hop's time gives 4 * 0.25 * 0.75 = 0.75 of the height: -7 + 18.75 = 11.75,
  // snapped to 12.
  EXPECT_EQ(obj.transform().localPosition.y, std::round(-7.0f + 25.0f * 0.75f));
}

TEST_F(Tweens, StaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
  Tween old = floatTo(1.0f, 1.0f);
  old.kill();
  advance(0.0f);  // swept: the slot is free again
  float other = 0.0f;
  Tween fresh = tweens.to(obj, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  old.pause();
  old.kill();
  old.setLoops(-1);
  EXPECT_FALSE(old.isActive());
  EXPECT_TRUE(fresh.isActive());
  advance(0.5f);
  EXPECT_NEAR(other, 0.5f, 1e-5f);
  // Still 1 s, so the endless loops set through the old handle did not reach the new tween.
  EXPECT_EQ(fresh.duration(true), 1.0f);
}

TEST_F(Tweens, BadInputIsRefusedWithAClearError) {
  EXPECT_THROW(floatTo(1.0f, -1.0f), std::invalid_argument);
  // NaN compares false with every number, so a check for duration < 0 alone would let it pass.
  EXPECT_THROW(floatTo(1.0f, NAN), std::invalid_argument);
  EXPECT_THROW(tweens.to(obj, std::function<float()>{}, [](float) {}, 1.0f, 1.0f), std::invalid_argument);
  EXPECT_THROW(tweens.localJump(obj, {}, 1.0f, 0, 1.0f), std::invalid_argument);
  Tween t = floatTo(1.0f, 1.0f);
  EXPECT_THROW(t.setLoops(-2), std::invalid_argument);
  EXPECT_THROW(t.setDelay(-0.5f), std::invalid_argument);
  // A Vec2 cannot be the start of a float tween. std::invalid_argument derives from
  // std::logic_error, so this check would accept either.
  EXPECT_THROW(t.from(Vec2{1, 2}), std::logic_error);
  EXPECT_EQ(tweens.count(), 1) << "the refused calls made nothing";
  EXPECT_TRUE(t.isActive());
}

// No fixture here: the handle is declared outside the block that holds the engine, so it outlives
// it. The calls at the end run with the tween system already destroyed.
TEST(TweenHandle, OutlivingTheEngineIsHarmless) {
  Tween t;
  {
    EngineWithModules eng;
    Object& o = eng.scenes().activateEmptyScene().createObject("x");
    t = eng.service<TweenSystem>().moveY(o, 1.0f, 1.0f);
    EXPECT_TRUE(t.isActive());
  }
  EXPECT_FALSE(t.isActive());
  t.kill();
  t.restart();
}

TEST_F(Tweens, RewindCompleteAndRestartWithoutDelay) {
  int completed = 0;
  Tween t = floatTo(10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f).setLoops(-1, LoopType::Yoyo);
  t.setAutoKill(false).onComplete([&] { ++completed; });
  advance(1.0f);
  EXPECT_NEAR(value, 5.0f, 1e-5f);
  t.rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(t.isPlaying());
  advance(1.0f);
  EXPECT_EQ(value, 0.0f) << "rewound tweens wait for play";
  t.restart(false);
  advance(0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-5f) << "no delay this time";
  // 0.25 + 1 = 1.25 s puts the tween a quarter into its second pass, on the way from 10 back to 0.
  // Completing jumps to the end of that pass: value 0 at 2 s elapsed.
  advance(1.0f);  // into the backward pass
  t.complete();
  EXPECT_EQ(value, 0.0f) << "an endless tween completes the pass under way (here: back to the start)";
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(t.isComplete());
  EXPECT_EQ(t.elapsed(), 2.0f);
}

TEST_F(Tweens, ACallbackThatThrowsIsNamedAsATweenCallbackOfItsTarget) {
  floatTo(1.0f, 0.1f).onComplete([] { throw std::runtime_error("boom"); });
  EXPECT_THROW(advance(0.2f), std::runtime_error);
  EXPECT_EQ(engine::RunningWork::describe(), "tween callback on target");
}

// A tween of looks only: a full frame moves it step by step; a simulation frame leaves the value
// where the first step put it, and the tween still ends on time on its end value, with its
// callbacks. A looks-only tween with an update callback, or an endless one, is told apart.
TEST_F(Tweens, ALooksOnlyTweenStandsStillInSimulationFramesAndStillEndsOnTime) {
  struct Case {
    FrameMode mode;
    bool updateCallback;
    float valueAtHalf;  // after 30 frames of a 1 s linear tween from 0 to 1
  };
  const float firstStep = static_cast<float>(kFrame);
  const Case cases[] = {
      {FrameMode::Full, false, 0.5f},
      {FrameMode::Simulation, false, firstStep},
      {FrameMode::Simulation, true, 0.5f},  // its callback reads the value: stepped every frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.updateCallback);
    eng.setFrameMode(c.mode);
    value = 0.0f;
    int updates = 0, completes = 0;
    Tween t = floatTo(1.0f, 1.0f).setEase(Ease::Linear).setLooksOnly().onComplete([&] { ++completes; });
    if (c.updateCallback) t.onUpdate([&] { ++updates; });
    for (int i = 0; i < 30; ++i) eng.step(kFrame);
    EXPECT_NEAR(value, c.valueAtHalf, 1e-4f);
    EXPECT_TRUE(t.isPlaying());
    // That makes 59 steps, one short of 1 s. The two that follow make 61, one to spare, so
    // rounding in the summed frame times cannot decide the result.
    for (int i = 0; i < 29; ++i) eng.step(kFrame);
    EXPECT_EQ(completes, 0);
    for (int i = 0; i < 2; ++i) eng.step(kFrame);
    EXPECT_EQ(value, 1.0f) << "it lands on its end value in the step it ends";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());
    if (c.updateCallback) {
      EXPECT_GE(updates, 60);
    }
  }
  // An endless one never reaches its end: it stays where its first step put it.
  eng.setFrameMode(FrameMode::Simulation);
  value = 0.0f;
  Tween endless = floatTo(1.0f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).setLooksOnly();
  for (int i = 0; i < 200; ++i) eng.step(kFrame);
  // A pass takes 0.5 s, so the first frame covers 2/60 of the range, about 0.033, and the 199
  // frames after it leave the value there.
  EXPECT_NEAR(value, firstStep * 2, 1e-4f);
  EXPECT_TRUE(endless.isPlaying());
  // Back in full frames it moves on from where its clock stands (201 frames: 3.35 s, 0.35 s into
  // its seventh pass, a forward one).
  eng.setFrameMode(FrameMode::Full);
  eng.step(kFrame);
  EXPECT_NEAR(value, (201 * static_cast<float>(kFrame) - 3.0f) / 0.5f, 1e-3f);
}

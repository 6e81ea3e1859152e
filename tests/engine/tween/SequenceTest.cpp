/*
 * Moves time forward by hand and checks when the parts of a tween sequence run and what values
 * they leave behind. The tests share the Sequences fixture, whose noted tweens write their start
 * and end into a journal while run keeps the journal's clock in step with the engine. A sequence
 * has to be put together before time first advances, since adding to a started one throws. Those
 * that are replayed are kept with setAutoKill(false) and wound back with restart.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
// Records what happened at which time of the test's clock.
struct Journal {
  // Moved by run alone, so events fired by a direct advance would be stamped with an old time.
  float now = 0.0f;
  std::vector<std::pair<std::string, float>> events;
  // The callback captures this journal by pointer, so the journal must outlive the tweens. The
  // time is read when the callback runs, not when note is called.
  std::function<void()> note(std::string what) {
    return [this, what = std::move(what)] { events.emplace_back(what, now); };
  }
};
}  // namespace

struct Sequences : TweenFixture {
  Journal journal;
  // Steps of 1/16 s: every time used below falls exactly on a step.
  void run(float until) {
    // The argument is a point on the clock, not a length: run(0.375f) followed by run(2.0f)
    // advances by a further 1.625 s.
    while (journal.now < until) {
      // The clock moves before the engine does, so callbacks fired in this step are stamped with
      // the time at its end.
      journal.now += 0.0625f;
      advance(0.0625f);
    }
  }
  // Runs from the current value of *into to 1, linearly, so the value equals the share of the
  // duration that has passed. The pointed-to float must outlive the tween.
  Tween noted(const std::string& name, float duration, float* into) {
    return tweens.to(obj, [into] { return *into; }, [into](float v) { *into = v; }, 1.0f, duration)
        .setEase(Ease::Linear)
        .onStart(journal.note(name + ".start"))
        .onComplete(journal.note(name + ".done"));
  }
};

TEST_F(Sequences, AppendJoinInsertIntervalsAndCallbacksRunInTimelineOrder) {
  float a = 0, b = 0, c = 0;
  Sequence s = tweens.sequence();
  s.appendCallback(journal.note("c0"));          // 0
  s.append(noted("A", 0.5f, &a));                // 0 .. 0.5
  s.join(noted("B", 0.25f, &b));                 // 0 .. 0.25
  s.appendInterval(0.5f);                        // timeline now 1.0 long
  s.appendCallback(journal.note("c1"));          // 1.0
  s.insert(0.25f, noted("C", 0.5f, &c));         // 0.25 .. 0.75
  s.insertCallback(0.625f, journal.note("c2"));  // 0.625
  // Shifts inserted items as well as appended ones: C moves from 0.25 to 0.375, c2 from 0.625 to
  // 0.75, and the length grows from 1.0 to 1.125.
  s.prependInterval(0.125f);                     // everything 0.125 later
  s.onComplete(journal.note("seq.done"));
  EXPECT_EQ(s.duration(), 1.125f);
  EXPECT_EQ(tweens.count(), 1) << "the children belong to the sequence";

  run(0.375f);
  // Clock 0.375 is 0.25 after the shifted start: A is half done, B has just ended, and C is at its
  // very beginning.
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f);
  run(2.0f);
  // Items due at the same time have a fixed order too. At 0.375 B ends before C starts, and at
  // 1.125 the last callback runs before the sequence reports completion.
  const std::vector<std::pair<std::string, float>> expected = {
      {"c0", 0.125f},    {"A.start", 0.125f}, {"B.start", 0.125f}, {"B.done", 0.375f},
      {"C.start", 0.375f}, {"A.done", 0.625f},  {"c2", 0.75f},       {"C.done", 0.875f},
      {"c1", 1.125f},    {"seq.done", 1.125f},
  };
  EXPECT_EQ(journal.events, expected);
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_FALSE(s.isActive());
}

TEST_F(Sequences, FloatingNumberPopAndFadeReplaysWithTheSameStartValues) {
  // Interval 0.55 s; joined: pop 0.5 -> 2 (out-quint, 0.2 s); appended: alpha 1 -> 0 and, joined,
  // shrink to 0.3 (default ease) over 0.5 s; kept, hidden at the end.
  float alpha = 0.5f;
  bool shown = true;
  auto alphaTween = [&] {
    return tweens.to(obj, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f).from(1.0f);
  };
  Sequence s = tweens.sequence(obj);
  // A join starts with the item appended last, so the pop runs from 0 to 0.2 inside the interval.
  // The fade begins at 0.55, and the shrink joined to it also ends at 1.05.
  s.appendInterval(0.55f)
      .join(tweens.scale(obj, 2.0f, 0.2f).from(0.5f).setEase(Ease::OutQuint))
      .append(alphaTween().setEase(Ease::OutQuint))
      .join(tweens.scale(obj, 0.3f, 0.5f))
      .setAutoKill(false)
      .onComplete([&] { shown = false; });
  EXPECT_EQ(obj.transform().localScale.x, 0.5f) << "start values are applied as the sequence is built";
  EXPECT_EQ(alpha, 1.0f);

  for (int replay = 0; replay < 2; ++replay) {
    SCOPED_TRACE(replay);
    advance(0.3f);
    EXPECT_EQ(obj.transform().localScale.x, 2.0f);
    EXPECT_EQ(alpha, 1.0f);
    advance(0.5f);  // 0.8 s: half way through the shrink
    // At 0.8 s the shrink is 0.25 into its 0.5 s, where the default ease gives 0.75, so the scale
    // is 2 - 1.7 * 0.75 = 0.725. It starts from 2, so its start value is not the 0.5 present at
    // build time.
    EXPECT_NEAR(obj.transform().localScale.x, 2.0f - 1.7f * 0.75f, 1e-4f) << "shrinks from the popped size";
    EXPECT_TRUE(shown);
    advance(0.3f);
    EXPECT_EQ(obj.transform().localScale.x, 0.3f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(s.isComplete());
    // The completion callback cleared this flag and restart does not undo callbacks, so the test
    // resets it by hand.
    shown = true;
    s.restart();
    EXPECT_EQ(obj.transform().localScale.x, 0.5f) << "restart puts every child back at once";
    EXPECT_EQ(alpha, 1.0f);
  }
}

// The same pop and fade marked looks-only, in simulation frames: the values stand still between
// the first step and the last, which lands every child on its end and hides the number on time.
// A timeline callback makes the sequence one that is stepped every frame.
TEST_F(Sequences, ALooksOnlyPopAndFadeStandsStillInSimulationFramesAndEndsOnTime) {
  eng.setFrameMode(FrameMode::Simulation);
  for (bool withCallback : {false, true}) {
    SCOPED_TRACE(withCallback);
    float alpha = 0.5f;
    bool shown = true;
    int calls = 0;
    Sequence s = tweens.sequence(obj);
    s.appendInterval(0.55f)
        .join(tweens.scale(obj, 2.0f, 0.2f).from(0.5f).setEase(Ease::OutQuint))
        .append(tweens.to(obj, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f).from(1.0f))
        .join(tweens.scale(obj, 0.3f, 0.5f))
        .setAutoKill(false)
        .setLooksOnly()
        .onComplete([&] { shown = false; });
    if (withCallback) s.insertCallback(0.7f, [&] { ++calls; });
    for (int replay = 0; replay < 2; ++replay) {
      SCOPED_TRACE(replay);
      advance(0.0625f);
      const float first = obj.transform().localScale.x;
      advance(0.25f);  // the pop is over
      // At 0.3125 s the plain variant still shows the value of its first step, while the one with
      // a callback has really been stepped and holds the popped size.
      EXPECT_EQ(obj.transform().localScale.x, withCallback ? 2.0f : first);
      advance(0.5f);
      EXPECT_TRUE(shown);
      // By now 0.8125 s have passed, beyond the callback at 0.7, so it has run once in each replay
      // so far.
      EXPECT_EQ(calls, withCallback ? replay + 1 : 0);
      advance(0.3f);
      EXPECT_EQ(obj.transform().localScale.x, 0.3f);
      EXPECT_EQ(alpha, 0.0f);
      EXPECT_FALSE(shown) << "it ends on time";
      shown = true;
      s.restart();
    }
    // The sequence is kept after its end and its lambdas refer to locals of this iteration, so it
    // must be gone before they are.
    s.kill();
  }
}

TEST_F(Sequences, LoopsApplyToTheWholeTimeline) {
  struct Case {
    LoopType type;
    float time;
    float expected;
    int callbacks;  // the callback at time 0
  };
  // At 1.25 s the second pass is 0.25 in: Restart gives 0.25 and has met the callback again, while
  // Yoyo is on its way back at 0.75 and has not. At 3.0 s both passes are over.
  const Case cases[] = {
      {LoopType::Restart, 1.25f, 0.25f, 2},
      {LoopType::Yoyo, 1.25f, 0.75f, 1},
      {LoopType::Restart, 3.0f, 1.0f, 2},
      {LoopType::Yoyo, 3.0f, 0.0f, 2},  // back at the start: the callback ran again at the turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0.0f;
    int calls = 0;
    Sequence s = tweens.sequence();
    s.appendCallback([&] { ++calls; }).append(floatTo(1.0f, 1.0f).setEase(Ease::Linear)).setLoops(2, c.type);
    advance(0.25f);
    // Crosses the turn, and for 3.0 s also the end, in one large step, so callbacks passed on the
    // way must not be lost.
    advance(c.time - 0.25f);
    EXPECT_NEAR(value, c.expected, 1e-5f) << "at " << c.time;
    EXPECT_EQ(calls, c.callbacks);
    // The 1.25 s cases are still running here and would go on writing to the shared value and to a
    // dead calls counter.
    tweens.killAll();
  }
}

TEST_F(Sequences, CompleteAndKillWorkOnTheWhole) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete);
    float a = 0, b = 0;
    journal.events.clear();
    Sequence s = tweens.sequence(obj);
    s.append(noted("A", 1.0f, &a)).append(noted("B", 1.0f, &b)).appendCallback(journal.note("end"));
    s.onComplete(journal.note("seq.done")).onKill(journal.note("seq.killed"));
    // Counts from the current clock, because the first round has already moved it forward.
    run(journal.now + 0.5f);
    // The result is 1 because the sequence counts as one tween and its two children are not
    // counted.
    EXPECT_EQ(tweens.kill(obj, complete), 1);
    EXPECT_EQ(a, complete ? 1.0f : 0.5f);
    EXPECT_EQ(b, complete ? 1.0f : 0.0f);
    std::vector<std::string> names;
    for (auto& [n, t] : journal.events) names.push_back(n);
    if (complete) {
      // Killing with completion plays the rest of the timeline in order, including B, which had
      // not begun. The kill callback comes last.
      EXPECT_EQ(names, (std::vector<std::string>{"A.start", "A.done", "B.start", "B.done", "end", "seq.done",
                                                 "seq.killed"}));
    } else {
      EXPECT_EQ(names, (std::vector<std::string>{"A.start", "seq.killed"}));
    }
    EXPECT_EQ(tweens.count(), 0);
    run(journal.now + 2.0f);
    EXPECT_EQ(b, complete ? 1.0f : 0.0f) << "the children died with it";
  }
}

TEST_F(Sequences, NoticeOnRealTimeMovesWhileTheGameIsPaused) {
  // Move up 100 over 1 s, wait 1 s, hide; kept and replayed.
  Object& notice = scene.createObject("notice");
  Sequence s = tweens.sequence();
  s.append(tweens.localMoveY(notice, 100.0f, 1.0f).from(0.0f))
      .appendInterval(1.0f)
      .appendCallback([&] { notice.setActive(false); })
      .setRealTime()
      .setAutoKill(false);
  // Stops game time altogether, so any movement below has to come from real time.
  eng.time().setTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) eng.step(1.0 / 60.0);
  EXPECT_NEAR(notice.transform().localPosition.y, 100.0f, 1e-3f);
  EXPECT_TRUE(notice.activeSelf());
  // One step more than a second's worth: 121 steps in total is about 2.017 s, so rounding in 1/60
  // cannot leave the callback at 2 s unreached.
  for (int i = 0; i < 61; ++i) eng.step(1.0 / 60.0);
  EXPECT_FALSE(notice.activeSelf());
  // Restart resets the moved position but not what a callback did, so the notice is shown again by
  // hand.
  notice.setActive(true);
  s.restart();
  EXPECT_EQ(notice.transform().localPosition.y, 0.0f);
  for (int i = 0; i < 30; ++i) eng.step(1.0 / 60.0);
  EXPECT_NEAR(notice.transform().localPosition.y, 75.0f, 1e-2f) << "default ease, half way";
}

TEST_F(Sequences, ADestroyedChildTargetEndsTheSequenceQuietly) {
  Object& doomed = scene.createObject("doomed");
  int calls = 0;
  Sequence s = tweens.sequence();
  s.append(tweens.moveX(doomed, 1.0f, 1.0f)).appendCallback([&] { ++calls; }).onComplete([&] { ++calls; });
  eng.step(1.0 / 60.0);
  // Comes after one step, so the target is lost while its tween is running. The callbacks after it
  // must then stay silent, both the one in the timeline and the completion.
  eng.destroy(&doomed);
  eng.step(1.0 / 60.0);
  eng.step(1.0 / 60.0);
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(Sequences, BuildingMistakesAreRefused) {
  Tween child = floatTo(1.0f, 1.0f);
  Sequence s = tweens.sequence();
  s.append(child);
  EXPECT_THROW(tweens.sequence().append(child), std::logic_error) << "a child has one sequence";
  EXPECT_THROW(s.append(s), std::logic_error);
  EXPECT_THROW(s.insert(-1.0f, floatTo(1.0f, 1.0f)), std::invalid_argument);
  Tween running = floatTo(2.0f, 1.0f);
  // Starts both the loose tween and s, which is what makes the next two calls fail.
  advance(0.1f);
  EXPECT_THROW(tweens.sequence().append(running), std::logic_error) << "already running";
  EXPECT_THROW(s.appendInterval(1.0f), std::logic_error) << "the sequence has started";
  EXPECT_TRUE(s.isPlaying());
  child.kill();  // a child is driven by its sequence only
  child.pause();
  advance(0.4f);
  // Only 0.5 s of the child's 1 s have passed, so it is still active unless the kill above took
  // effect.
  EXPECT_TRUE(child.isActive());
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(Sequences, NestedSequencePlaysInsideItsParent) {
  float a = 0, b = 0;
  Sequence inner = tweens.sequence();
  inner.append(noted("A", 0.25f, &a)).appendCallback(journal.note("inner.cb"));
  Sequence outer = tweens.sequence();
  outer.appendInterval(0.25f).append(inner).append(noted("B", 0.25f, &b)).setLoops(2);
  EXPECT_EQ(outer.duration(), 0.75f);
  run(1.0f);
  // A pass takes 0.75 s, so at 1.0 the second one is 0.25 in, just where the inner sequence
  // begins.
  EXPECT_EQ(a, 0.0f) << "second pass, in the interval: back at the start";
  run(1.5f);
  std::vector<std::string> names;
  for (auto& [n, t] : journal.events) names.push_back(n);
  // Start notes appear once although the timeline plays twice, while completions and the nested
  // callback are repeated in each pass.
  EXPECT_EQ(names, (std::vector<std::string>{"A.start", "A.done", "inner.cb", "B.start", "B.done", "A.done",
                                             "inner.cb", "B.done"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(outer.isActive());
}

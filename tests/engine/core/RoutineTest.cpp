#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Host : Component {};

struct Routines : ::testing::Test {
  // Members are built in this order: the scene comes from the engine, the object from the scene,
  // the component from the object.
  Engine eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& obj = scene.createObject("host");
  Host& host = obj.addComponent<Host>();
  std::vector<std::string> log;

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
};

// The log is taken by reference, so the coroutine frame holds only a reference and the log must
// outlive the wait.
Routine waitGame(std::vector<std::string>& log, float s) {
  log.push_back("begin");
  co_await WaitSeconds{s};
  log.push_back("game");
}
Routine waitReal(std::vector<std::string>& log, float s) {
  co_await WaitRealSeconds{s};
  log.push_back("real");
}
}  // namespace

TEST_F(Routines, RoutineRunsAtOnceUpToItsFirstWaitThenResumesWhenDue) {
  host.startRoutine(waitGame(log, 1.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  frames(59);
  EXPECT_EQ(log.size(), 1u);
  frames(1);
  EXPECT_EQ(log.back(), "game") << "one second is sixty frames";
}

// At scale zero, 120 frames are two real seconds but no game time, so only the real wait ends.
// Back at scale one, the half-second game wait needs 30 frames; 31 leaves one to spare.
TEST_F(Routines, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
  eng.time().setTimeScale(0.0f);
  host.startRoutine(waitGame(log, 0.5f));
  host.startRoutine(waitReal(log, 0.5f));
  int delayed = 0;
  host.invoke("later", 0.1f, [&] { ++delayed; });
  frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "real"}));
  EXPECT_EQ(delayed, 0) << "delayed calls run on game time";
  eng.time().setTimeScale(1.0f);
  frames(31);
  EXPECT_EQ(log.back(), "game");
  EXPECT_EQ(delayed, 1);
}

TEST_F(Routines, DeactivationAndDestroyEndRoutinesStopByHandleToo) {
  // The counter is a parameter, not a capture, because a capture would live in the lambda object
  // rather than in the coroutine frame.
  auto forever = [](int& ticks) -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  int a = 0, b = 0;
  RoutineHandle ha = host.startRoutine(forever(a));
  frames(3);
  // One tick at the start, then one in each of three frames.
  EXPECT_EQ(a, 4);
  obj.setActive(false);
  frames(3);
  EXPECT_EQ(a, 4) << "deactivating the owner ends its routines";
  EXPECT_FALSE(eng.routines().running(ha));
  obj.setActive(true);
  frames(2);
  EXPECT_EQ(a, 4) << "they do not come back";

  RoutineHandle hb = host.startRoutine(forever(b));
  host.stopRoutine(hb);
  host.stopRoutine(hb);  // a stale handle does nothing
  frames(2);
  // The single tick is the one made inside startRoutine, before the stop.
  EXPECT_EQ(b, 1);

  int c = 0;
  host.startRoutine(forever(c));
  eng.destroy(&obj);
  frames(3);
  EXPECT_EQ(c, 2) << "it ticks in the frame of the destroy, then ends";
  EXPECT_EQ(eng.routines().count(), 0u);
}

TEST_F(Routines, NestedRoutinesAndEndOfFrame) {
  auto inner = [](std::vector<std::string>& log) -> Routine {
    log.push_back("inner-begin");
    co_await WaitSeconds{0.1f};
    log.push_back("inner-end");
  };
  auto outer = [&](std::vector<std::string>& log) -> Routine {
    // Awaiting a routine runs it at once up to its own first wait, and the outer one goes on when
    // it finishes.
    co_await inner(log);
    log.push_back("outer-after");
    co_await EndOfFrame{};
    log.push_back("end-of-frame");
  };
  host.startRoutine(outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner-begin"}));
  // 0.1 seconds is six frames, and the last three entries land in that sixth frame.
  frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"inner-begin", "inner-end", "outer-after", "end-of-frame"}));
}

TEST_F(Routines, ExceptionsTravelOutOfTheFrame) {
  auto thrower = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  host.startRoutine(thrower());
  EXPECT_THROW(eng.step(kFrame), std::runtime_error);
}

TEST_F(Routines, RoutineStoppingItselfAndStartingAnother) {
  int second = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  // This lambda captures by reference, so it must stay a named local for as long as the frames can
  // resume it.
  auto selfStop = [&]() -> Routine {
    co_await NextFrame{};
    host.startRoutine(counter(second));
    host.stopAllRoutines();  // ends this one and the one it just started
    log.push_back("rest-of-step");
    co_await NextFrame{};
    log.push_back("never");
  };
  host.startRoutine(selfStop());
  // A routine that stops itself finishes the step it is in and never resumes again.
  frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"rest-of-step"}));
  // The counter ticked once inside startRoutine, before stopAllRoutines ended it.
  EXPECT_EQ(second, 1);
  EXPECT_EQ(eng.routines().count(), 0u);
}

TEST_F(Routines, DelayedCallsByNameCancelRepeatAndSurviveDeactivation) {
  int shots = 0, effects = 0;
  host.invoke("RuviShot", 0.1f, [&] { ++shots; });
  // A second call under the same name is added, not swapped in; one cancel drops both.
  host.invoke("RuviShot", 0.2f, [&] { ++shots; });
  host.invoke("Effect", 0.1f, [&] { ++effects; });
  EXPECT_TRUE(host.isInvoking("RuviShot"));
  host.cancelInvoke("RuviShot");
  EXPECT_FALSE(host.isInvoking("RuviShot"));
  obj.setActive(false);
  // Twelve frames are 0.2 seconds, enough for both cancelled shots to have come due.
  frames(12);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(effects, 1) << "a delayed call still runs while its object is inactive";
  obj.setActive(true);

  int ticks = 0;
  host.invokeRepeating("tick", 0.0f, 0.25f, [&] {
    // Cancels from inside the call itself. The ticks fall at about 0, 0.25 and 0.5 seconds, and
    // the two seconds stepped leave room for more.
    if (++ticks == 3) host.cancelInvoke("tick");
  });
  frames(120);
  EXPECT_EQ(ticks, 3);

  host.invoke("gone", 0.05f, [&] { ++shots; });
  eng.destroy(&obj);
  frames(10);
  EXPECT_EQ(shots, 0) << "destroying the owner drops its delayed calls";
}

namespace {
// The answer arrives in a later frame through a shared flag, as a service's answer does: the
// routine keeps the flag in its own parameter and its predicate looks at it through a pointer.
// It ends in the very resumption the predicate allows.
Routine untilAnswered(std::shared_ptr<int> answer, std::vector<std::string>& log) {
  // Three pointers: too large for std::function to keep in place, so it holds them on the heap.
  int limit = 0;
  co_await WaitUntil{[flag = answer.get(), &limit, &log] { return *flag >= limit && log.size() < 100; }};
  log.push_back(*answer == 1 ? "yes" : "no");
}
Routine untilAnsweredThenWaitAgain(std::shared_ptr<int> answer, std::vector<std::string>& log) {
  int* flag = answer.get();
  co_await WaitUntil{[flag] { return *flag >= 0; }};
  log.push_back("first");
  co_await WaitUntil{[&] { return *answer >= 2; }};
  log.push_back("second");
}
// A predicate that would own something cannot be made into a wait (see WaitUntil).
auto owning = [held = std::make_shared<int>(0)] { return *held > 0; };
[[maybe_unused]] auto pointing = [] { return true; };
static_assert(!std::is_constructible_v<WaitUntil, decltype(owning)>);
static_assert(std::is_constructible_v<WaitUntil, decltype(pointing)>);
}  // namespace

// A routine whose WaitUntil resumes it and which then ends in that same resumption: nothing of it
// is freed twice (run under the address sanitizer), the shared answer is let go with the routine,
// and the slot serves the next routine cleanly.
TEST_F(Routines, AWaitUntilWhoseRoutineEndsAsItResumesLeavesNothingBehind) {
  auto answer = std::make_shared<int>(-1);
  host.startRoutine(untilAnswered(answer, log));
  frames(3);
  EXPECT_TRUE(log.empty());
  *answer = 1;
  frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"yes"});
  EXPECT_EQ(answer.use_count(), 1) << "the ended routine let its share go";
  auto second = std::make_shared<int>(-1);
  host.startRoutine(untilAnsweredThenWaitAgain(second, log));
  frames(2);
  *second = 0;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"yes", "first"}));
  *second = 2;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"yes", "first", "second"}));
  EXPECT_EQ(second.use_count(), 1);
  EXPECT_EQ(eng.routines().count(), 0u);
}

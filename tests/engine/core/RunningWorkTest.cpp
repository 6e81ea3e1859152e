/*
 * Checks the record of what the engine was running when an exception got out. The first test lets
 * a routine and a delayed call throw during a step, then reads the description after the catch.
 * The second nests the scoped records by hand to show which one survives unwinding and when it is
 * forgotten.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/RunningWork.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;
struct Enemy : Component {};

Routine throwsAfterAFrame() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}
}  // namespace

// An exception that escapes leaves behind what was running, for the frame loop's error report.
TEST(RunningWork, AnEscapingExceptionLeavesWhatWasRunning) {
  struct Case {
    const char* what;
    std::function<void(Enemy&)> arm;
    const char* expected;
  } cases[] = {
      {"a routine", [](Enemy& e) { e.startRoutine(throwsAfterAFrame()); }, "routine of "},
      {"a delayed call", [](Enemy& e) { e.invoke("Explode", 0.0f, [] { throw std::runtime_error("boom"); }); },
       "delayed call of "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine eng;
    Object& battle = eng.scenes().activateEmptyScene().createObject("Battle");
    Enemy& enemy = battle.createChild("Enemy").addComponent<Enemy>();
    c.arm(enemy);
    // The first throw leaves the loop, so the record is read before another frame can replace it.
    EXPECT_THROW(
        {
          for (int i = 0; i < 3; ++i) eng.step(kFrame);
        },
        std::runtime_error);
    const std::string running = RunningWork::describe();
    // rfind with position 0 is a prefix test: the kind of work must open the text, followed later
    // by the component type and its object path.
    EXPECT_EQ(running.rfind(c.expected, 0), 0u) << running;
    EXPECT_NE(running.find("Enemy on Battle/Enemy"), std::string::npos) << running;
  }
}

TEST(RunningWork, TheInnermostWorkIsNamedAndAFreshDispatchForgetsAnOldEscape) {
  Engine eng;
  Object& a = eng.scenes().activateEmptyScene().createObject("A");
  Object& b = a.createChild("B");
  try {
    RunningWork outer("click handler", &a);
    EXPECT_EQ(RunningWork::describe(), "click handler on A") << "what runs now";
    RunningWork inner("tween callback", &b);
    // Unwinding destroys inner before outer, yet the description must stay with inner, where the
    // throw happened.
    throw std::runtime_error("boom");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(RunningWork::describe(), "tween callback on A/B");
  { RunningWork next("routine", nullptr); }
  EXPECT_EQ(RunningWork::describe(), "") << "the next dispatch starts clean";
}

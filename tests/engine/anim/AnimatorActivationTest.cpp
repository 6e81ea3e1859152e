/*
 * Drives animators with fixed 1/60 s frames and checks what survives hiding, time scaling and
 * cloning. Each test builds its own engine and scene, adds an animator for a small controller, and
 * then reads state names, parameters and times between steps. Checks made straight after a call
 * show what happens at once. Those made after a step show what waits for the animator's next
 * update, such as entering the default state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "AnimatorTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {
// Nothing leads from run back to rest, so an animator found in rest after it had reached run must
// have been started over. The defaults differ, go false and lit true, so a reset shows in both
// directions.
std::shared_ptr<const AnimatorController> twoStates() {
  return AnimatorControllerBuilder()
      .parameter("go")
      .parameter("lit", true)
      .state("rest", 1.0f).loop()
      .state("run", 2.0f).loop()
      .transition("rest", "run").when("go")
      .build();
}
}  // namespace

TEST(AnimatorActivation, KeepingStateWhileHiddenVersusStartingOver) {
  struct Case {
    bool keep;
    const char* stateAfter;
    bool goAfter, litAfter;
    // Whether the first step after showing the object runs the enter hooks again.
    bool enterAgain;
  };
  // The test sets go to true and lit to false, the opposite of their defaults. Keeping state must
  // give back true and false, and starting over must give back false and true.
  for (const Case& c : {Case{true, "run", true, false, false}, Case{false, "rest", false, true, true}}) {
    SCOPED_TRACE(c.keep ? "keeping state" : "starting over");
    EngineWithModules eng;
    Scene& scene = eng.scenes().activateEmptyScene();
    Object& parent = scene.createObject("enemyParent");
    Object& enemy = scene.createObject("enemy", &parent);
    Animator& a = enemy.addComponent<Animator>(twoStates());
    a.setKeepStateWhenInactive(c.keep);
    std::vector<std::string> entered;
    a.addEnterHook([&](Animator&, const std::string& s) { entered.push_back(s); });
    a.setBool("go", true);
    a.setBool("lit", false);
    steps(eng, 30);
    ASSERT_EQ(a.currentStateName(), "run");
    const double runTime = a.stateTime();
    // Forgets the entries into rest and run from before the hiding, so that only entries made
    // after it are judged below.
    entered.clear();

    parent.setActive(false);  // the battle hides the enemy's parent
    steps(eng, 30);
    parent.setActive(true);
    // Read before any step, so the state and parameters must already be right when setActive
    // returns.
    EXPECT_EQ(a.currentStateName(), c.stateAfter);
    EXPECT_EQ(a.getBool("go"), c.goAfter);
    EXPECT_EQ(a.getBool("lit"), c.litAfter) << "parameters return to their defaults only when starting over";
    if (c.keep) {
      EXPECT_DOUBLE_EQ(a.stateTime(), runTime) << "hidden time does not count";
    }
    // Starting over announces the default state only in this step. With go back at false the
    // animator then stays in rest.
    eng.step(kFrame);
    EXPECT_EQ(!entered.empty(), c.enterAgain);
    if (c.enterAgain) {
      EXPECT_EQ(entered.front(), "rest");
    }
  }
}

TEST(AnimatorActivation, ValuesSetBeforeTheFirstActivationStand) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& o = scene.createObject("o");
  o.setActive(false);
  Animator& a = o.addComponent<Animator>(twoStates());
  // The object is still inactive here, so its first activation must not put go back to its default
  // of false.
  a.setBool("go", true);
  o.setActive(true);
  // One step is enough to enter rest and take the move to run.
  eng.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "run");
}

TEST(AnimatorActivation, GameTimeStandsStillAtScaleZeroWhileRealTimeMoves) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  // State a leaves by itself after 0.5 s, but b waits for go. Reaching c therefore needs both
  // passing time and the parameter.
  auto ctl = AnimatorControllerBuilder()
                 .parameter("go")
                 .state("a", 0.5f).then("b")
                 .state("b", 1.0f).loop()
                 .state("c", 1.0f)
                 .transition("b", "c").when("go")
                 .build();
  Animator& game = scene.createObject("game").addComponent<Animator>(ctl);
  Animator& real = scene.createObject("real").addComponent<Animator>(ctl);
  real.setUseRealTime(true);
  // Both animators play one frame at normal speed first, so the frozen one has a known time of
  // 1/60 s to keep.
  eng.step(kFrame);
  eng.time().setTimeScale(0.0f);
  game.setBool("go", true);
  real.setBool("go", true);
  // 60 frames are 1 s of real time, twice what a needs.
  steps(eng, 60);
  EXPECT_EQ(game.currentStateName(), "a");
  EXPECT_NEAR(game.stateTime(), kFrame, 1e-6) << "no time passed for the game-time animator";
  EXPECT_EQ(real.currentStateName(), "c") << "the real-time animator played a out and moved on";

  eng.time().setTimeScale(1.0f);
  // The game-time animator has played 1 of a's 30 frames, so 31 more take it past the end of a
  // and, with go still set, through b into c.
  steps(eng, 31);
  EXPECT_EQ(game.currentStateName(), "c");
}

TEST(AnimatorActivation, ItsDescriptionForTheAutomationDumpShowsTheState) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Animator& animator = scene.createObject("mob").addComponent<Animator>(twoStates());
  eng.step(kFrame);
  nlohmann::json entry = nlohmann::json::object();
  animator.describe(entry);
  EXPECT_EQ(entry["animator_state"], "rest");
}

TEST(AnimatorActivation, ACloneStartsAfreshWithTheTemplatesSettings) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& tpl = eng.templates().createObject("effect");
  Animator& ta = tpl.addComponent<Animator>(twoStates());
  ta.setKeepStateWhenInactive(true);
  ta.setBool("go", true);
  int enters = 0;
  // The hook holds a reference to the local counter, so a copy of it made for the clone adds to
  // the same number.
  ta.addEnterHook([&](Animator&, const std::string&) { ++enters; });

  Object& copy = eng.instantiate(tpl, &scene.createObject("holder"));
  Animator* ca = copy.getComponent<Animator>();
  ASSERT_NE(ca, nullptr);
  EXPECT_NE(ca, &ta);
  EXPECT_TRUE(ca->keepStateWhenInactive());
  // The clone takes over the parameter's current value, not the default of false, which is why it
  // can leave rest in its first step.
  EXPECT_TRUE(ca->getBool("go"));
  eng.step(kFrame);
  EXPECT_EQ(ca->currentStateName(), "run");
  EXPECT_EQ(ta.currentStateName(), "rest") << "the template itself never plays";
  EXPECT_EQ(enters, 2) << "the copied hook heard the clone enter rest and then run";
}

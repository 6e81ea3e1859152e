/*
 * Checks who hears a state change, in what order and when. The fixture connects three kinds of
 * listener to one log: the controller's own listener, a component on the object and, where a test
 * asks for them, functions added to the animator. Each test steps the engine or calls play and
 * compares the log with the expected lines. Most tests clear the log after the first step, because
 * that step also reports entering the default state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/modules/EngineModules.h"
#include "AnimatorTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {
// Hangs on the controller rather than on an object. It only borrows the log, which must live as
// long as hooks can run.
struct ControllerJournal : AnimatorStateListener {
  std::vector<std::string>* log;
  explicit ControllerJournal(std::vector<std::string>* l) : log(l) {}
  void onStateEnter(Animator&, const std::string& s) override { log->push_back("ctl.enter " + s); }
  void onStateExit(Animator&, const std::string& s) override { log->push_back("ctl.exit " + s); }
};

// The members are initialised in the order they are declared, and later ones use earlier ones: the
// scene needs the engine, the controller and journal need the log, and the animator needs the
// controller. Keep that order when adding members.
struct Hooks : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  std::vector<std::string> log;
  // No transition leads to c, so only play can reach it, and nothing leads out of it. State b
  // falls back to a after 0.5 s.
  std::shared_ptr<const AnimatorController> ctl = AnimatorControllerBuilder()
                                                      .listener(std::make_shared<ControllerJournal>(&log))
                                                      .parameter("go")
                                                      .state("a", 1.0f).loop()
                                                      .state("b", 0.5f).then("a")
                                                      .state("c", 0.5f)
                                                      .transition("a", "b").when("go")
                                                      .build();
  Object& obj = scene.createObject("obj");
  Animator& anim = obj.addComponent<Animator>(ctl);
  Journal& journal = obj.addComponent<Journal>(&log);
  // Kept out of the fixture's set-up so that a test can add its own hook first and have it run
  // before these two.
  void addFunctionHooks() {
    anim.addEnterHook([this](Animator&, const std::string& s) { log.push_back("fn.enter " + s); });
    anim.addExitHook([this](Animator&, const std::string& s) { log.push_back("fn.exit " + s); });
  }
};
}  // namespace

TEST_F(Hooks, LeaveRunsBeforeEnterAndListenersHearInAFixedOrder) {
  addFunctionHooks();
  EXPECT_TRUE(log.empty()) << "the default state is entered in the first animator step, not on enable";
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.enter a", "comp.enter a", "fn.enter a"}));
  log.clear();
  anim.setBool("go", true);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.exit a", "comp.exit a", "fn.exit a", "ctl.enter b", "comp.enter b",
                                           "fn.enter b"}));
}

TEST_F(Hooks, PlayInsideAHookWaitsUntilThatChangeIsHeardByAll) {
  // Added before the logging functions on purpose. If play switched at once, they would hear about
  // c before they had heard of b.
  anim.addEnterHook([](Animator& a, const std::string& s) {
    if (s == "b") a.play("c");
  });
  addFunctionHooks();
  eng.step(kFrame);
  log.clear();
  anim.setBool("go", true);
  eng.step(kFrame);
  // The waiting play is carried out within the same step, not in the next frame.
  EXPECT_EQ(anim.currentStateName(), "c");
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.exit a", "comp.exit a", "fn.exit a", "ctl.enter b", "comp.enter b",
                                           "fn.enter b", "ctl.exit b", "comp.exit b", "fn.exit b", "ctl.enter c",
                                           "comp.enter c", "fn.enter c"}));
}

TEST_F(Hooks, DisabledListenersAndRemovedHooksAreNotCalled) {
  int calls = 0;
  // Captured by reference, because the second hook's id is known only after the first hook has
  // been added.
  int counting = 0;
  // The first hook removes the second before its turn comes in the same round.
  anim.addEnterHook([&](Animator& a, const std::string&) { a.removeHook(counting); });
  counting = anim.addEnterHook([&](Animator&, const std::string&) { ++calls; });
  journal.setEnabled(false);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.enter a"})) << "the disabled component hears nothing";
  EXPECT_EQ(calls, 0);
  // Called outside a step, play runs the hooks directly, so this shows that the removed hook stays
  // away in later rounds too.
  anim.play("b");
  EXPECT_EQ(calls, 0);
  journal.setEnabled(true);
  anim.play("a");
  EXPECT_EQ(log.back(), "comp.enter a");
}

TEST_F(Hooks, HidingTheObjectFromAHookStopsTheRest) {
  anim.addEnterHook([](Animator& a, const std::string& s) {
    // The controller's listener and the component have already heard the entry when this runs.
    // Only the logging functions added after it are cut off, so the expected list has no "fn.enter
    // b".
    if (s == "b") a.object().setActive(false);
  });
  addFunctionHooks();
  eng.step(kFrame);
  log.clear();
  anim.setBool("go", true);
  eng.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.exit a", "comp.exit a", "fn.exit a", "ctl.enter b", "comp.enter b"}));
  EXPECT_EQ(anim.currentStateName(), "b");
  // 60 frames are 1 s, twice the length of b, so a running animator would be back in a.
  steps(eng, 60);
  EXPECT_EQ(anim.currentStateName(), "b") << "a hidden animator does not move";
}

TEST_F(Hooks, PlaySwitchesAtOnceAndRunsTheHooks) {
  eng.step(kFrame);
  log.clear();
  // The second argument is a fraction of the state's length: 0.5 of b's 0.5 s starts it at 0.25 s.
  EXPECT_TRUE(anim.play("b", 0.5f));
  EXPECT_EQ(anim.currentStateName(), "b");
  EXPECT_NEAR(anim.normalizedTime(), 0.5, 1e-6);
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.exit a", "comp.exit a", "ctl.enter b", "comp.enter b"}));
  // Half of b's 0.5 s is left: 15 frames later it has moved on to a by itself.
  steps(eng, 14);
  EXPECT_EQ(anim.currentStateName(), "b");
  // After 14 frames b stands at about 0.483 s. Two more bring it to about 0.517 s, past its end,
  // and one frame of slack absorbs rounding.
  steps(eng, 2);
  EXPECT_EQ(anim.currentStateName(), "a");

  // Playing the state already playing starts it over.
  anim.play("a", 0.0f);
  EXPECT_EQ(anim.stateTime(), 0.0);
  EXPECT_EQ(log.back(), "comp.enter a");
}

TEST_F(Hooks, PlayOfAnUnknownStateIsReportedAndChangesNothing) {
  LogCapture capture;
  eng.step(kFrame);
  // Moves the time away from zero, as otherwise a wrongful restart of a would look the same as no
  // change.
  steps(eng, 10);
  const double before = anim.stateTime();
  log.clear();
  EXPECT_FALSE(anim.play("mob_nowhere"));
  EXPECT_EQ(anim.currentStateName(), "a");
  EXPECT_EQ(anim.stateTime(), before);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.mentions("mob_nowhere"));
  EXPECT_TRUE(capture.mentions("obj"));
}

TEST_F(Hooks, PlayWhileHiddenEntersWhenShownAgain) {
  // Without this, showing the object again would start over in a and lose the state chosen while
  // hidden.
  anim.setKeepStateWhenInactive(true);
  eng.step(kFrame);
  obj.setActive(false);
  log.clear();
  anim.play("c");
  EXPECT_EQ(anim.currentStateName(), "c");
  EXPECT_TRUE(log.empty()) << "no hooks while the animator is not running";
  obj.setActive(true);
  eng.step(kFrame);
  // Only the entry into c is reported. Leaving a happened while hidden and is not made up for
  // later.
  EXPECT_EQ(log, (std::vector<std::string>{"ctl.enter c", "comp.enter c"}));
}

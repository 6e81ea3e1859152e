#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "AnimatorTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

// The mob's life as the battle scene lays it out: the game sets bools and clears them when the
// matching state is entered.
std::shared_ptr<const AnimatorController> mobController() {
  return AnimatorControllerBuilder()
      .parameter("bAppear")
      .parameter("bDamage")
      .parameter("bDead")
      .state("mob_none", 1.0f).loop()
      .state("mob_appear", 0.5f).then("mob_idle")
      .state("mob_idle", 1.0f).loop()
      .state("mob_s_damage", 0.2f).then("mob_idle")
      .state("mob_dead", 0.3f).then("mob_boom")
      .state("mob_boom", 0.4f).then("mob_appear")
      .transition("mob_none", "mob_appear").when("bAppear")
      .transition("mob_idle", "mob_s_damage").when("bDamage").when("bDead", false)
      .fromAnyState("mob_dead").when("bDead")
      .build();
}

// Clears each bool when its state is entered, as the enemy's state hook does.
struct MobHook : Cloneable<MobHook>, AnimatorStateListener {
  std::vector<std::string> entered;
  void onStateEnter(Animator& a, const std::string& s) override {
    entered.push_back(s);
    if (s == "mob_appear") a.setBool("bAppear", false);
    if (s == "mob_s_damage") a.setBool("bDamage", false);
    if (s == "mob_dead") a.setBool("bDead", false);
  }
};

struct Transitions : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& mob = scene.createObject("mob");
  Animator& anim = mob.addComponent<Animator>(mobController());
  MobHook& hook = mob.addComponent<MobHook>();
};
}  // namespace

TEST_F(Transitions, BoolsDriveTheMobThroughItsLife) {
  eng.step(kFrame);
  EXPECT_EQ(anim.currentStateName(), "mob_none");
  steps(eng, 120);
  EXPECT_EQ(anim.currentStateName(), "mob_none") << "nothing moves without bAppear";

  anim.setBool("bAppear", true);
  eng.step(kFrame);
  EXPECT_EQ(anim.currentStateName(), "mob_appear");
  EXPECT_FALSE(anim.getBool("bAppear")) << "the enter hook cleared it";
  steps(eng, 30);  // 0.5 s: appear plays out
  EXPECT_EQ(anim.currentStateName(), "mob_idle");

  anim.setBool("bDamage", true);
  eng.step(kFrame);
  EXPECT_EQ(anim.currentStateName(), "mob_s_damage");
  steps(eng, 12);
  EXPECT_EQ(anim.currentStateName(), "mob_idle");

  // A hit that kills: both set in one frame; the any-state move to death wins and damage waits.
  anim.setBool("bDamage", true);
  anim.setBool("bDead", true);
  eng.step(kFrame);
  EXPECT_EQ(anim.currentStateName(), "mob_dead");
  steps(eng, 18 + 24);  // dead 0.3 s, boom 0.4 s
  EXPECT_EQ(anim.currentStateName(), "mob_appear") << "boom leads back to appear";

  EXPECT_EQ(hook.entered, (std::vector<std::string>{"mob_none", "mob_appear", "mob_idle", "mob_s_damage",
                                                    "mob_idle", "mob_dead", "mob_boom", "mob_appear"}));
}

TEST_F(Transitions, ConditionsMustAllHold) {
  eng.step(kFrame);
  struct Case {
    bool damage, dead;
    const char* expected;
  };
  for (const Case& c : {Case{false, false, "mob_idle"}, Case{true, false, "mob_s_damage"},
                        Case{false, true, "mob_dead"}, Case{true, true, "mob_dead"}}) {
    anim.play("mob_idle");
    anim.setBool("bDamage", c.damage);
    anim.setBool("bDead", c.dead);
    eng.step(kFrame);
    EXPECT_EQ(anim.currentStateName(), c.expected) << "damage=" << c.damage << " dead=" << c.dead;
  }
}

TEST_F(Transitions, ExitTimeHoldsTheMoveUntilTheStateHasPlayedThatFar) {
  auto ctl = AnimatorControllerBuilder()
                 .parameter("go")
                 .state("a", 1.0f)
                 .state("b", 1.0f)
                 .transition("a", "b").when("go").afterExitTime(0.5f)
                 .build();
  anim.setController(ctl);
  anim.setBool("go", true);
  eng.step(kFrame);
  for (int i = 0; i < 28; ++i) {
    ASSERT_EQ(anim.currentStateName(), "a") << "at " << anim.normalizedTime();
    eng.step(kFrame);
  }
  steps(eng, 2);
  EXPECT_EQ(anim.currentStateName(), "b");
  EXPECT_LT(anim.normalizedTime(), 0.05) << "b starts near its beginning";

  // With the condition false at the exit time, the move waits for it (a non-looping state holds).
  anim.play("a");
  anim.setBool("go", false);
  steps(eng, 120);
  EXPECT_EQ(anim.currentStateName(), "a");
  anim.setBool("go", true);
  eng.step(kFrame);
  EXPECT_EQ(anim.currentStateName(), "b");
  EXPECT_LT(anim.stateTime(), 0.02) << "time spent holding does not carry over";
}

TEST(AnimatorTiming, TimedChainsLandOnTheSameStateAtAnyFrameRate) {
  auto ctl = AnimatorControllerBuilder()
                 .state("s1", 0.1f).then("s2")
                 .state("s2", 0.25f).then("s3")
                 .state("s3", 0.0f).then("s4")
                 .state("s4", 0.4f).then("s1")
                 .build();
  // Every state's enter time, by frame rate; they must agree to within one frame.
  struct Run {
    double dt;
    std::vector<std::pair<std::string, double>> entries;
  };
  std::vector<Run> runs{{1.0 / 30, {}}, {1.0 / 60, {}}, {1.0 / 144, {}}};
  for (Run& run : runs) {
    EngineWithModules eng;
    Scene& scene = eng.scenes().activateEmptyScene();
    Animator& a = scene.createObject("x").addComponent<Animator>(ctl);
    a.addEnterHook([&](Animator& an, const std::string& s) { run.entries.emplace_back(s, eng.time().time() - an.stateTime()); });
    steps(eng, static_cast<int>(2.0 / run.dt), run.dt);
  }
  for (const Run& run : runs) {
    ASSERT_EQ(run.entries.size(), runs[2].entries.size()) << "dt " << run.dt;
    for (std::size_t i = 0; i < run.entries.size(); ++i) {
      EXPECT_EQ(run.entries[i].first, runs[2].entries[i].first);
      // The first entry is seen at the end of the first frame; later ones are placed exactly.
      const double tolerance = i == 0 ? 1.0 / 30 + 1e-6 : 1e-4;
      EXPECT_NEAR(run.entries[i].second, runs[2].entries[i].second, tolerance) << "entry " << i << " dt " << run.dt;
    }
  }
  // s3 lasts no time but is still entered and left.
  EXPECT_EQ(runs[1].entries[3].first, "s4");
  EXPECT_EQ(runs[1].entries[2].first, "s3");
}

TEST(AnimatorTiming, ZeroLengthLoopStopsInsteadOfHanging) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  auto ctl = AnimatorControllerBuilder().state("a", 0.0f).then("b").state("b", 0.0f).then("a").build();
  Animator& a = scene.createObject("x").addComponent<Animator>(ctl);
  int enters = 0;
  a.addEnterHook([&](Animator&, const std::string&) { ++enters; });
  eng.step(kFrame);
  EXPECT_GT(enters, 1);
  EXPECT_LT(enters, 40) << "one step makes a bounded number of moves";
}

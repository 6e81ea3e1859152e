/*
 * Covers parameter access by name and by id, and the checks made while a controller is being
 * built. Access to a parameter the controller lacks is logged and otherwise ignored, whereas a
 * faulty controller is refused with an exception. Two kinds of fault are told apart: those that
 * show only when build looks at the whole controller, and builder calls made with nothing to apply
 * to, which throw on the spot.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/modules/EngineModules.h"
#include "AnimatorTestSupport.h"

using namespace engine;
using namespace animtest;

TEST(AnimatorParameters, IdsAreStableAndWorkLikeNames) {
  // A literal and a std::string with the same text must give the same id. No controller is
  // involved, so an id can be worked out before any animator exists.
  EXPECT_EQ(Animator::parameterId("bDamage"), Animator::parameterId(std::string("bDamage")));
  EXPECT_NE(Animator::parameterId("bDamage"), Animator::parameterId("bRuvyDamage"));

  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  auto ctl = AnimatorControllerBuilder().parameter("bDamage").parameter("bRuvyDamage").state("s", 1.0f).build();
  Animator& a = scene.createObject("enemy").addComponent<Animator>(ctl);
  const int damage = Animator::parameterId("bDamage");
  // Written by id and read by name, then the other way round below, so both ways must reach the
  // same value.
  a.setBool(damage, true);
  EXPECT_TRUE(a.getBool("bDamage"));
  EXPECT_FALSE(a.getBool("bRuvyDamage"));
  a.setBool("bDamage", false);
  EXPECT_FALSE(a.getBool(damage));
}

TEST(AnimatorParameters, UnknownNamesAreReportedAndChangeNothing) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  auto ctl = AnimatorControllerBuilder().parameter("bAngry").state("s", 1.0f).build();
  Animator& a = scene.createObject("front").addComponent<Animator>(ctl);
  a.setBool("bAngry", true);
  LogCapture capture;
  a.setBool("bSurprise", true);
  // An id can be made for a name that no controller declares, so the fault shows only when the id
  // is used.
  a.setBool(Animator::parameterId("bSurprise"), true);
  EXPECT_FALSE(a.getBool("bSurprise"));
  EXPECT_TRUE(a.getBool("bAngry"));
  EXPECT_FALSE(a.hasParameter("bSurprise"));
  // One line each for the set by name, the set by id and the getBool. hasParameter is a plain
  // question and logs nothing.
  EXPECT_EQ(capture.lines.size(), 3u);
  EXPECT_TRUE(capture.mentions("bSurprise"));
  EXPECT_TRUE(capture.mentions("front"));
}

TEST(AnimatorControllerChecks, FaultsAreNamedAtBuildTime) {
  using Make = std::function<void(AnimatorControllerBuilder&)>;
  struct Case {
    const char* what;
    Make make;
    // A piece of the message that must appear, so that a case cannot pass because some other fault
    // was found.
    const char* mention;
  };
  // Apart from the one fault it is about, each entry is kept as small as possible. "loop of no
  // time", for example, is a single state of length 0 that loops.
  const Case cases[] = {
      {"no states", [](auto& b) { b.parameter("p"); }, "no states"},
      {"twice", [](auto& b) { b.state("a", 1).state("a", 2); }, "'a' is declared twice"},
      {"negative duration", [](auto& b) { b.state("a", -1); }, "'a' has a negative"},
      {"loop of no time", [](auto& b) { b.state("a", 0).loop(); }, "loops but lasts no time"},
      {"unknown target", [](auto& b) { b.state("a", 1).then("b"); }, "to 'b' leads to a state that does not exist"},
      {"unknown source", [](auto& b) { b.parameter("p").state("a", 1).transition("x", "a").when("p"); }, "from 'x'"},
      {"unknown parameter", [](auto& b) { b.state("a", 1).state("b", 1).transition("a", "b").when("bDaed"); }, "'bDaed'"},
      {"no condition", [](auto& b) { b.state("a", 1).state("b", 1).transition("a", "b"); }, "neither a condition"},
      {"any without condition", [](auto& b) { b.state("a", 1).fromAnyState("a").afterExitTime(1); }, "never let go"},
      {"bad default", [](auto& b) { b.state("a", 1).defaultState("z"); }, "'z'"},
      {"keys out of order",
       [](auto& b) { b.state("a", 1).localScale("", {{0.5f, {}}, {0.1f, {}}}); }, "out of time order"},
      {"event past the end", [](auto& b) { b.state("a", 1).event(2.0f, "late"); }, "'late' outside"},
      {"parameter twice", [](auto& b) { b.parameter("p").parameter("p").state("a", 1); }, "'p' is declared twice"},
  };
  for (const Case& c : cases) {
    AnimatorControllerBuilder b;
    // Stands outside the try block: the faulty calls themselves must not throw, since only build
    // is expected to complain.
    c.make(b);
    try {
      b.build();
      // Does not end the test, so the remaining cases are still checked.
      ADD_FAILURE() << c.what << ": built without complaint";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// None of these calls build, so the exception must come from the builder call itself.
TEST(AnimatorControllerChecks, SettingsWithoutTheirSubjectAreRefused) {
  // std::invalid_argument is derived from std::logic_error, so these checks would accept either.
  EXPECT_THROW(AnimatorControllerBuilder().loop(), std::logic_error);
  EXPECT_THROW(AnimatorControllerBuilder().state("a", 1).when("p"), std::logic_error);
  // After transition, the settings apply to that transition and no longer to the state, so loop
  // has nothing to act on even though a state exists.
  EXPECT_THROW(AnimatorControllerBuilder().parameter("p").state("a", 1).transition("a", "a").loop(), std::logic_error);
  EXPECT_THROW(AnimatorControllerBuilder().transition("", "a"), std::logic_error);
}

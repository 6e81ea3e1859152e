// Animator controllers read from files and played by animators named in scene files.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneError.h"

using namespace engine;
using scenetest::Probe;
using scenetest::SceneFixture;

namespace {

// The parameters show both accepted forms, a bare name and an object with a default. The scale
// track names no interpolation and blends between its keys, while the Step colour track holds red
// until the key at 0.2. The two Hit events differ in time and target, so the tests can tell them
// apart.
const char* kMob = R"({
  "parameters": ["bDamage", {"name": "bDead", "default": false}],
  "states": [
    {"name": "mob_idle", "duration": 1.0, "loop": true},
    {"name": "mob_s_damage", "duration": 0.2, "then": "mob_idle",
     "tracks": [{"property": "localScale", "keys": [[0, [1.2, 0.8, 1]], [0.2, [1, 1, 1]]]},
                {"property": "color", "target": "body", "keys": [[0, "#ff0000"], [0.2, "#ffffff"]], "interpolation": "Step"}]},
    {"name": "mob_boom", "duration": 0.5,
     "events": [{"time": 0.25, "call": "Hit"}, {"time": 0.3, "call": "Hit", "target": "@body"}]}
  ],
  "transitions": [
    {"from": "mob_idle", "to": "mob_s_damage", "when": {"bDamage": true}},
    {"from": "any", "to": "mob_boom", "when": {"bDead": true}}
  ]})";

// Parent and child each carry a Probe, which shows which of the two objects an event call reached.
const char* kScene = R"({"objects": [{"name": "mob",
  "components": [{"type": "Animator", "controller": "anim/mob"}, {"type": "Probe"}],
  "children": [{"name": "body", "components": [{"type": "SpriteRenderer"}, {"type": "Probe"}]}]}]})";

}  // namespace

TEST(AnimatorControllerFile, StatesTransitionsTracksAndEventCallsComeFromTheFile) {
  SceneFixture fx;
  fx.files.write("anim/mob.json", kMob);
  fx.files.write("main.json", kScene);
  fx.load("main");
  Object* mob = fx.find("mob");
  auto* animator = mob->getComponent<Animator>();
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_EQ(animator->controller()->states().size(), 3u);
  EXPECT_EQ(animator->currentStateName(), "mob_idle");

  animator->setBool("bDamage", true);
  // Advancing by zero takes the transition without using up any of the new state's time.
  animator->advance(0.0f);
  EXPECT_EQ(animator->currentStateName(), "mob_s_damage");
  animator->setBool("bDamage", false);
  // 0.1 is halfway between the keys at 0 and 0.2, so the x scale is halfway from 1.2 to 1, which
  // is 1.1. The Step colour is still that of its first key.
  animator->advance(0.1f);
  EXPECT_NEAR(mob->transform().localScale.x, 1.1f, 1e-4);
  EXPECT_EQ(mob->find("body")->getComponent<SpriteRenderer>()->color(), Color::red());

  animator->setBool("bDead", true);
  animator->advance(0.0f);
  EXPECT_EQ(animator->currentStateName(), "mob_boom");
  // 0.27 lies between the events at 0.25 and 0.3, so only the mob's own Probe is hit. The next
  // 0.05 brings the state to 0.32, past the event aimed at the body.
  animator->advance(0.27f);
  EXPECT_EQ(mob->getComponent<Probe>()->hits, 1);
  EXPECT_EQ(mob->find("body")->getComponent<Probe>()->hits, 0);
  animator->advance(0.05f);
  EXPECT_EQ(mob->find("body")->getComponent<Probe>()->hits, 1);
}

TEST(AnimatorControllerFile, OneControllerFileIsReadOnceAndShared) {
  SceneFixture fx;
  fx.files.write("anim/mob.json", kMob);
  // The name works with or without its extension, and both spellings must lead to the same
  // controller object.
  EXPECT_EQ(fx.library->controller("anim/mob"), fx.library->controller("anim/mob.json"));
}

TEST(AnimatorControllerFile, FaultsNameTheFileAndThePlaceInIt) {
  // The key is the path to the faulty element within the file, and mentions is a fragment the
  // message must contain. Faults in transitions are reported with an empty key, so there the
  // message alone tells what is wrong.
  struct Case {
    const char* text;
    const char* key;
    const char* mentions;
  } cases[] = {
      {R"({"states": []})", "states", "list of states"},
      {R"({"states": [{"name": "a", "duration": "long"}]})", "states[0]", "number"},
      {R"({"states": [{"name": "a", "speed": 2}]})", "states[0]", "speed"},
      {R"({"states": [{"name": "a", "tracks": [{"property": "size", "keys": [[0, 1]]}]}]})", "states[0].tracks[0]",
       "unknown property"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b"}]})", "", "b"},
      {R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "when": {"bNope": true}}]})", "", "bNope"},
      {R"({"states": [{"name": "a", "events": [{"time": 0}]}]})", "states[0].events[0]", "name, a call"},
  };
  for (const Case& c : cases) {
    // Every row writes the same file name and the library reads a controller file once, so each
    // row needs its own fixture.
    SceneFixture fx;
    fx.files.write("anim/bad.json", c.text);
    try {
      fx.library->controller("anim/bad");
      // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the loop go
      // on, where FAIL would leave the test.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const SceneError& e) {
      // The error carries the full path with the extension, although the controller was asked for
      // without it.
      EXPECT_EQ(e.file(), (fx.files.dir() / "anim/bad.json").string()) << e.what();
      EXPECT_EQ(e.key(), c.key) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(AnimatorControllerFile, AFaultyControllerStopsTheSceneThatNamesIt) {
  SceneFixture fx;
  // Only the scene is written, so the controller it names does not exist. The error's key points
  // to the component's field in the scene, while its message names the controller file.
  fx.files.write("main.json", kScene);
  try {
    fx.load("main");
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_EQ(e.key(), "Animator.controller");
    EXPECT_NE(std::string(e.what()).find("anim/mob.json"), std::string::npos) << e.what();
  }
}

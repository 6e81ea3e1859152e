/*
 * Plays keyframe tracks, events and state changes on a small scene and checks what reaches the
 * objects. The Animator sits on the root, and tracks find their target by path from there: an
 * empty path is the root, "face" its child. Scale, position and active tracks act on the object
 * directly, while sprite, alpha and colour go through setters supplied by the test, which write to
 * Picture. Time moves either by engine frames or by play() at a chosen time followed by advance().
 */
#include <gtest/gtest.h>

#include "engine/modules/EngineModules.h"
#include "AnimatorTestSupport.h"
#include "engine/core/FlashSettings.h"

using namespace engine;
using namespace animtest;

namespace {
// Stands in for a sprite renderer: the setters the drawing module will offer write here.
struct Picture : Cloneable<Picture> {
  std::string sprite;
  Color color;
};

// Members are initialised in the order they are declared, and each one needs those above it: the
// scene needs the engine, the objects need the scene, and the picture needs its object. Reordering
// them would use a reference before it is bound.
struct Tracks : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& root = scene.createObject("eff");
  Object& face = scene.createObject("face", &root);
  Picture& picture = face.addComponent<Picture>();
};
}  // namespace

TEST_F(Tracks, KeysAreSampledAtTheStatesTime) {
  // The setter looks up Picture on the object it is handed, so the track decides the target and
  // the lambda holds no reference to one.
  auto setSprite = [](Object& o, const std::string& s) { o.getComponent<Picture>()->sprite = s; };
  auto setAlpha = [](Object& o, const float& a) { o.getComponent<Picture>()->color.a = a; };
  auto ctl = AnimatorControllerBuilder()
                 .state("pop", 1.0f)
                 .localScale("", {{0.0f, {0, 0, 1}}, {0.5f, {2, 2, 1}}, {1.0f, {1, 1, 1}}})
                 .sprite("face", {{0.0f, "eyes_0"}, {0.25f, "eyes_1"}, {0.75f, "eyes_2"}}, setSprite)
                 .alpha("face", {{0.5f, 1.0f}, {1.0f, 0.0f}}, setAlpha)
                 .build();
  Animator& a = root.addComponent<Animator>(ctl);
  // Scale and alpha are interpolated, while sprites hold until the next key. At 0.75 the scale is
  // midway from 2 to 1, so 1.5, and alpha midway from 1 to 0, so 0.5. A sprite key counts from its
  // own time on: at 0.25 the picture is already eyes_1.
  struct Case {
    double at;
    float scale;
    const char* sprite;
    float alpha;
  };
  const Case cases[] = {
      {0.25, 1.0f, "eyes_1", 1.0f},  // halfway up; before the first alpha key the first value holds
      {0.5, 2.0f, "eyes_1", 1.0f},
      {0.75, 1.5f, "eyes_2", 0.5f},
      {2.0, 1.0f, "eyes_2", 0.0f},  // past the end the state holds its last frame
  };
  eng.step(kFrame);
  for (const Case& c : cases) {
    // play() jumps to the wanted time and advance(0) applies the tracks without moving on, so the
    // results carry no frame offset.
    a.play("pop", static_cast<float>(c.at));
    a.advance(0.0f);
    EXPECT_NEAR(root.transform().localScale.x, c.scale, 1e-5) << "at " << c.at;
    EXPECT_EQ(root.transform().localScale.z, 1.0f);
    EXPECT_EQ(picture.sprite, c.sprite) << "at " << c.at;
    EXPECT_NEAR(picture.color.a, c.alpha, 1e-5) << "at " << c.at;
  }
}

// A simulation frame (the bot's, which draws nothing) plays the tracks that colliders and taps
// follow (scale, position, the active flag) and leaves out those of looks alone (picture, alpha,
// colour); a full frame plays them all.
TEST_F(Tracks, ASimulationFramePlaysMovesButNotLooks) {
  auto setSprite = [](Object& o, const std::string& s) { o.getComponent<Picture>()->sprite = s; };
  auto setAlpha = [](Object& o, const float& a) { o.getComponent<Picture>()->color.a = a; };
  // Only red is copied, because the alpha track writes to the same Color and a whole assignment
  // could overwrite its result.
  auto setColor = [](Object& o, const Color& c) { o.getComponent<Picture>()->color.r = c.r; };
  auto ctl = AnimatorControllerBuilder()
                 .state("pop", 1.0f)
                 .localScale("", {{0.0f, {1, 1, 1}}, {1.0f, {2, 2, 1}}})
                 .sprite("face", {{0.0f, "eyes_1"}}, setSprite)
                 .alpha("face", {{0.0f, 0.5f}}, setAlpha)
                 .color("face", {{0.0f, Color{0.25f, 1, 1, 1}}}, setColor)
                 .build();
  Animator& a = root.addComponent<Animator>(ctl);
  for (FrameMode mode : {FrameMode::Simulation, FrameMode::Full}) {
    SCOPED_TRACE(mode == FrameMode::Full ? "full" : "simulation");
    // Resetting the picture on each pass ensures that a value found afterwards was written in this
    // frame mode.
    picture.sprite.clear();
    picture.color = Color{1, 1, 1, 1};
    eng.setFrameMode(mode);
    a.play("pop", 0.5f);
    eng.step(kFrame);
    // The state starts at 0.5 and one frame is then played, so the scale is 1 + 0.5 + kFrame.
    EXPECT_NEAR(root.transform().localScale.x, 1.5f + kFrame, 1e-4) << "the scale plays in both";
    const bool looks = mode == FrameMode::Full;
    EXPECT_EQ(picture.sprite, looks ? "eyes_1" : "");
    EXPECT_EQ(picture.color.a, looks ? 0.5f : 1.0f);
    EXPECT_EQ(picture.color.r, looks ? 0.25f : 1.0f);
  }
}

TEST_F(Tracks, LoopingStatesWrapAndActiveTracksStep) {
  auto ctl = AnimatorControllerBuilder()
                 .state("blink", 0.4f).loop()
                 .active("face", {{0.0f, true}, {0.2f, false}})
                 .localPosition("face", {{0.0f, {0, 0, 0}}, {0.4f, {4, 0, 0}}})
                 .build();
  root.addComponent<Animator>(ctl);
  std::vector<bool> shown;
  std::vector<float> x;
  // 47 frames are about 0.78 s, just short of 0.8 s, where a third loop would switch the face on
  // again and add a fourth change.
  for (int i = 0; i < 47; ++i) {
    eng.step(kFrame);
    shown.push_back(face.activeSelf());
    x.push_back(face.transform().localPosition.x);
  }
  // 0.2 s on, 0.2 s off (12 frames each): off, on again, off again.
  int changes = 0;
  for (std::size_t i = 1; i < shown.size(); ++i) changes += shown[i] != shown[i - 1];
  EXPECT_EQ(changes, 3);
  // Index i holds the state after i + 1 frames, so 5, 17 and 29 are 0.1, 0.3 and 0.5 s. Each falls
  // in the middle of a phase, away from the switching times where rounding could decide.
  EXPECT_TRUE(shown[5]);
  EXPECT_FALSE(shown[17]);
  EXPECT_TRUE(shown[29]);
  // The position covers 4 units in 0.4 s, so 0.1 s into a loop it stands at 1.
  EXPECT_NEAR(x[29], 1.0f, 1e-3) << "at 0.5 s the second loop is 0.1 s in";
}

TEST_F(Tracks, AMissingTargetIsReportedOnceAndTheRestStillPlays) {
  // Capturing begins before the controller is built, so the report is caught at whatever point it
  // is made.
  LogCapture capture;
  auto ctl = AnimatorControllerBuilder()
                 .state("s", 1.0f)
                 .localScale("nowhere", {{0.0f, {3, 3, 3}}})
                 .localScale("face", {{0.0f, {2, 2, 2}}})
                 .build();
  root.addComponent<Animator>(ctl);
  // Several frames are played because a report made on every frame would leave five lines instead
  // of one.
  steps(eng, 5);
  EXPECT_EQ(face.transform().localScale.x, 2.0f);
  EXPECT_EQ(capture.lines.size(), 1u);
  EXPECT_TRUE(capture.mentions("nowhere"));
}

TEST_F(Tracks, EventsFireOncePerPass) {
  std::vector<std::string> log;
  root.addComponent<Journal>(&log);
  int actions = 0;
  auto ctl = AnimatorControllerBuilder()
                 .state("spin", 0.5f).loop()
                 .event(0.0f, "start")
                 .event(0.25f, "half", [&](Animator&) { ++actions; })
                 .state("boom", 0.3f).then("gone")
                 .event(0.3f, "end")
                 .state("gone", 0.0f)
                 .build();
  Animator& a = root.addComponent<Animator>(ctl);
  // The passes reach 0, 0.25, 0.5 and 0.75 s, giving two events of each kind. Three more frames
  // would reach 1.0 s and start a third loop.
  steps(eng, 57);  // 0.95 s: nearly two loops of spin
  EXPECT_EQ(log, (std::vector<std::string>{"comp.enter spin", "comp.event start", "comp.event half", "comp.event start",
                                           "comp.event half"}));
  // Only "half" carries a callback, so it runs twice although four events fired.
  EXPECT_EQ(actions, 2);
  log.clear();
  a.play("boom");
  // Half a second outlasts the 0.3 s of boom, so the follow-on state is entered too; gone has no
  // events or successor to add further lines.
  steps(eng, 30);
  EXPECT_EQ(log, (std::vector<std::string>{"comp.exit spin", "comp.enter boom", "comp.event end", "comp.exit boom",
                                           "comp.enter gone"}))
      << "an event at the very end fires before the state is left";
}

TEST_F(Tracks, AnEventMayPlayAnotherState) {
  auto ctl = AnimatorControllerBuilder()
                 .state("a", 1.0f)
                 .event(0.1f, "switch", [](Animator& an) { an.play("b"); })
                 .event(0.2f, "late")
                 .state("b", 1.0f)
                 .build();
  std::vector<std::string> log;
  root.addComponent<Journal>(&log);
  Animator& a = root.addComponent<Animator>(ctl);
  // One frame enters state a and stops well before its first event at 0.1 s.
  eng.step(kFrame);
  a.advance(0.5f);  // passes both events in one step
  EXPECT_EQ(a.currentStateName(), "b");
  // The journal hears of the event before the callback switches states, so "switch" is logged
  // ahead of leaving a.
  EXPECT_EQ(log, (std::vector<std::string>{"comp.enter a", "comp.event switch", "comp.exit a", "comp.enter b"}))
      << "events of a that come after the switch do not fire";
}

// Reduced flashes: a track marked as a flash or a shake goes a quarter of the way from its last key
// (where it rests) to its keyed value; unmarked tracks play as keyed; off, both play in full.
TEST_F(Tracks, ReducedFlashesToneDownOnlyTheMarkedTracks) {
  auto setColor = [](Object& o, const Color& c) { o.getComponent<Picture>()->color = c; };
  // flash() marks the track added just before it, which leaves the scale track at the end
  // unmarked.
  auto ctl = AnimatorControllerBuilder()
                 .state("flinch", 0.4f)
                 .localPosition("", {{0.0f, {0.2f, 0, 0}}, {0.4f, {0, 0, 0}}}).flash()
                 .color("face", {{0.0f, Color{1, 0.2f, 0.2f, 1}}, {0.4f, Color::white()}}, setColor).flash()
                 .localScale("", {{0.0f, {2, 2, 1}}, {0.4f, {1, 1, 1}}})
                 .build();
  Animator& a = root.addComponent<Animator>(ctl);
  eng.step(kFrame);
  // Reduced values are rest + (keyed - rest) / 4. For x that is 0 + 0.2 / 4 = 0.05, and for green
  // 1 + (0.2 - 1) / 4 = 0.8. The last case turns the option off again to show that the keys
  // themselves were not altered.
  struct Case {
    bool reduced;
    float x, green, scale;
  } cases[] = {{false, 0.2f, 0.2f, 2.0f}, {true, 0.05f, 0.8f, 2.0f}, {false, 0.2f, 0.2f, 2.0f}};
  for (const Case& c : cases) {
    // The setting is changed while the Animator exists and shows at the next sampling, with no
    // need to rebuild the controller.
    eng.service<FlashSettings>().setReduced(c.reduced);
    a.play("flinch", 0.0f);
    a.advance(0.0f);
    EXPECT_NEAR(root.transform().localPosition.x, c.x, 1e-5) << "reduced " << c.reduced;
    EXPECT_NEAR(picture.color.g, c.green, 1e-5) << "reduced " << c.reduced;
    EXPECT_NEAR(root.transform().localScale.x, c.scale, 1e-5) << "an unmarked track plays in full";
  }
}

// Right after state() there is no track to mark, so flash() itself throws, before build() is ever
// called.
TEST(TrackBuilder, AFlashMarkNeedsATrackBeforeIt) {
  EXPECT_THROW(AnimatorControllerBuilder().state("s", 1.0f).flash(), std::logic_error);
}

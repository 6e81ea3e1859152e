/*
 * Runs a complete engine and checks what the Automation service writes down about it: the names of
 * the clips played, and the JSON that dump() builds from the clock, the preferences, the scene
 * objects, the opened URLs and any added section. Recording starts when the service is first
 * fetched, so a test has to fetch it before the activity it wants to see. Every test builds its
 * own engine, so no log carries over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
void play(Engine& eng, const std::string& name) {
  // Only the name matters here, since the sound log stores names and no sample data.
  AudioClip clip(name, {}, 0.1f);
  eng.service<AudioSystem>().play(clip, 1.0f, false);
}
}  // namespace

TEST(Automation, RecordsTheClipsPlayedSinceItStartedInOrder) {
  EngineWithModules eng;
  play(eng, "before");  // a game without the automation keeps no record at all
  auto& automation = eng.service<Automation>();
  play(eng, "mob_boom");
  eng.service<AudioSystem>().setPaused(true);
  play(eng, "ruvi_shot");  // asked for, but silent: the sound option is off
  // Read while the sound is still paused, because the dump reports the state at the moment of the
  // call.
  EXPECT_EQ(automation.dump()["sound_paused"], true);
  eng.service<AudioSystem>().setPaused(false);
  play(eng, "ruvi_roar");
  EXPECT_EQ(automation.soundLog(), (std::vector<std::string>{"mob_boom", "ruvi_roar"}));
  EXPECT_EQ(automation.dump()["sound"], nlohmann::json::array({"mob_boom", "ruvi_roar"}));
  EXPECT_EQ(automation.dump()["sound_paused"], false);
  // The key is absent, not zero, while nothing has been dropped, so a reader of the dump has to
  // test for it.
  EXPECT_FALSE(automation.dump().contains("sound_dropped"));
}

TEST(Automation, TheSoundRecordKeepsOnlyTheMostRecentClips) {
  EngineWithModules eng;
  auto& automation = eng.service<Automation>();
  const std::size_t extra = 10;
  // Ten clips more than the record holds: clip0 to clip9 are pushed out and clip10 becomes the
  // oldest one kept.
  for (std::size_t i = 0; i < Automation::kMaxRecordedSounds + extra; ++i) play(eng, "clip" + std::to_string(i));
  auto log = automation.soundLog();
  ASSERT_EQ(log.size(), Automation::kMaxRecordedSounds);
  EXPECT_EQ(log.front(), "clip" + std::to_string(extra));
  // Numbering starts at 0, so the last clip played is the total minus one.
  EXPECT_EQ(log.back(), "clip" + std::to_string(Automation::kMaxRecordedSounds + extra - 1));
  EXPECT_EQ(automation.soundsDropped(), extra);
  EXPECT_EQ(automation.dump()["sound_dropped"], extra);
}

TEST(Automation, TheDumpHoldsTimePrefsObjectsSoundUrlsAndTheAddedSections) {
  EngineWithModules eng;
  auto& automation = eng.service<Automation>();
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& hud = scene.createObject("HUD");
  hud.createChild("coinLabel").transform().localScale.x = -1.0f;
  hud.createChild("hidden").setActive(false);
  eng.settings().setInt("silver", 1600);
  eng.settings().setString("note", "ok");
  eng.app().openUrl("https://example.invalid/store");
  automation.addDumpSection("session", [] { return nlohmann::json{{"stage", 1}}; });
  automation.addDumpSection("session", [] { return nlohmann::json{{"stage", 2}}; });  // replaces
  eng.step(1.0 / 60);

  nlohmann::json d = automation.dump();
  EXPECT_EQ(d["time"]["frames"], 1);
  EXPECT_EQ(d["prefs"], (nlohmann::json{{"silver", 1600}, {"note", "ok"}}));
  ASSERT_EQ(d["objects"].size(), 3u);
  // Compared whole, so an object with an ordinary scale must not carry an x_scale entry; only the
  // mirrored label below has its scale checked.
  EXPECT_EQ(d["objects"][0], (nlohmann::json{{"path", "HUD"}, {"active", true}}));
  EXPECT_EQ(d["objects"][1]["path"], "HUD/coinLabel");
  EXPECT_EQ(d["objects"][1]["x_scale"], -1.0f);
  EXPECT_EQ(d["objects"][2]["active"], false);
  EXPECT_EQ(d["urls"], nlohmann::json::array({"https://example.invalid/store"}));
  EXPECT_EQ(d["session"]["stage"], 2);
  EXPECT_EQ(d["sound"], nlohmann::json::array());
}

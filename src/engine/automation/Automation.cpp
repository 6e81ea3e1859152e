/*
 * Collects what a run has played and gathers it with the engine's state into one JSON document. A
 * play listener fills a bounded record as clips start; dump() reads that record, walks the live
 * objects, and asks the engine and the added sections for their present state at the moment of the
 * call.
 */
#include "engine/automation/Automation.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// Appends the object before its children, so the tree becomes one flat array, parents first.
// Components write into the same entry, where a later one replaces an equal key.
void dumpObject(const Object& o, nlohmann::json& out) {
  nlohmann::json entry = {{"path", o.path()}, {"active", o.activeInHierarchy()}};
  if (o.transform().localScale.x != 1.0f) entry["x_scale"] = o.transform().localScale.x;
  for (const auto& c : o.components()) c->describe(entry);
  out.push_back(std::move(entry));
  for (const auto& ch : o.children()) dumpObject(*ch, out);
}

// A float of the dump to three decimals, so that 0.26 reads 0.26 and not 0.25999999.
double rounded(float v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

Automation::Automation(Engine& engine) : engine_(engine) {
  // What the player hears: clips started while all sound is paused (the sound option off) are
  // silent and are not recorded.
  engine.service<AudioSystem>().addPlayListener([this](const AudioClip& clip, float volume) {
    // Checks the sound option alone: clips started while the app is merely in the background are
    // still recorded.
    if (!engine_.service<AudioSystem>().paused()) recordSound(clip.name(), volume);
  });
}

void Automation::recordSound(const std::string& clipName, float volume) {
  // With 4096 clips held, the next one pushes out the oldest and raises the dropped count by one.
  if (sounds_.size() >= kMaxRecordedSounds) {
    sounds_.pop_front();
    ++soundsDropped_;
  }
  sounds_.push_back({clipName, volume});
}

std::vector<std::string> Automation::soundLog() const {
  std::vector<std::string> names;
  names.reserve(sounds_.size());
  for (const Played& p : sounds_) names.push_back(p.clip);
  return names;
}

std::vector<float> Automation::soundVolumes() const {
  std::vector<float> volumes;
  volumes.reserve(sounds_.size());
  for (const Played& p : sounds_) volumes.push_back(p.volume);
  return volumes;
}

void Automation::addDumpSection(std::string name, std::function<nlohmann::json()> section) {
  for (auto& [n, fn] : sections_)
    if (n == name) {
      fn = std::move(section);
      return;
    }
  sections_.emplace_back(std::move(name), std::move(section));
}

nlohmann::json Automation::dump() const {
  Engine& eng = engine_;
  nlohmann::json d;
  const Time& t = eng.time();
  d["time"] = {{"scale", t.timeScale()}, {"game", t.time()}, {"real", t.realTime()}, {"frames", t.frameCount()}};
  nlohmann::json prefs = nlohmann::json::object();
  // Parsing without exceptions keeps a malformed raw value from ending the dump. These go in
  // first, so a readable setting with the same key wins.
  for (const auto& [key, raw] : eng.settings().unreadable()) prefs[key] = nlohmann::json::parse(raw, nullptr, false);
  for (const auto& entry : eng.settings().values())
    std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
  d["prefs"] = std::move(prefs);
  nlohmann::json objects = nlohmann::json::array();
  eng.forEachLiveRoot([&](Object& root) { dumpObject(root, objects); });
  d["objects"] = std::move(objects);
  d["sound"] = soundLog();
  // Beside each clip the volume it was given, to three decimals (0.52 at half the effects: 0.26).
  nlohmann::json volumes = nlohmann::json::array();
  for (const Played& p : sounds_) volumes.push_back({{"clip", p.clip}, {"volume", rounded(p.volume)}});
  d["sound_volumes"] = std::move(volumes);
  AudioSystem& audio = eng.service<AudioSystem>();
  d["sound_channels"] = {{"music", rounded(audio.channelVolume(AudioChannel::Music))},
                         {"effects", rounded(audio.channelVolume(AudioChannel::Effects))}};
  if (soundsDropped_ > 0) d["sound_dropped"] = soundsDropped_;
  d["sound_paused"] = audio.paused();
  d["urls"] = eng.app().openedUrls();
  // Added sections are written last, so one named like a built-in key, such as "time", replaces
  // it.
  for (const auto& [name, fn] : sections_) d[name] = fn();
  return d;
}

}  // namespace engine

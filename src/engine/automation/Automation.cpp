#include "engine/automation/Automation.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

void dumpObject(const Object& o, nlohmann::json& out) {
  nlohmann::json entry = {{"path", o.path()}, {"active", o.activeInHierarchy()}};
  if (o.transform().localScale.x != 1.0f) entry["x_scale"] = o.transform().localScale.x;
  for (const auto& c : o.components()) c->describe(entry);
  out.push_back(std::move(entry));
  for (const auto& ch : o.children()) dumpObject(*ch, out);
}

}  // namespace

Automation::Automation(Engine& engine) : engine_(engine) {
  // What the player hears: clips started while all sound is paused (the sound option off) are
  // silent and are not recorded.
  engine.service<AudioSystem>().addPlayListener([this](const AudioClip& clip) {
    if (!engine_.service<AudioSystem>().paused()) recordSound(clip.name());
  });
}

void Automation::recordSound(const std::string& clipName) {
  if (sounds_.size() >= kMaxRecordedSounds) {
    sounds_.pop_front();
    ++soundsDropped_;
  }
  sounds_.push_back(clipName);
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
  for (const auto& [key, raw] : eng.settings().unreadable()) prefs[key] = nlohmann::json::parse(raw, nullptr, false);
  for (const auto& entry : eng.settings().values())
    std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
  d["prefs"] = std::move(prefs);
  nlohmann::json objects = nlohmann::json::array();
  eng.forEachLiveRoot([&](Object& root) { dumpObject(root, objects); });
  d["objects"] = std::move(objects);
  d["sound"] = soundLog();
  if (soundsDropped_ > 0) d["sound_dropped"] = soundsDropped_;
  d["sound_paused"] = eng.service<AudioSystem>().paused();
  d["urls"] = eng.app().openedUrls();
  for (const auto& [name, fn] : sections_) d[name] = fn();
  return d;
}

}  // namespace engine

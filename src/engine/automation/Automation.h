#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Object;

// What a scripted run can see of the game: the state dump (docs/automation.md) and the clips
// played. Only a run that asks for it carries it: the first eng.service<Automation>() starts the
// sound record, so a window game keeps no list at all.
//
//   auto& automation = eng.service<engine::Automation>();   // before the first frame
//   automation.addDumpSection("session", [] { return nlohmann::json{...}; });
//   nlohmann::json state = automation.dump();
class Automation : public EngineService {
 public:
  // The sound record keeps the most recent clips only, so a long run does not grow without end;
  // the dump says how many older ones were let go.
  static constexpr std::size_t kMaxRecordedSounds = 4096;

  explicit Automation(Engine& engine);

  // Clips played since this module started, oldest first (at most kMaxRecordedSounds); clips
  // started while all sound is paused are silent and left out.
  std::vector<std::string> soundLog() const;
  // The volume each of them was given (its own times its channel's), in the same order.
  std::vector<float> soundVolumes() const;
  // Clips that were played but fell out of the record.
  std::uint64_t soundsDropped() const { return soundsDropped_; }
  void recordSound(const std::string& clipName, float volume = 1.0f);

  // Extra sections of the dump (session, events...), added by the layers above; a section of the
  // same name replaces the earlier one.
  void addDumpSection(std::string name, std::function<nlohmann::json()> section);
  // time, prefs, objects, sound, sound_volumes, urls, then the added sections.
  nlohmann::json dump() const;

 private:
  Engine& engine_;
  struct Played {
    std::string clip;
    float volume = 1.0f;
  };
  std::deque<Played> sounds_;
  std::uint64_t soundsDropped_ = 0;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
};

}  // namespace engine

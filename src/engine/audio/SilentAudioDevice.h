#pragma once
#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device without a sound card: every voice "plays" for its clip's length in real time (loops
// forever), so game code that waits for a sound to end behaves as it would with sound. The voices
// live in room made once, so a battle's shots and hits play without allocating.
class SilentAudioDevice : public AudioDevice {
 public:
  SilentAudioDevice() { voices_.reserve(64); }
  int play(const AudioClip& clip, float volume, bool loop) override;
  void stop(int voice) override {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
  }
  bool isPlaying(int voice) const override {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  }
  void setVolume(int voice, float volume) override {}
  void setPaused(bool paused) override { paused_ = paused; }
  void advance(double realSeconds) override;
  std::size_t playingCount() const { return voices_.size(); }

 private:
  struct Voice {
    int id = 0;
    double remaining = 0.0;
    bool loop = false;
  };
  std::vector<Voice> voices_;
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine

#pragma once
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device without a sound card: every voice "plays" for its clip's length in real time (loops
// forever), so game code that waits for a sound to end behaves as it would with sound.
class SilentAudioDevice : public AudioDevice {
 public:
  int play(const AudioClip& clip, float volume, bool loop) override;
  void stop(int voice) override { voices_.erase(voice); }
  bool isPlaying(int voice) const override { return voices_.count(voice) != 0; }
  void setVolume(int voice, float volume) override {}
  void setPaused(bool paused) override { paused_ = paused; }
  void advance(double realSeconds) override;
  std::size_t playingCount() const { return voices_.size(); }

 private:
  struct Voice {
    double remaining = 0.0;
    bool loop = false;
  };
  std::unordered_map<int, Voice> voices_;
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine

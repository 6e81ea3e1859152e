#pragma once
#include <SDL2/SDL_mixer.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class MixerLibrary;

// Sound through SDL_mixer: each voice on a mixer channel, clips decoded to the device's format on
// first play and kept with the clip, which then lets its encoded file go.
class MixerAudioDevice : public AudioDevice {
 public:
  // Opens the sound device; null (with a warning in the log) when there is none.
  static std::unique_ptr<MixerAudioDevice> open();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  int play(const AudioClip& clip, float volume, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  void setPaused(bool paused) override;

 private:
  explicit MixerAudioDevice(const MixerLibrary& mix);
  Mix_Chunk* chunkFor(const AudioClip& clip);
  int channelOf(int voice) const;

  const MixerLibrary& mix_;
  // The voice number on each mixer channel (0: none of ours).
  std::vector<int> channelVoice_;
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's sound output: the device in use (silent until a backend installs a real one), the
// global pause and the two channel volumes. Whoever wants to know what plays (the automation's
// sound record) listens.
class AudioSystem : public EngineModule, public FramePart {
 public:
  explicit AudioSystem(Engine& engine);
  // The audio step: the device's clock moves on by the frame's real delta.
  void frameStep() override;

  // Replaces the device; voices of the old one are gone. The global pause carries over.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }

  // Starts a clip at volume times its channel's volume and tells the listeners; a voice number,
  // or 0 when the device could not play it.
  int play(const AudioClip& clip, float volume, bool loop, AudioChannel channel = AudioChannel::Effects);
  // A playing voice's own volume changes (0..1); its channel's volume still applies.
  void setVoiceVolume(int voice, float volume);
  // Called with every clip started from now on and the volume it was given (its own volume times
  // its channel's), also while paused or without a device.
  void addPlayListener(std::function<void(const AudioClip&, float volume)> listener) {
    playListeners_.push_back(std::move(listener));
  }
  void addPlayListener(std::function<void(const AudioClip&)> listener) {
    playListeners_.push_back([l = std::move(listener)](const AudioClip& clip, float) { l(clip); });
  }

  // 0..1 (clamped), 1 by default; the voices playing on the channel follow at once.
  void setChannelVolume(AudioChannel channel, float volume);
  float channelVolume(AudioChannel channel) const { return channelVolume_[index(channel)]; }

  // Pauses all output (the sound option); sounds started while paused stay silent until resumed.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // While the app is in the background all output holds too, whatever the sound option says; it
  // comes back as the option left it.
  bool suspended() const { return suspended_; }

 private:
  static int index(AudioChannel c) { return c == AudioChannel::Music ? 1 : 0; }
  // The voices started here that may still play, so that a channel change reaches them. Ended ones
  // are let go at the audio step; the list keeps its room, so steady play allocates nothing.
  struct Voice {
    int id = 0;
    float volume = 1.0f;
    AudioChannel channel = AudioChannel::Effects;
  };

  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  bool paused_ = false;
  bool suspended_ = false;
  float channelVolume_[2] = {1.0f, 1.0f};
  std::vector<Voice> voices_;
  std::vector<std::function<void(const AudioClip&, float)>> playListeners_;
};

}  // namespace engine

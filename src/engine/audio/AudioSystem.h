#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's sound output: the device in use (silent until a backend installs a real one), the
// global pause, and the record of every clip played (the automation dump's "sound").
class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);

  // Replaces the device; voices of the old one are gone. The global pause carries over.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }

  // Starts a clip and records its name; a voice number, or 0 when the device could not play it.
  int play(const AudioClip& clip, float volume, bool loop);

  // Pauses all output (the sound option); sounds started while paused stay silent until resumed.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  bool paused_ = false;
};

}  // namespace engine

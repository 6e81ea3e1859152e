#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's sound output: the device in use (silent until a backend installs a real one) and
// the global pause. Whoever wants to know what plays (the automation's sound record) listens.
class AudioSystem : public EngineModule, public FramePart {
 public:
  explicit AudioSystem(Engine& engine);
  // The audio step: the device's clock moves on by the frame's real delta.
  void frameStep() override;

  // Replaces the device; voices of the old one are gone. The global pause carries over.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }

  // Starts a clip and tells the listeners; a voice number, or 0 when the device could not play it.
  int play(const AudioClip& clip, float volume, bool loop);
  // Called with every clip started from now on, also while paused or without a device.
  void addPlayListener(std::function<void(const AudioClip&)> listener) { playListeners_.push_back(std::move(listener)); }

  // Pauses all output (the sound option); sounds started while paused stay silent until resumed.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // While the app is in the background all output holds too, whatever the sound option says; it
  // comes back as the option left it.
  bool suspended() const { return suspended_; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  bool paused_ = false;
  bool suspended_ = false;
  std::vector<std::function<void(const AudioClip&)>> playListeners_;
};

}  // namespace engine

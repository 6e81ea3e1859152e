#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(std::make_unique<SilentAudioDevice>()) {
  engine.app().addFocusListener([this](bool focused) {
    suspended_ = !focused;
    device_->setPaused(paused_ || suspended_);
  });
}

void AudioSystem::frameStep() { device_->advance(engine_.time().realDeltaTime()); }

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
  device_->setPaused(paused_ || suspended_);
}

int AudioSystem::play(const AudioClip& clip, float volume, bool loop) {
  for (const auto& listener : playListeners_) listener(clip);
  return device_->play(clip, volume, loop);
}

void AudioSystem::setPaused(bool paused) {
  paused_ = paused;
  device_->setPaused(paused_ || suspended_);
}

}  // namespace engine

/*
 * Sits between sound sources and the device. A play multiplies the voice's own volume by its
 * channel's and remembers the own volume, so that either can change later without losing the
 * other. The sound option and the focus state are kept apart, and output is held while either asks
 * for it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/SilentAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(std::make_unique<SilentAudioDevice>()) {
  voices_.reserve(64);
  engine.app().addFocusListener([this](bool focused) {
    suspended_ = !focused;
    device_->setPaused(paused_ || suspended_);
  });
}

void AudioSystem::frameStep() {
  device_->advance(engine_.time().realDeltaTime());
  // After the advance, so voices that ran out in this frame go now.
  std::erase_if(voices_, [this](const Voice& v) { return !device_->isPlaying(v.id); });
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
  device_->setPaused(paused_ || suspended_);
  // The old numbers could name other voices on the new device.
  voices_.clear();
}

int AudioSystem::play(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  const float applied = volume * channelVolume(channel);
  // Told before the device tries, so a play that returns 0 is reported too.
  for (const auto& listener : playListeners_) listener(clip, applied);
  const int voice = device_->play(clip, applied, loop);
  if (voice) voices_.push_back({voice, volume, channel});
  return voice;
}

void AudioSystem::setVoiceVolume(int voice, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.volume = volume;
      device_->setVolume(voice, volume * channelVolume(v.channel));
      return;
    }
  // An unlisted voice has no known channel, so its volume goes unscaled.
  device_->setVolume(voice, volume);
}

void AudioSystem::setChannelVolume(AudioChannel channel, float volume) {
  channelVolume_[index(channel)] = std::clamp(volume, 0.0f, 1.0f);
  for (const Voice& v : voices_)
    if (v.channel == channel) device_->setVolume(v.id, v.volume * channelVolume(channel));
}

void AudioSystem::setPaused(bool paused) {
  paused_ = paused;
  device_->setPaused(paused_ || suspended_);
}

}  // namespace engine

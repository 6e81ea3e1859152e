/*
 * Turns a component's clip and settings into voices of the shared AudioSystem, remembering the
 * number of the last one play() started, with 0 for none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem& AudioSource::system() const { return engine().service<AudioSystem>(); }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) system().setVoiceVolume(voice_, volume_);
}

void AudioSource::play() {
  if (!clip_) return;
  AudioSystem& audio = system();
  // Without this a looping voice would play on after its number is overwritten below.
  if (voice_) audio.device().stop(voice_);
  voice_ = audio.play(*clip_, volume_, loop_, channel_);
}

void AudioSource::stop() {
  if (!voice_) return;
  system().device().stop(voice_);
  voice_ = 0;
}

// voice_ can outlast its sound, so the device decides.
bool AudioSource::isPlaying() const { return voice_ && system().device().isPlaying(voice_); }

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  system().play(*clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, channel_);
}

void AudioSource::describe(nlohmann::json& out) const {
  if (clip_) out["clip"] = clip_->name();
}

}  // namespace engine

/*
 * Stands in for playback by counting each unlooped voice's clip length down to zero.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

int SilentAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  int voice = nextVoice_++;
  voices_.push_back({voice, static_cast<double>(clip.seconds()), loop});
  return voice;
}

void SilentAudioDevice::advance(double realSeconds) {
  // Paused time is not counted, so voices resume with their remainder intact.
  if (paused_) return;
  std::erase_if(voices_, [realSeconds](Voice& v) {
    if (!v.loop) v.remaining -= realSeconds;
    return !v.loop && v.remaining <= 0.0;
  });
}

}  // namespace engine

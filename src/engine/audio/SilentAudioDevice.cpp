/*
 * Imitates playback by counting down each voice's remaining seconds; a voice counts as playing
 * while it is in the map.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

int SilentAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  int voice = nextVoice_++;
  voices_[voice] = {static_cast<double>(clip.seconds()), loop};
  return voice;
}

void SilentAudioDevice::advance(double realSeconds) {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A 1.0 s clip advanced by 0.4 s at a time is erased on the third call.
    if (!v.loop) v.remaining -= realSeconds;
    if (!v.loop && v.remaining <= 0.0) it = voices_.erase(it);
    else ++it;
  }
}

}  // namespace engine

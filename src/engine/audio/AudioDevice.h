#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

// Where sound goes: the sound card through the mixer, or nowhere (headless). Voices are numbered
// by the device; a number stays unique, so asking about a voice that has ended is harmless.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the clip; a voice number above 0, or 0 when it cannot be played.
  virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  // Pauses or resumes every voice, also the ones started while paused.
  virtual void setPaused(bool paused) = 0;
  // Real seconds have gone by (the silent device keeps time with it; a real device needs nothing).
  virtual void advance(double realSeconds) {}
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <vector>

// Float samples in -1..1, interleaved when stereo, at 44100 Hz; the WAV writer turns them
// into 16-bit PCM.
class AudioBuffer {
 public:
  static constexpr int kRate = 44100;

  AudioBuffer(double seconds, int channels);

  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / channels_; }
  double seconds() const { return static_cast<double>(frames()) / kRate; }

  float& at(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
  float at(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
  // Mixes v into the frame, on both channels of a stereo buffer by the pan (-1 left .. 1 right).
  // Frames past the end are dropped, or wrapped to the start when the buffer loops.
  void add(std::size_t frame, float v, float pan = 0.0f);
  void setLooping(bool looping) { looping_ = looping; }

  // Scales the whole clip so that its loudest sample sits at peak.
  void normalize(float peak);
  // Short fades against clicks at the ends (not for loops).
  void fadeEdges(double inSeconds, double outSeconds);

  const std::vector<float>& samples() const { return samples_; }

 private:
  int channels_;
  bool looping_ = false;
  std::vector<float> samples_;
};

/*
 * Builds and shapes a clip of float samples: sounds are mixed in frame by frame, then the whole
 * clip can be levelled and its ends faded. An empty buffer passes through each step unchanged.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

AudioBuffer::AudioBuffer(double seconds, int channels)
    : channels_(channels), samples_(static_cast<std::size_t>(std::lround(seconds * kRate)) * channels, 0.0f) {}

void AudioBuffer::add(std::size_t frame, float v, float pan) {
  std::size_t n = frames();
  if (n == 0) return;
  if (frame >= n) {
    if (!looping_) return;
    frame %= n;
  }
  if (channels_ == 1) {
    samples_[frame] += v;
  } else {
    // Equal-power pan.
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    // At pan 0 both cos and sin are 0.7071, so the factor 1.4142 brings each side back to v. Pan
    // -1 gives 1.4142 v on the left and nothing on the right.
    samples_[frame * 2] += v * std::cos(angle) * 1.4142f;
    samples_[frame * 2 + 1] += v * std::sin(angle) * 1.4142f;
  }
}

void AudioBuffer::normalize(float peak) {
  float m = 0;
  for (float s : samples_) m = std::max(m, std::fabs(s));
  // A silent clip has no peak to divide by and stays as it is.
  if (m <= 0) return;
  float k = peak / m;
  for (float& s : samples_) s *= k;
}

void AudioBuffer::fadeEdges(double inSeconds, double outSeconds) {
  std::size_t n = frames();
  std::size_t fin = std::min<std::size_t>(n, static_cast<std::size_t>(inSeconds * kRate));
  std::size_t fout = std::min<std::size_t>(n, static_cast<std::size_t>(outSeconds * kRate));
  for (std::size_t i = 0; i < fin; ++i)
    for (int c = 0; c < channels_; ++c) at(i, c) *= static_cast<float>(i) / fin;
  // Counts inward from the last frame, which is multiplied by 0.
  for (std::size_t i = 0; i < fout; ++i)
    for (int c = 0; c < channels_; ++c) at(n - 1 - i, c) *= static_cast<float>(i) / fout;
}

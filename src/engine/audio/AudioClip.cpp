/*
 * Loads a clip's encoded bytes on first demand, under a mutex, and can release them for a later
 * reread.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::~AudioClip() {
  if (deviceData_ && release_) release_(deviceData_);
}

const std::vector<std::uint8_t>& AudioClip::data() const {
  std::lock_guard lock(mutex_);
  if (!loaded_ && read_) {
    // If the reader throws, loaded_ stays false and the next call tries again.
    data_ = read_();
    loaded_ = true;
  }
  return data_;
}

bool AudioClip::hasData() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

void AudioClip::dropData() const {
  std::lock_guard lock(mutex_);
  if (!read_) return;
  // The swap frees the memory; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(data_);
  loaded_ = false;
}

}  // namespace engine

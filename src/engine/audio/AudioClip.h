#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound from the asset archive: the encoded file (WAV) kept in memory, its length, and the
// device's decoded form made on first play when a sound device is open.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<std::uint8_t> data, float seconds)
      : name_(std::move(name)), data_(std::move(data)), seconds_(seconds) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float seconds() const { return seconds_; }
  const std::vector<std::uint8_t>& data() const { return data_; }

  // Decoded by the audio device (opaque here); owned by the clip.
  void* deviceData() const { return deviceData_; }
  void setDeviceData(void* data, void (*release)(void*)) const {
    deviceData_ = data;
    release_ = release;
  }

 private:
  std::string name_;
  std::vector<std::uint8_t> data_;
  float seconds_;
  mutable void* deviceData_ = nullptr;
  mutable void (*release_)(void*) = nullptr;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

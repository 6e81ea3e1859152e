#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound from the asset archive: its length, the encoded file (WAV), and the device's decoded
// form made on first play when a sound device is open.
//
// A clip of the archive reads its file only when it is first needed (a device's first play, or
// warm()), not when it is asked for; a device that has converted the clip into its own buffer
// lets the file go (dropData), and it is read again should anyone need it later. A clip made
// from bytes in hand keeps them.
class AudioClip {
 public:
  // Reads the encoded file; throws (the archive's AssetArchiveError) when it is missing or damaged.
  using Reader = std::function<std::vector<std::uint8_t>()>;

  AudioClip(std::string name, std::vector<std::uint8_t> data, float seconds)
      : name_(std::move(name)), data_(std::move(data)), loaded_(true), seconds_(seconds) {}
  AudioClip(std::string name, float seconds, Reader read)
      : name_(std::move(name)), read_(std::move(read)), seconds_(seconds) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float seconds() const { return seconds_; }
  // The encoded file, read first when it is not in memory; throws what the reader throws. The
  // reference stays good until dropData().
  const std::vector<std::uint8_t>& data() const;
  // Reads the file now, if it is not in memory yet, so that a later first play reads nothing.
  void warm() const { data(); }
  // The encoded file is in memory now.
  bool hasData() const;
  // The device holds the sound in its own form: lets the encoded file go when it can be read
  // again (a clip of the archive); a clip made from bytes in hand keeps them.
  void dropData() const;

  // Decoded by the audio device (opaque here); owned by the clip.
  void* deviceData() const { return deviceData_; }
  void setDeviceData(void* data, void (*release)(void*)) const {
    deviceData_ = data;
    release_ = release;
  }

 private:
  std::string name_;
  Reader read_;
  mutable std::mutex mutex_;
  mutable std::vector<std::uint8_t> data_;
  mutable bool loaded_ = false;
  float seconds_;
  mutable void* deviceData_ = nullptr;
  mutable void (*release_)(void*) = nullptr;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

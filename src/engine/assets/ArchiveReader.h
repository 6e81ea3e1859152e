#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ZipFile.h"

namespace engine {

// Reads and checks single entries of an open asset archive, from any thread. Sprites hold one, so
// that they can still decode their pixels however long they outlive the archive's other parts.
class ArchiveReader {
 public:
  ArchiveReader(const std::filesystem::path& path, int largestPictureSide)
      : zip_(path), largestPictureSide_(largestPictureSide) {}

  const ZipFile& zip() const { return zip_; }
  const std::string& path() const { return zip_.path(); }

  // The picture in entry file, checked (CRC, PNG header, expected size when above 0, the largest
  // side) and decoded to the pictures' pixel format. Throws AssetArchiveError.
  SDL_Surface* decodePicture(const std::string& file, int expectedWidth, int expectedHeight) const;
  // The whole entry, checked against its CRC. Throws AssetArchiveError.
  std::vector<std::uint8_t> read(const std::string& file) const { return zip_.read(file); }
  std::size_t decodes() const { return decodes_.load(); }

 private:
  ZipFile zip_;
  int largestPictureSide_;
  mutable std::atomic<std::size_t> decodes_{0};
};

}  // namespace engine

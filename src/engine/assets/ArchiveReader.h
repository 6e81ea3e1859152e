#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ZipFile.h"

namespace engine {

// For an archive still arriving when it opens (a page downloads its bulk while the game runs):
// called before any entry is read, on the thread that reads it, it returns once that entry's bytes
// are in place and throws AssetArchiveError when they will not be. Empty: the whole file is there.
using EntryArrival = std::function<void(const std::string& entry)>;

// Reads and checks single entries of an open asset archive, from any thread. Sprites hold one, so
// that they can still decode their pixels however long they outlive the archive's other parts.
// The zip is opened on its directory alone: checking every entry's local header at the opening
// (853 in the game's archive) would cost milliseconds before the first frame, and each entry is
// checked when it is read anyway (its header, its size, its CRC).
class ArchiveReader {
 public:
  ArchiveReader(const std::filesystem::path& path, int largestPictureSide, EntryArrival arrival = {})
      : zip_(path, false), largestPictureSide_(largestPictureSide), arrival_(std::move(arrival)) {}

  const ZipFile& zip() const { return zip_; }
  const std::string& path() const { return zip_.path(); }

  // The picture in entry file, checked (CRC, PNG header, expected size when above 0, the largest
  // side) and decoded to the pictures' pixel format. Throws AssetArchiveError.
  SDL_Surface* decodePicture(const std::string& file, int expectedWidth, int expectedHeight) const;
  // The whole entry, checked against its CRC (waiting for it first when the archive is still
  // arriving). Throws AssetArchiveError.
  std::vector<std::uint8_t> read(const std::string& file) const {
    if (arrival_) arrival_(file);
    return zip_.read(file);
  }
  std::size_t decodes() const { return decodes_.load(); }

 private:
  ZipFile zip_;
  int largestPictureSide_;
  EntryArrival arrival_;
  mutable std::atomic<std::size_t> decodes_{0};
};

}  // namespace engine

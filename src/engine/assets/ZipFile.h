#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct zip;

namespace engine {

// A zip archive opened for reading, from any thread (one read at a time). Every failure is an
// AssetArchiveError naming the archive and, where it applies, the entry.
class ZipFile {
 public:
  // With wholeFile, every entry's local header is checked against the directory at opening. An
  // archive still arriving (a page downloads its bulk while the game runs: only its first entries
  // and its directory are in place) is opened without: each entry is checked when it is read.
  explicit ZipFile(const std::filesystem::path& path, bool wholeFile = true);
  ~ZipFile();
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  bool contains(const std::string& entry) const;
  // The unpacked size of every entry together, as the zip's directory records them.
  std::uint64_t totalUnpackedSize() const;
  // The whole entry, checked against its stored CRC so that a damaged entry never passes as data.
  std::vector<std::uint8_t> read(const std::string& entry) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  zip* archive_ = nullptr;
  // libzip's handles are not to be used from two threads at once.
  mutable std::mutex mutex_;
};

}  // namespace engine

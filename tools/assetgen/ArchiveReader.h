#pragma once

#include <zip.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Read access to a zip archive: entry names and whole entries as bytes.
class ArchiveReader {
 public:
  // Throws std::runtime_error when the file is missing or not a zip archive.
  explicit ArchiveReader(const std::string& path);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  std::vector<std::string> names() const;
  // The entry's bytes, or nothing when the archive has no such entry or it cannot be read.
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) const;

 private:
  zip_t* za_ = nullptr;
};

/*
 * Reads whole entries from a zip through one libzip handle, opened by the constructor and released
 * by the destructor.
 */
#include "ArchiveReader.h"

#include <stdexcept>

ArchiveReader::ArchiveReader(const std::string& path) {
  int err = 0;
  za_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!za_) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    // The text belongs to ze, so it is copied into msg before zip_error_fini frees it.
    std::string msg = "cannot open archive " + path + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw std::runtime_error(msg);
  }
}

ArchiveReader::~ArchiveReader() {
  // Discarding closes the handle without writing to the archive.
  if (za_) zip_discard(za_);
}

std::vector<std::string> ArchiveReader::names() const {
  std::vector<std::string> out;
  zip_int64_t n = zip_get_num_entries(za_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(za_, static_cast<zip_uint64_t>(i), 0);
    if (name) out.emplace_back(name);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> ArchiveReader::read(const std::string& name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known because the buffer is sized from it and the read is compared with it.
  if (zip_stat(za_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  zip_file_t* f = zip_fopen(za_, name.c_str(), 0);
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes(st.size);
  // An empty entry skips the read and yields an empty vector, which differs from nullopt.
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), bytes.size());
  zip_fclose(f);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) return std::nullopt;
  return bytes;
}

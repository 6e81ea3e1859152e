/*
 * Opens a zip archive read-only through libzip and unpacks its entries into memory, reporting
 * failures to open or read as AssetArchiveError. The constructor opens one handle that the
 * destructor releases, and the methods between them hold the mutex while they use it, so threads
 * can share the object but their reads run one after another.
 */
#include "engine/assets/ZipFile.h"

#include <zip.h>

#include <system_error>

#include "engine/assets/AssetArchiveError.h"

namespace engine {
namespace {
// The text is copied before zip_error_fini, which may free the message.
std::string describeZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}
}  // namespace

ZipFile::ZipFile(const std::filesystem::path& path, bool wholeFile) : path_(path.string()) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw AssetArchiveError(path_, "", "the file does not exist");
  if (std::filesystem::is_directory(path, ec)) throw AssetArchiveError(path_, "", "this is a folder, not an archive file");
  int code = 0;
  // With wholeFile, libzip also runs its stricter consistency checks and refuses an archive that
  // fails them.
  archive_ = zip_open(path_.c_str(), ZIP_RDONLY | (wholeFile ? ZIP_CHECKCONS : 0), &code);
  if (!archive_) throw AssetArchiveError(path_, "", "not a readable zip archive (" + describeZipError(code) + ")");
}

ZipFile::~ZipFile() {
  // Discarding closes the handle without writing anything back.
  if (archive_) zip_discard(archive_);
}

bool ZipFile::contains(const std::string& entry) const {
  std::lock_guard lock(mutex_);
  return zip_name_locate(archive_, entry.c_str(), 0) >= 0;
}

std::uint64_t ZipFile::totalUnpackedSize() const {
  std::lock_guard lock(mutex_);
  // Entries without a recorded size are left out, and the sum stops at UINT64_MAX instead of
  // wrapping round.
  std::uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
      total = st.size > UINT64_MAX - total ? UINT64_MAX : total + st.size;
  }
  return total;
}

std::vector<std::uint8_t> ZipFile::read(const std::string& entry) const {
  std::lock_guard lock(mutex_);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive_, entry.c_str(), 0, &st) != 0) throw AssetArchiveError(path_, entry, "the entry is missing");
  if (!(st.valid & ZIP_STAT_SIZE)) throw AssetArchiveError(path_, entry, "the entry has no recorded size");
  // A zip entry claims its own size; refuse absurd claims instead of allocating them.
  constexpr zip_uint64_t kLargestEntry = 256ull * 1024 * 1024;
  if (st.size > kLargestEntry) throw AssetArchiveError(path_, entry, "the entry claims an impossible size");

  zip_file_t* file = zip_fopen(archive_, entry.c_str(), 0);
  if (!file) throw AssetArchiveError(path_, entry, std::string("the entry cannot be opened (") + zip_strerror(archive_) + ")");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
  // An empty entry skips this read but still gets the one below.
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  // One more read reaches the end, where libzip compares the CRC.
  std::uint8_t extra = 0;
  // For 10 recorded bytes, got 10 and tail 0 pass; tail 1 means the entry is longer, got 7 that it
  // is shorter.
  zip_int64_t tail = got == static_cast<zip_int64_t>(bytes.size()) ? zip_fread(file, &extra, 1) : 0;
  std::string problem;
  // The message is taken while file is still open, because it belongs to that handle.
  if (got < 0 || tail < 0) problem = std::string("the entry is damaged (") + zip_file_strerror(file) + ")";
  else if (got != static_cast<zip_int64_t>(bytes.size()) || tail != 0) problem = "the entry is shorter or longer than recorded";
  // Closed before the throw, as no destructor would release this raw handle.
  zip_fclose(file);
  if (!problem.empty()) throw AssetArchiveError(path_, entry, problem);
  return bytes;
}

}  // namespace engine

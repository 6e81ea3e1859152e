/*
 * Reorders a plain zip archive in memory by copying its entries whole and correcting the offsets
 * that point at them. The path runs backwards through the format: from the end record to the
 * directory, and from there to each entry's local header. What the copy could not carry over, such
 * as ZIP64 fields, is refused with an exception before any output is built. The names that decide
 * the new front are gathered from the manifest, and the resulting offsets are then described as
 * JSON for whoever joins the pieces again.
 */
#include "ArchiveParts.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <unordered_map>

namespace webarchive {
namespace {

// Written as read32 returns them: the file's bytes 50 4b 03 04 give 0x04034b50.
constexpr std::uint32_t kLocalSignature = 0x04034b50, kDirectorySignature = 0x02014b50, kEndSignature = 0x06054b50;
// The fixed part of each record only. Names, extra fields and comments follow it, and their
// lengths have to be added.
constexpr std::size_t kLocalSize = 30, kDirectorySize = 46, kEndSize = 22;

// Zip numbers are little-endian. Offsets are 64 bits wide, so adding to one taken from a 32-bit
// field can't wrap past the bounds check.
std::uint32_t read16(const Bytes& b, std::uint64_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("the archive ends inside a record");
  return b[at] | (b[at + 1] << 8);
}
std::uint32_t read32(const Bytes& b, std::uint64_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("the archive ends inside a record");
  return read16(b, at) | (read16(b, at + 2) << 16);
}
// Does not check at against the size: callers pass only fields that were already read at the same
// place in the source archive.
void write32(Bytes& b, std::uint64_t at, std::uint64_t value) {
  if (value > 0xffffffffu) throw std::runtime_error("the archive is too large for a plain zip");
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Offsets here refer to the source archive, not to the new layout.
struct Record {
  std::string name;
  std::uint64_t local = 0, localSize = 0;  // the local header and the data after it
  std::uint64_t entry = 0;                 // its record in the directory
};

}  // namespace

Layout moveToFront(const Bytes& zip, const std::vector<std::string>& first) {
  // The end record: the last signature that fits, with its comment reaching the file's end.
  if (zip.size() < kEndSize) throw std::runtime_error("too short to be a zip archive");
  // Starts one past the last possible place because the loop steps down before it looks. Requiring
  // the comment length to reach the file's end rejects most chance signatures inside a comment.
  // The loop also stops at 0 without a match, hence the second signature test.
  std::uint64_t end = zip.size() - kEndSize + 1;
  do {
    --end;
  } while (end > 0 && !(read32(zip, end) == kEndSignature && end + kEndSize + read16(zip, end + 20) == zip.size()));
  if (read32(zip, end) != kEndSignature) throw std::runtime_error("no zip end record");
  if (read16(zip, end + 4) != 0 || read16(zip, end + 6) != 0 || read16(zip, end + 8) != read16(zip, end + 10))
    throw std::runtime_error("an archive on several disks");
  const std::uint32_t count = read16(zip, end + 10);
  const std::uint64_t directory = read32(zip, end + 16), directorySize = read32(zip, end + 12);
  // 0xffff and 0xffffffff are the marks that send a reader to ZIP64 records. The directory must
  // touch the end record because both are copied below as one block.
  if (count == 0xffff || directory == 0xffffffffu || directory + directorySize != end)
    throw std::runtime_error("a ZIP64 archive or a directory that is not right before its end record");

  std::vector<Record> records;
  std::unordered_map<std::string, std::size_t> byName;
  for (std::uint64_t at = directory; records.size() < count;) {
    if (read32(zip, at) != kDirectorySignature) throw std::runtime_error("a damaged directory record");
    Record r;
    r.entry = at;
    const std::uint32_t flags = read16(zip, at + 8), packed = read32(zip, at + 20);
    const std::uint32_t nameSize = read16(zip, at + 28), extra = read16(zip, at + 30), comment = read16(zip, at + 32);
    r.local = read32(zip, at + 42);
    if (at + kDirectorySize + nameSize > zip.size()) throw std::runtime_error("a damaged directory record");
    r.name.assign(zip.begin() + static_cast<std::ptrdiff_t>(at + kDirectorySize),
                  zip.begin() + static_cast<std::ptrdiff_t>(at + kDirectorySize + nameSize));
    // With this flag the sizes follow the data in a descriptor that localSize does not count, so
    // the copy would lose it.
    if (flags & 0x8) throw std::runtime_error(r.name + ": written with a trailing data descriptor");
    if (packed == 0xffffffffu || r.local == 0xffffffffu) throw std::runtime_error(r.name + ": a ZIP64 entry");
    if (read32(zip, r.local) != kLocalSignature) throw std::runtime_error(r.name + ": no local header where the directory says");
    // Name and extra lengths come from the local header, whose extra field may differ from the
    // directory's; the packed size comes from the directory. A 13-byte name, no extra field and
    // 100 packed bytes make 30 + 13 + 100 = 143.
    r.localSize = kLocalSize + read16(zip, r.local + 26) + read16(zip, r.local + 28) + std::uint64_t(packed);
    if (r.local + r.localSize > directory) throw std::runtime_error(r.name + ": its data runs into the directory");
    if (!byName.emplace(r.name, records.size()).second) throw std::runtime_error(r.name + ": named twice");
    records.push_back(std::move(r));
    at += kDirectorySize + nameSize + extra + comment;
  }

  std::vector<std::size_t> order;
  std::set<std::size_t> placed;
  for (const auto& name : first) {
    auto it = byName.find(name);
    if (it == byName.end()) throw std::runtime_error(name + ": not in the archive");
    // A name listed twice, such as one file serving two font roles, keeps its first place and is
    // copied once.
    if (placed.insert(it->second).second) order.push_back(it->second);
  }
  const std::size_t firstCount = order.size();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!placed.count(i)) order.push_back(i);

  Layout out;
  out.zip.reserve(zip.size());
  std::vector<std::uint64_t> moved(records.size());
  for (std::size_t n = 0; n < order.size(); ++n) {
    const Record& r = records[order[n]];
    // Indexed by the record's place in the directory, not by its new position: with order 2, 0, 1
    // the first offset goes to moved[2].
    moved[order[n]] = out.zip.size();
    out.zip.insert(out.zip.end(), zip.begin() + static_cast<std::ptrdiff_t>(r.local),
                   zip.begin() + static_cast<std::ptrdiff_t>(r.local + r.localSize));
    // With no names given, this never holds and firstEnd stays 0.
    if (n + 1 == firstCount) out.firstEnd = out.zip.size();
  }
  // The directory and the end record as they were, pointing at the new places.
  out.directory = out.zip.size();
  out.zip.insert(out.zip.end(), zip.begin() + static_cast<std::ptrdiff_t>(directory), zip.end());
  // Directory records keep their order, so each keeps its distance from the directory's start; 42
  // is the field r.local was read from. A record 60 bytes into a directory now at 990 is patched
  // at 990 + 60 + 42 = 1092.
  for (std::size_t i = 0; i < records.size(); ++i) write32(out.zip, out.directory + (records[i].entry - directory) + 42, moved[i]);
  write32(out.zip, out.directory + (end - directory) + 16, out.directory);
  return out;
}

// The result may hold duplicates, which moveToFront drops. A file the manifest names but the
// archive lacks makes moveToFront throw.
std::vector<std::string> firstEntries(const nlohmann::json& manifest, const std::vector<std::string>& pictures) {
  std::vector<std::string> out{"manifest.json"};
  if (auto fonts = manifest.find("fonts"); fonts != manifest.end() && fonts->is_object())
    for (const auto& [role, file] : fonts->items())
      if (file.is_string()) out.push_back(file.get<std::string>());
  const auto sprites = manifest.find("sprites");
  for (const auto& name : pictures) {
    if (sprites == manifest.end() || !sprites->contains(name)) continue;
    const auto& sprite = (*sprites)[name];
    if (auto file = sprite.find("file"); file != sprite.end() && file->is_string()) out.push_back(file->get<std::string>());
    if (auto half = sprite.find("half"); half != sprite.end() && half->is_object() && half->contains("file"))
      out.push_back((*half)["file"].get<std::string>());
  }
  return out;
}

// The .first file is longer than "bytes", since the directory follows the entries in it. With size
// 1000, bytes 300 and directory 900, it holds 300 + 100 bytes and .rest the 600 that belong
// between them.
nlohmann::json description(const std::string& name, const Layout& layout, const std::vector<std::string>& entries) {
  return {{"size", layout.zip.size()},
          {"first", {{"file", name + ".first"}, {"bytes", layout.firstEnd}, {"directory", layout.directory}}},
          {"rest", {{"file", name + ".rest"}}},
          {"entries", entries}};
}

}  // namespace webarchive

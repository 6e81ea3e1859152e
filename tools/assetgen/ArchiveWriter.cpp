/*
 * Turns the contents of an AssetSink into a zip archive with libzip. write() first builds the
 * manifest text, then registers the manifest, sprites, clips and other files as entries, and
 * zip_close finally produces the file. manifest() and write() each spell out the entry paths, so a
 * change to a path in one must be made in the other. The font and licence the manifest names are
 * not added specially: they have to be among the sink's files under those same names.
 */
#include "ArchiveWriter.h"

#include <zip.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace {
// 2024-01-01 00:00 UTC: any fixed moment will do.
constexpr time_t kEntryTime = 1704067200;

// Registers one entry without copying its data: the final 0 for zip_source_buffer leaves the
// buffer with the caller, who must keep it unchanged until the archive is closed or discarded.
void addEntry(zip_t* za, const std::string& name, const std::vector<std::uint8_t>& bytes, bool compress) {
  zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
  if (!src) throw std::runtime_error(std::string("zip source for ") + name + ": " + zip_strerror(za));
  zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  if (idx < 0) {
    // The archive takes over the source only when zip_file_add succeeds; after a failure it is
    // still ours to free.
    zip_source_free(src);
    throw std::runtime_error("zip add " + name + ": " + zip_strerror(za));
  }
  zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                           compress ? 9 : 0);
  zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), kEntryTime, 0);
}
}  // namespace

// ordered_json keeps the order of insertion and the sink's maps are sorted by name, so the text
// does not depend on which thread finished first.
std::string ArchiveWriter::manifest(const AssetSink& sink) {
  nlohmann::ordered_json m;
  m["version"] = 1;
  nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
  for (const auto& [name, s] : sink.sprites()) {
    nlohmann::ordered_json e;
    e["file"] = "sprites/" + name + ".png";
    e["w"] = s.width;
    e["h"] = s.height;
    e["ppu"] = 100;
    e["pivot"] = {s.layout.pivotX, s.layout.pivotY};
    // The order left, bottom, right, top is the one ArchiveChecker reads back by index.
    e["border"] = {s.layout.left, s.layout.bottom, s.layout.right, s.layout.top};
    if (!s.halfPng.empty()) e["half"] = {{"file", "sprites/half/" + name + ".png"}, {"w", s.halfWidth}, {"h", s.halfHeight}};
    sprites[name] = e;
  }
  m["sprites"] = sprites;
  nlohmann::ordered_json audio = nlohmann::ordered_json::object();
  for (const auto& [name, c] : sink.clips()) {
    nlohmann::ordered_json e;
    e["file"] = "audio/" + name + ".wav";
    // Three decimals are plenty and keep the manifest readable.
    e["seconds"] = static_cast<double>(static_cast<long long>(c.seconds * 1000.0 + 0.5)) / 1000.0;
    audio[name] = e;
  }
  m["audio"] = audio;
  m["fonts"] = {{"ui", kFontEntry}};
  m["licenses"] = {kLicenseEntry};
  return m.dump(1);
}

void ArchiveWriter::write(const std::string& path, const AssetSink& sink) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    // Without an archive handle there is no zip_strerror, so the message is made from the bare
    // error code.
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string msg = "cannot create " + path + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw std::runtime_error(msg);
  }
  // libzip reads the buffers only in zip_close, so they must outlive the loop.
  std::string manifestText = manifest(sink);
  std::vector<std::uint8_t> manifestBytes(manifestText.begin(), manifestText.end());
  try {
    addEntry(za, "manifest.json", manifestBytes, true);
    for (const auto& [name, s] : sink.sprites()) {
      addEntry(za, "sprites/" + name + ".png", s.png, false);
      if (!s.halfPng.empty()) addEntry(za, "sprites/half/" + name + ".png", s.halfPng, false);
    }
    for (const auto& [name, c] : sink.clips()) addEntry(za, "audio/" + name + ".wav", c.wav, true);
    for (const auto& [p, f] : sink.files()) addEntry(za, p, f.first, f.second);
  } catch (...) {
    // Drops the handle and the entries registered so far without writing them to the path.
    zip_discard(za);
    throw;
  }
  // A failed zip_close leaves the handle open, so it has to be discarded, and the message is
  // copied out first because it belongs to the handle.
  if (zip_close(za) != 0) {
    std::string msg = "cannot write " + path + ": " + zip_strerror(za);
    zip_discard(za);
    throw std::runtime_error(msg);
  }
}

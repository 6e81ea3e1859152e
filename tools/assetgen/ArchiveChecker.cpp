/*
 * Reads a finished asset archive back and compares the bytes of its entries with what
 * manifest.json says about them. An archive that does not open, or a manifest that is absent or
 * does not parse, ends the check at once with all expected names reported missing. Past that point
 * findings are collected in one CheckReport and the work goes on, so a single run can report many
 * of them. checkPng and checkWav inspect the bytes and answer with an empty string or a message,
 * which check() prefixes with the asset's name.
 */
#include "ArchiveChecker.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "ArchiveReader.h"
#include "ArchiveWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Big-endian, as PNG stores its numbers: 00 00 02 00 gives 512. The caller must make sure that at
// + 3 lies inside the buffer.
std::uint32_t be32(const Bytes& b, std::size_t at) {
  // Each byte is widened to 32 unsigned bits first; a plain byte would be promoted to int, where a
  // value of 0x80 or more shifted by 24 reaches the sign bit.
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
         std::uint32_t(b[at + 3]);
}
// Little-endian, as RIFF stores its numbers: 44 AC 00 00 gives 44100. The same bounds rule holds
// as for be32.
std::uint32_t le32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }

// Read position for the cairo callback below. The bytes are borrowed, so the vector must outlive
// the decoding.
struct PngStream {
  const Bytes* bytes;
  std::size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* s = static_cast<PngStream*>(closure);
  // Cairo wants exactly length bytes per call, so a truncated file is answered with an error
  // instead of a short read.
  if (s->pos + length > s->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, s->bytes->data() + s->pos, length);
  s->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// Empty when fine, else what is wrong.
std::string checkPng(const Bytes& b, int w, int h) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 bytes are the 8-byte signature plus a whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC),
  // so the fixed offsets up to 25 read below are in range.
  if (b.size() < 33 || std::memcmp(b.data(), sig, 8) != 0) return "not a PNG file";
  if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return "PNG without IHDR";
  int hw = static_cast<int>(be32(b, 16)), hh = static_cast<int>(be32(b, 20));
  if (hw != w || hh != h) {
    return "PNG is " + std::to_string(hw) + "x" + std::to_string(hh) + ", manifest says " + std::to_string(w) +
           "x" + std::to_string(h);
  }
  // Byte 24 is the bit depth and byte 25 the colour type, where 6 means RGBA. The header is tested
  // because the decoded cairo surface no longer tells how the file stored its pixels.
  if (b[24] != 8 || b[25] != 6) return "PNG is not 8-bit RGBA";
  PngStream stream{&b};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &stream);
  std::string err;
  // Cairo hands back an error surface rather than null, so failure shows in the status, and the
  // surface is destroyed on either path.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    err = std::string("PNG does not decode: ") + cairo_status_to_string(cairo_surface_status(s));
  } else if (cairo_image_surface_get_width(s) != w || cairo_image_surface_get_height(s) != h) {
    err = "decoded PNG has another size";
  }
  cairo_surface_destroy(s);
  return err;
}

std::string checkWav(const Bytes& b, double seconds) {
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return "not a RIFF/WAVE file";
  std::size_t at = 12;
  int channels = 0;
  bool fmt = false;
  // Walks the chunks, each an 4-byte id, a 4-byte size and the data, until the data chunk settles
  // the result. Unknown chunks are skipped.
  while (at + 8 <= b.size()) {
    std::uint32_t size = le32(b, at + 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      // The fields read below end at at + 23, the last of the 16 bytes required here.
      if (size < 16 || at + 8 + 16 > b.size()) return "short fmt chunk";
      if (le16(b, at + 8) != 1) return "WAV is not PCM";
      channels = le16(b, at + 10);
      if (channels != 1 && channels != 2) return "WAV has " + std::to_string(channels) + " channels";
      if (le32(b, at + 12) != 44100) return "WAV is not 44100 Hz";
      if (le16(b, at + 22) != 16) return "WAV is not 16-bit";
      fmt = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // The length below is divided by the channel count, which is 0 until a fmt chunk has been
      // read.
      if (!fmt) return "WAV data before fmt";
      if (at + 8 + size > b.size()) return "WAV data chunk runs past the end";
      // Two bytes per sample and channel: 176400 bytes of stereo are 44100 frames, or 1 second.
      // The tolerance of 0.01 s easily covers the manifest's rounding to milliseconds.
      double s = static_cast<double>(size) / (channels * 2) / 44100.0;
      if (std::fabs(s - seconds) > 0.01) {
        return "WAV lasts " + std::to_string(s) + " s, manifest says " + std::to_string(seconds);
      }
      return "";
    }
    // Chunks are padded to an even length and the size field leaves the padding out: a size of 5
    // moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return "WAV without data chunk";
}

}  // namespace

CheckReport ArchiveChecker::check(const std::string& archivePath, const std::vector<std::string>& expected) {
  CheckReport r;
  std::unique_ptr<ArchiveReader> zip;
  try {
    zip = std::make_unique<ArchiveReader>(archivePath);
  } catch (const std::exception& e) {
    r.problems.push_back(e.what());
    r.missing = expected;
    return r;
  }
  auto manifestBytes = zip->read("manifest.json");
  if (!manifestBytes) {
    r.problems.push_back("manifest.json is missing");
    r.missing = expected;
    return r;
  }
  nlohmann::json m;
  try {
    m = nlohmann::json::parse(manifestBytes->begin(), manifestBytes->end());
  } catch (const std::exception& e) {
    r.problems.push_back(std::string("manifest.json does not parse: ") + e.what());
    r.missing = expected;
    return r;
  }
  if (m.value("version", 0) != 1) r.problems.push_back("manifest version is not 1");
  const nlohmann::json none = nlohmann::json::object();
  // A section that is absent or not an object counts as empty. The references bind to m or to
  // none, so both must stay alive and unchanged through the loops below.
  const auto& sprites = m.contains("sprites") && m["sprites"].is_object() ? m["sprites"] : none;
  const auto& audio = m.contains("audio") && m["audio"].is_object() ? m["audio"] : none;

  for (const auto& name : expected) {
    const nlohmann::json* e = nullptr;
    // An expected name may be a sprite or a clip, and the sprite is taken first. An entry whose
    // file cannot be read counts as missing too.
    if (sprites.contains(name)) e = &sprites[name];
    else if (audio.contains(name)) e = &audio[name];
    if (!e || !e->contains("file") || !zip->read((*e)["file"].get<std::string>())) r.missing.push_back(name);
  }

  for (const auto& [name, e] : sprites.items()) {
    // at() and get() throw on an absent key or a wrong type. Catching inside the loop keeps one
    // malformed entry from stopping the checks of the others.
    try {
      auto bytes = zip->read(e.at("file").get<std::string>());
      if (!bytes) { r.problems.push_back(name + ": file missing"); continue; }
      int w = e.at("w").get<int>(), h = e.at("h").get<int>();
      if (e.at("ppu").get<int>() != 100) r.problems.push_back(name + ": ppu is not 100");
      auto pivot = e.at("pivot");
      auto border = e.at("border");
      // Skips the rest of the entry, since the four border values are indexed below.
      if (pivot.size() != 2 || border.size() != 4) { r.problems.push_back(name + ": bad pivot or border"); continue; }
      for (double p : pivot) if (p < 0 || p > 1) r.problems.push_back(name + ": pivot outside 0..1");
      int l = border[0], b = border[1], rr = border[2], t = border[3];
      // Opposite insets may meet but not overlap: in a sprite 64 wide, 32 + 32 passes and 40 + 30
      // = 70 does not.
      if (l < 0 || b < 0 || rr < 0 || t < 0 || l + rr > w || b + t > h)
        r.problems.push_back(name + ": 9-slice border does not fit the sprite");
      // The count covers pictures that passed checkPng, even if their ppu, pivot or border was
      // reported above. Half-size copies are not counted.
      if (auto err = checkPng(*bytes, w, h); !err.empty()) r.problems.push_back(name + ": " + err);
      else ++r.spritesDecoded;
      if (auto half = e.find("half"); half != e.end()) {
        // The half-size copy: half the size, rounded up, of an unsliced picture.
        const int hw = half->at("w").get<int>(), hh = half->at("h").get<int>();
        // The same rounding as halfSize() uses: a 513 x 700 picture needs a copy of 257 x 350.
        if (hw != (w + 1) / 2 || hh != (h + 1) / 2)
          r.problems.push_back(name + ": the half-size copy is " + std::to_string(hw) + "x" + std::to_string(hh));
        if (l || b || rr || t) r.problems.push_back(name + ": a 9-slice picture has a half-size copy");
        auto halfBytes = zip->read(half->at("file").get<std::string>());
        if (!halfBytes) r.problems.push_back(name + ": the half-size copy's file is missing");
        else if (auto err = checkPng(*halfBytes, hw, hh); !err.empty()) r.problems.push_back(name + " (half size): " + err);
      }
    } catch (const std::exception& ex) {
      r.problems.push_back(name + ": malformed manifest entry (" + ex.what() + ")");
    }
  }
  for (const auto& [name, e] : audio.items()) {
    try {
      auto bytes = zip->read(e.at("file").get<std::string>());
      if (!bytes) { r.problems.push_back(name + ": file missing"); continue; }
      if (auto err = checkWav(*bytes, e.at("seconds").get<double>()); !err.empty())
        r.problems.push_back(name + ": " + err);
      else ++r.clipsDecoded;
    } catch (const std::exception& ex) {
      r.problems.push_back(name + ": malformed manifest entry (" + ex.what() + ")");
    }
  }

  // The window's icon: a 128 x 128 picture the game reads by name.
  if (auto icon = zip->read(ArchiveWriter::kIconEntry); !icon)
    r.problems.push_back(std::string("the window icon ") + ArchiveWriter::kIconEntry + " is missing");
  else if (auto err = checkPng(*icon, 128, 128); !err.empty())
    r.problems.push_back(std::string("the window icon: ") + err);

  try {
    auto font = zip->read(m.at("fonts").at("ui").get<std::string>());
    // The version tag that opens a TrueType font; nothing beyond these four bytes is examined.
    static const std::uint8_t ttf[4] = {0, 1, 0, 0};
    if (!font || font->size() < 4 || std::memcmp(font->data(), ttf, 4) != 0)
      r.problems.push_back("the ui font is missing or not a TrueType file");
    for (const auto& lic : m.at("licenses")) {
      auto text = zip->read(lic.get<std::string>());
      // An empty licence text is treated like an absent one.
      if (!text || text->empty()) r.problems.push_back("licence " + lic.get<std::string>() + " is missing");
    }
  } catch (const std::exception& ex) {
    r.problems.push_back(std::string("fonts or licenses missing from the manifest (") + ex.what() + ")");
  }
  return r;
}

#pragma once
// Builds small asset archives for the loader's tests: real PNG and WAV entries in a real zip.
#include <SDL2/SDL.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/PngTestFiles.h"

namespace assets_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes pngBytes(int w, int h, SDL_Color colour) {
  Bytes rows;
  for (int i = 0; i < w * h; ++i) rows.insert(rows.end(), {colour.r, colour.g, colour.b, colour.a});
  Bytes png = png_test::writePng({.width = w, .height = h}, rows);
  if (png.empty()) throw std::runtime_error("cannot write a test picture");
  return png;
}

inline void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void putText(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// 16-bit mono PCM at 44100 Hz: a soft square tone.
inline Bytes wavBytes(float seconds) {
  const std::uint32_t samples = static_cast<std::uint32_t>(seconds * 44100);
  Bytes b;
  putText(b, "RIFF");
  put32(b, 36 + samples * 2);
  putText(b, "WAVE");
  putText(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, 44100);
  put32(b, 44100 * 2);
  put16(b, 2);
  put16(b, 16);
  putText(b, "data");
  put32(b, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) put16(b, static_cast<std::uint16_t>((i / 50) % 2 ? 3000 : -3000));
  return b;
}

// Enough of a TrueType file for the loader's check (the tests never rasterise with it).
inline Bytes fontBytes() { return Bytes{0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }

inline Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Entries by name, written out as a zip (stored, not compressed, so tests can damage bytes in place).
struct Archive {
  std::map<std::string, Bytes> entries;

  // Two sprites, two sounds, a font; "hero" has a pivot and a border.
  static Archive standard() {
    Archive a;
    nlohmann::json m = {{"version", 1}};
    m["sprites"]["hero"] = {{"file", "sprites/hero.png"}, {"w", 8}, {"h", 12}, {"ppu", 100},
                            {"pivot", {0.5, 0.0}}, {"border", {1, 2, 3, 4}}};
    m["sprites"]["mob_001"] = {{"file", "sprites/mob_001.png"}, {"w", 4}, {"h", 4}, {"ppu", 50}};
    m["audio"]["beep"] = {{"file", "audio/beep.wav"}, {"seconds", 0.25}};
    m["audio"]["mob_boom"] = {{"file", "audio/mob_boom.wav"}, {"seconds", 0.5}};
    m["fonts"]["ui"] = "fonts/ui.ttf";
    a.entries["manifest.json"] = textBytes(m.dump());
    a.entries["sprites/hero.png"] = pngBytes(8, 12, {200, 40, 60, 255});
    a.entries["sprites/mob_001.png"] = pngBytes(4, 4, {10, 220, 30, 128});
    a.entries["audio/beep.wav"] = wavBytes(0.25f);
    a.entries["audio/mob_boom.wav"] = wavBytes(0.5f);
    a.entries["fonts/ui.ttf"] = fontBytes();
    return a;
  }

  // n pictures, so that a load has many entries (n + 1 with the manifest).
  static Archive withSprites(int n) {
    Archive a;
    nlohmann::json m = {{"version", 1}, {"sprites", nlohmann::json::object()}};
    Bytes png = pngBytes(4, 4, {1, 2, 3, 255});
    for (int i = 0; i < n; ++i) {
      std::string name = std::string("s").append(std::to_string(i));
      m["sprites"][name] = {{"file", "sprites/" + name + ".png"}, {"w", 4}, {"h", 4}};
      a.entries["sprites/" + name + ".png"] = png;
    }
    a.entries["manifest.json"] = textBytes(m.dump());
    return a;
  }

  nlohmann::json manifest() const {
    const Bytes& b = entries.at("manifest.json");
    return nlohmann::json::parse(b.begin(), b.end());
  }
  void setManifest(const nlohmann::json& m) { entries["manifest.json"] = textBytes(m.dump()); }

  void write(const std::filesystem::path& path) const {
    std::filesystem::remove(path);
    int err = 0;
    zip_t* z = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("cannot create test archive");
    for (const auto& [name, bytes] : entries) {
      zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
      zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
      zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    }
    if (zip_close(z) != 0) throw std::runtime_error("cannot write test archive");
  }
};

inline Bytes readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void writeFile(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("velorine-assets-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace assets_test

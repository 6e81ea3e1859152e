/*
 * Turns the bytes of manifest.json into an AssetManifest, or throws std::invalid_argument with a
 * message that names the part at fault. parse checks the root and the version, then walks the
 * sprites, audio and fonts sections in turn, while the small helpers each fetch and check one
 * value. The first bad value ends the parse, so a caller gets a complete manifest or none at all.
 */
#include "engine/assets/AssetManifest.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/BoundedJson.h"

namespace engine {
namespace {
using nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw std::invalid_argument(what); }

// A missing section reads as one without items, while a null or a list in its place is refused.
// The empty object is static because a reference to it is returned; a local one would dangle.
const json& section(const json& root, const char* key) {
  static const json empty = json::object();
  auto it = root.find(key);
  if (it == root.end()) return empty;
  if (!it->is_object()) fail(std::string("\"") + key + "\" must be an object");
  return *it;
}

// where begins the error message, as in: sprite "mob" has no "file". Only the text is checked
// here, not whether the archive holds such an entry.
std::string entryFile(const std::string& where, const json& item) {
  auto it = item.find("file");
  if (it == item.end() || !it->is_string() || it->get<std::string>().empty())
    fail(where + " has no \"file\"");
  return it->get<std::string>();
}

// Numbers of the manifest are range checked before any conversion: a 1e300 is refused, not
// turned into an infinity or an arbitrary int.
float number(const std::string& where, const json& item, const char* key, float fallback) {
  auto it = item.find(key);
  if (it == item.end()) return fallback;
  if (!it->is_number()) fail(where + ": \"" + key + "\" must be a number");
  const double v = it->get<double>();
  // Negating the <= refuses a NaN as well, since it fails every comparison.
  if (!(std::fabs(v) <= 1e9)) fail(where + ": \"" + key + "\" is out of range");
  return static_cast<float>(v);
}

// An absent key gives 0. A float holds whole numbers up to 65536 exactly, so the floor test is
// reliable: 12.5 is refused, 12 passes.
int pixels(const std::string& where, const json& item, const char* key) {
  const float v = number(where, item, key, 0);
  if (!(v >= 0 && v <= 65536) || v != std::floor(v))
    fail(where + ": \"" + key + "\" must be a whole number of pixels from 0 to 65536");
  return static_cast<int>(v);
}

// An empty result means that the key is absent: a list of the wrong length throws, and the callers
// ask for 2 or 4 numbers. They test empty() to keep the defaults.
std::vector<float> numbers(const std::string& where, const json& item, const char* key, std::size_t count) {
  auto it = item.find(key);
  if (it == item.end()) return {};
  if (!it->is_array() || it->size() != count) fail(where + ": \"" + key + "\" must be a list of " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& v : *it) {
    if (!v.is_number()) fail(where + ": \"" + key + "\" must be a list of " + std::to_string(count) + " numbers");
    if (!(std::fabs(v.get<double>()) <= 1e9)) fail(where + ": \"" + key + "\" is out of range");
    out.push_back(static_cast<float>(v.get<double>()));
  }
  return out;
}
}  // namespace

AssetManifest AssetManifest::parse(const std::vector<std::uint8_t>& text) {
  std::string why;
  auto parsed = parseBoundedJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), &why);
  if (!parsed) fail("not valid JSON (" + why + ")");
  const json& root = *parsed;
  if (!root.is_object()) fail("the manifest must be a JSON object");
  // A manifest without a version is accepted. The integer test must come first, because get<int>
  // on a string would throw the JSON library's own exception; 1.0 counts as a float and is
  // refused.
  if (auto v = root.find("version"); v != root.end() && (!v->is_number_integer() || v->get<int>() != 1))
    fail("unknown manifest version " + v->dump());

  AssetManifest m;
  for (const auto& [name, item] : section(root, "sprites").items()) {
    std::string where = "sprite \"" + name + "\"";
    if (!item.is_object()) fail(where + " must be an object");
    SpriteItem s;
    s.name = name;
    s.file = entryFile(where, item);
    s.width = pixels(where, item, "w");
    s.height = pixels(where, item, "h");
    s.pixelsPerUnit = number(where, item, "ppu", 100.0f);
    // The game's pictures have 100; far outside, a sprite would be drawn at millions of pixels.
    if (!(s.pixelsPerUnit >= 1 && s.pixelsPerUnit <= 10000)) fail(where + ": \"ppu\" must lie between 1 and 10000");
    if (auto p = numbers(where, item, "pivot", 2); !p.empty()) s.pivot = {p[0], p[1]};
    if (auto b = numbers(where, item, "border", 4); !b.empty()) s.border = {b[0], b[1], b[2], b[3]};
    // For a 101x64 picture the copy must be 51x32: (101 + 1) / 2 = 51 and (64 + 1) / 2 = 32. Sizes
    // left out read as 0, so a sprite with a copy must state its own.
    if (auto half = item.find("half"); half != item.end()) {
      const std::string at = where + "'s half-size copy";
      if (!half->is_object()) fail(at + " must be an object");
      s.halfFile = entryFile(at, *half);
      s.halfWidth = pixels(at, *half, "w");
      s.halfHeight = pixels(at, *half, "h");
      // Drawn in place of the whole picture: half of it, rounded up, and nothing else.
      if (s.halfWidth != (s.width + 1) / 2 || s.halfHeight != (s.height + 1) / 2 || s.width == 0 || s.height == 0)
        fail(at + " is " + std::to_string(s.halfWidth) + "x" + std::to_string(s.halfHeight) + ", not half of " +
             std::to_string(s.width) + "x" + std::to_string(s.height));
      // Relies on the border having been read above.
      if (s.border.any()) fail(at + ": a picture cut for 9-slice scaling has no half-size copy");
    }
    m.sprites.push_back(std::move(s));
  }
  for (const auto& [name, item] : section(root, "audio").items()) {
    std::string where = "sound \"" + name + "\"";
    if (!item.is_object()) fail(where + " must be an object");
    // Braces evaluate left to right, so a missing file is reported before a bad length.
    m.clips.push_back({name, entryFile(where, item), number(where, item, "seconds", 0.0f)});
  }
  for (const auto& [name, item] : section(root, "fonts").items()) {
    // Unlike sprites and sounds, a font maps its name straight to the file.
    if (!item.is_string() || item.get<std::string>().empty()) fail("font \"" + name + "\" must name a file");
    m.fonts.push_back({name, item.get<std::string>()});
  }
  return m;
}

}  // namespace engine

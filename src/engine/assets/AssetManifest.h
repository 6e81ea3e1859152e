#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// The table of contents of the asset archive (manifest.json), as read before any entry.
struct AssetManifest {
  struct SpriteItem {
    std::string name, file;
    int width = 0, height = 0;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    Sprite::Border border;
    // The same picture at half its size (rounded up), when the archive has one; empty otherwise.
    std::string halfFile;
    int halfWidth = 0, halfHeight = 0;
  };
  struct ClipItem {
    std::string name, file;
    float seconds = 0.0f;
  };
  struct FontItem {
    std::string name, file;
  };
  std::vector<SpriteItem> sprites;
  std::vector<ClipItem> clips;
  std::vector<FontItem> fonts;

  // Reads manifest.json; throws std::invalid_argument saying what is wrong with it.
  static AssetManifest parse(const std::vector<std::uint8_t>& text);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// A picture of the screen: straight RGBA bytes, rows top to bottom.
struct CapturedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The part inside the rectangle (held to the picture); empty when nothing of it is inside.
  CapturedImage crop(int x, int y, int w, int h) const;
  // Writes a PNG, replacing the file whole (a temporary beside it, then a rename); false with a
  // warning in the log when it cannot.
  bool savePng(const std::filesystem::path& path) const;
};

}  // namespace engine

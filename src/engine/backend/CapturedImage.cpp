#include "engine/backend/CapturedImage.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/PngEncoder.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"

namespace engine {

CapturedImage CapturedImage::crop(int x, int y, int w, int h) const {
  int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
  int x1 = std::clamp(x + w, 0, width), y1 = std::clamp(y + h, 0, height);
  CapturedImage out;
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int row = 0; row < out.height; ++row)
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * out.width * 4,
                rgba.data() + (static_cast<std::size_t>(y0 + row) * width + x0) * 4, static_cast<std::size_t>(out.width) * 4);
  return out;
}

bool CapturedImage::savePng(const std::filesystem::path& path) const {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    log::warning("no picture to save as " + path.string());
    return false;
  }
  // Encoded in memory first, then written by the same atomic writer as the save: only ever a
  // regular file, whole or not at all, and a full disk is reported.
  std::string png, why;
  bool ok = encodePng(rgba.data(), width, height, png, why) && writeFileAtomically(path, png, &why);
  if (!ok) {
    log::warning("cannot save " + path.string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine

#include "engine/backend/CapturedImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::warning("cannot save " + path.string() + ": " + SDL_GetError());
    return false;
  }
  // Encoded in memory first (never more than the raw pixels plus the format's overhead), then
  // written by the same atomic writer as the save: only ever a regular file, whole or not at all,
  // and a full disk is reported.
  std::string png(rgba.size() + static_cast<std::size_t>(height) * 8 + (64u << 10), '\0');
  SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  bool ok = memory && IMG_SavePNG_RW(surface, memory, 0) == 0;
  const Sint64 size = ok ? SDL_RWtell(memory) : -1;
  std::string why = ok ? std::string() : std::string(IMG_GetError());
  if (memory) SDL_RWclose(memory);
  SDL_FreeSurface(surface);
  if (ok && size > 0) {
    png.resize(static_cast<std::size_t>(size));
    ok = writeFileAtomically(path, png, &why);
  } else {
    ok = false;
  }
  if (!ok) {
    log::warning("cannot save " + path.string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine

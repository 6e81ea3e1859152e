/*
 * Opens one TTF font per pixel size and style from a block of font bytes held in memory, and keeps
 * it for later calls. Asking for a font first makes sure there are bytes, trying the system file
 * once if none were given. New bytes close the open fonts and raise the version, so a TTF_Font
 * pointer must not be kept across setFontData.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

FontLibrary::FontLibrary() {
  // TTF_Init counts its callers, so every library may hold its own reference.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::error(std::string("text cannot be drawn: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  closeAll();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::closeAll() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

void FontLibrary::setFontData(const std::uint8_t* data, std::size_t size, std::shared_ptr<const void> keepAlive) {
  // The open fonts read from the old bytes, so they are closed before keepAlive_ lets those go.
  closeAll();
  data_ = data;
  size_ = size;
  keepAlive_ = std::move(keepAlive);
  triedSystem_ = true;
  warned_ = false;
  ++version_;
}

bool FontLibrary::setFontFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
  if (bytes->empty()) return false;
  setFontData(bytes->data(), bytes->size(), bytes);
  return true;
}

std::filesystem::path FontLibrary::systemFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

void FontLibrary::ensureSource() {
  if (data_ || triedSystem_) return;
  // Set before the attempt, so a missing file is not looked for again at each call.
  triedSystem_ = true;
  if (!setFontFile(systemFontPath()) && !warned_) {
    warned_ = true;
    log::warning("no font for labels: " + systemFontPath().string() + " cannot be read");
  }
}

bool FontLibrary::available() {
  ensureSource();
  return ttfReady_ && data_ != nullptr;
}

TTF_Font* FontLibrary::font(int pixelSize, int style) {
  if (!available()) return nullptr;
  // Clamped before the key is made, so sizes 0 and 1 share one font.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(pixelSize, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(data_, static_cast<int>(size_));
  // The 1 hands rw to SDL_ttf, which closes it, also when opening fails.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    if (!warned_) {
      warned_ = true;
      log::warning(std::string("the label font will not open: ") + TTF_GetError());
    }
    return nullptr;
  }
  int ttfStyle = TTF_STYLE_NORMAL;
  if (style & Bold) ttfStyle |= TTF_STYLE_BOLD;
  if (style & Italic) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, ttfStyle);
  fonts_.emplace(key, font);
  return font;
}

}  // namespace engine

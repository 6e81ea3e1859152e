#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The UI font at every pixel size and style the labels ask for, opened once each with SDL_ttf.
// The font comes from the asset archive (setFontData) or from a file; until one is given the
// system's DejaVu Sans Bold is used when present.
class FontLibrary {
 public:
  enum Style : int { Plain = 0, Bold = 1, Italic = 2 };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // TrueType bytes that stay valid while keepAlive is held (the archive that owns them).
  void setFontData(const std::uint8_t* data, std::size_t size, std::shared_ptr<const void> keepAlive);
  // Reads a font file; false (and the current font kept) when it cannot be read.
  bool setFontFile(const std::filesystem::path& path);
  // Bumped whenever the font changes, so cached text made with the old one can be told apart.
  int fontVersion() const { return version_; }
  bool available();

  // The font at this pixel size and style; null when no font can be opened.
  TTF_Font* font(int pixelSize, int style);

  static std::filesystem::path systemFontPath();

 private:
  void closeAll();
  void ensureSource();

  std::shared_ptr<const void> keepAlive_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool triedSystem_ = false;
  bool warned_ = false;
  bool ttfReady_ = false;
  int version_ = 0;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace engine

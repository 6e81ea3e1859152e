#pragma once

#include <string>

#include "AssetSink.h"

// Writes the collected assets as the zip archive the game loads: manifest.json at the root,
// sprites/, audio/, fonts/. PNGs are stored as they are (already compressed), everything else
// is deflated. Entries carry a fixed time so that the same tool makes the same bytes.
class ArchiveWriter {
 public:
  // Names of the font and licence entries that the manifest points to.
  static constexpr const char* kFontEntry = "fonts/DejaVuSans-Bold.ttf";
  static constexpr const char* kLicenseEntry = "fonts/LICENSE-DejaVu.txt";
  // Must match the name the game reads its window icon from (App.cpp).
  static constexpr const char* kIconEntry = "app_icon.png";

  // Throws std::runtime_error with libzip's message when the file cannot be written.
  static void write(const std::string& path, const AssetSink& sink);
  static std::string manifest(const AssetSink& sink);
};

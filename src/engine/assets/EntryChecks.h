#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Cheap checks of an archive entry made while the archive loads, so that a damaged picture or
// sound is reported at start rather than when the battle first shows it. Each returns what is
// wrong, or an empty text when the entry looks sound.

// A PNG whose header declares the size the manifest expects (0 skips the size check).
std::string checkPngEntry(const std::vector<std::uint8_t>& bytes, int expectedWidth, int expectedHeight);
// A RIFF/WAVE file with a format chunk and a data chunk.
std::string checkWavEntry(const std::vector<std::uint8_t>& bytes);
// A TrueType or OpenType font.
std::string checkFontEntry(const std::vector<std::uint8_t>& bytes);

}  // namespace engine

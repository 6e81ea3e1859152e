#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Cheap checks of an archive entry made when it is first read, before it is decoded, so that a
// damaged or oversized picture or sound is refused with a clear message instead of being handed
// to the decoder. Each returns what is wrong, or an empty text when the entry looks sound.

// A PNG whose header declares the size the manifest expects (0 skips the size check) and no side
// longer than largestSide (0: no limit).
std::string checkPngEntry(const std::vector<std::uint8_t>& bytes, int expectedWidth, int expectedHeight,
                          int largestSide = 0);
// A RIFF/WAVE file with a format chunk and a data chunk.
std::string checkWavEntry(const std::vector<std::uint8_t>& bytes);
// A TrueType or OpenType font.
std::string checkFontEntry(const std::vector<std::uint8_t>& bytes);

}  // namespace engine

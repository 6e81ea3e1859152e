/*
 * Looks at the raw bytes of a picture, sound or font and tells whether they have the expected
 * shape, without decoding anything. Each check returns an empty string when the entry passes,
 * otherwise the problem in words for the caller to report. They read only signatures, sizes and
 * chunk headers, so damage inside the compressed pixels or the samples goes unnoticed here.
 */
#include "engine/assets/EntryChecks.h"

#include <cstring>

namespace engine {
namespace {
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t littleEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
// The length is compared first, so text reaching past the end gives false instead of a read out of
// bounds.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* text) {
  std::size_t n = std::strlen(text);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}
}  // namespace

std::string checkPngEntry(const std::vector<std::uint8_t>& bytes, int expectedWidth, int expectedHeight,
                          int largestSide) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return "not a PNG picture";
  // Signature 8, chunk length and type 8, header data 13 and checksum 4 make 33 bytes; the reads
  // at 16 and 20 and the subtraction of 8 below rely on this minimum.
  if (bytes.size() < 8 + 8 + 13 + 4 || !startsWith(bytes, 12, "IHDR")) return "the PNG picture has no header";
  std::uint32_t w = bigEndian32(bytes.data() + 16);
  std::uint32_t h = bigEndian32(bytes.data() + 20);
  if (w == 0 || h == 0) return "the PNG picture is empty";
  // A largestSide of 0 or less turns the limit off, and an expected side of 0 or less skips its
  // comparison below.
  if (largestSide > 0 && (w > std::uint32_t(largestSide) || h > std::uint32_t(largestSide)))
    return "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than the largest picture the game draws (" +
           std::to_string(largestSide) + "x" + std::to_string(largestSide) + ")";
  if ((expectedWidth > 0 && w != std::uint32_t(expectedWidth)) || (expectedHeight > 0 && h != std::uint32_t(expectedHeight)))
    return "the picture is " + std::to_string(w) + "x" + std::to_string(h) + " but the manifest says " +
           std::to_string(expectedWidth) + "x" + std::to_string(expectedHeight);
  // A PNG ends with a chunk of length, type and checksum, 4 bytes each, so the type sits 8 bytes
  // before the end. Extra bytes after it fail as well.
  if (!startsWith(bytes, bytes.size() - 8, "IEND")) return "the PNG picture is cut short";
  return {};
}

std::string checkWavEntry(const std::vector<std::uint8_t>& bytes) {
  if (!startsWith(bytes, 0, "RIFF") || !startsWith(bytes, 8, "WAVE")) return "not a WAV sound";
  bool format = false, data = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = littleEndian32(bytes.data() + at + 4);
    if (startsWith(bytes, at, "fmt ")) format = true;
    if (startsWith(bytes, at, "data")) {
      data = true;
      if (at + 8 + std::size_t(size) > bytes.size()) return "the WAV sound is cut short";
      // The walk ends at the sound data, so a format chunk counts only when it comes before it.
      break;
    }
    // Chunks are padded to an even length: one at 12 with size 5 is followed by the next at 12 + 8
    // + 5 + 1 = 26.
    at += 8 + std::size_t(size) + (size & 1u);
  }
  if (!format) return "the WAV sound has no format chunk";
  if (!data) return "the WAV sound has no data chunk";
  return {};
}

std::string checkFontEntry(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12) return "not a font";
  std::uint32_t tag = bigEndian32(bytes.data());
  if (tag == 0x00010000u || startsWith(bytes, 0, "OTTO") || startsWith(bytes, 0, "true") || startsWith(bytes, 0, "ttcf"))
    return {};
  return "not a TrueType or OpenType font";
}

}  // namespace engine

// libFuzzer target: any bytes through the checks a picture of the archive passes before it is
// decoded, then through the decoder, as a picture is read in the game. Neither may crash, and a
// picture that comes out has the size its header declares, no side over the limit, and the
// pictures' pixel format.
//
// Random bytes almost never carry the right chunk checksum, so a plain run stops at the CRC checks
// and never reaches the decoder's inner parts. The mutator here sets every chunk's CRC-32 after
// mutating, for seven inputs in eight; the eighth keeps its bytes as mutated, so the checks
// themselves are still fuzzed.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/EntryChecks.h"
#include "engine/assets/PngDecoder.h"
#include "engine/render/PixelFormat.h"

namespace {
// The game allows 4096; a smaller limit keeps each run's pictures small (the same code decodes
// them) so that the fuzzer's memory stays low.
constexpr int kLargestSide = 512;

void check(bool ok) {
  if (!ok) std::abort();
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
  static const std::vector<std::uint32_t> table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Walks the chunks after the 8-byte signature and writes each one's CRC over its type and data.
void fixChunkCrcs(std::uint8_t* data, std::size_t size) {
  std::size_t at = 8;
  while (at + 12 <= size) {
    const std::uint32_t length = be32(data + at);
    if (length > size - at - 12) break;
    const std::uint32_t crc = crc32(data + at + 4, 4 + std::size_t(length));
    std::uint8_t* out = data + at + 8 + length;
    out[0] = std::uint8_t(crc >> 24);
    out[1] = std::uint8_t(crc >> 16);
    out[2] = std::uint8_t(crc >> 8);
    out[3] = std::uint8_t(crc);
    at += 12 + std::size_t(length);
  }
}

int headerSide(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
}
}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 8 != 0) fixChunkCrcs(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (!engine::checkPngEntry(bytes, 0, 0, kLargestSide).empty()) return 0;
  std::string problem;
  SDL_Surface* picture = engine::decodePng(bytes.data(), bytes.size(), problem);
  if (!picture) {
    check(!problem.empty());
    return 0;
  }
  check(picture->w == headerSide(bytes, 16) && picture->h == headerSide(bytes, 20));
  check(picture->w <= kLargestSide && picture->h <= kLargestSide);
  check(picture->format->format == engine::kPicturePixelFormat);
  SDL_FreeSurface(picture);
  return 0;
}

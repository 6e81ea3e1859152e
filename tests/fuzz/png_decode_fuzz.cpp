// libFuzzer target: any bytes through the checks a picture of the archive passes before it is
// decoded, then through the decoder, as a picture is read in the game. Neither may crash, and a
// picture that comes out has the size its header declares, no side over the limit, and the
// pictures' pixel format.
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

int headerSide(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
}
}  // namespace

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

/*
 * Reads one archive entry and turns it into a picture, checking the bytes before the PNG decoder
 * sees them.
 */
#include "engine/assets/ArchiveReader.h"

#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/EntryChecks.h"
#include "engine/assets/PngDecoder.h"

namespace engine {

SDL_Surface* ArchiveReader::decodePicture(const std::string& file, int expectedWidth, int expectedHeight) const {
  const std::vector<std::uint8_t> png = read(file);
  if (std::string problem = checkPngEntry(png, expectedWidth, expectedHeight, largestPictureSide_); !problem.empty())
    throw AssetArchiveError(path(), file, problem);
  // Counted before decoding, so a picture that passes the checks but fails to decode counts too.
  ++decodes_;
  std::string problem;
  SDL_Surface* picture = decodePng(png.data(), png.size(), problem);
  if (!picture) throw AssetArchiveError(path(), file, "the picture cannot be decoded (" + problem + ")");
  return picture;
}

}  // namespace engine

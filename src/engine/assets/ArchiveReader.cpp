#include "engine/assets/ArchiveReader.h"

#include <SDL2/SDL_image.h>

#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/EntryChecks.h"
#include "engine/render/PixelFormat.h"

namespace engine {

SDL_Surface* ArchiveReader::decodePicture(const std::string& file, int expectedWidth, int expectedHeight) const {
  const std::vector<std::uint8_t> png = zip_.read(file);
  if (std::string problem = checkPngEntry(png, expectedWidth, expectedHeight, largestPictureSide_); !problem.empty())
    throw AssetArchiveError(path(), file, problem);
  ++decodes_;
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!loaded) throw AssetArchiveError(path(), file, std::string("the picture cannot be decoded (") + IMG_GetError() + ")");
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kPicturePixelFormat, 0);
  SDL_FreeSurface(loaded);
  if (!converted) throw AssetArchiveError(path(), file, std::string("the picture cannot be converted (") + SDL_GetError() + ")");
  return converted;
}

}  // namespace engine

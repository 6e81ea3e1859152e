#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Decodes a PNG held in memory in one pass straight into a new surface of the pictures' pixel
// format (kPicturePixelFormat), whatever the file's colour type and depth: palettes, grey and
// transparency keys become 8-bit colour with alpha, 16-bit samples keep their high byte, pictures
// without alpha come out opaque. Colour values are taken as they stand (no gamma correction).
// Returns the surface (the caller frees it), or nullptr with what is wrong in problem; a damaged
// or truncated file is such a failure, never a crash. Safe from any thread.
SDL_Surface* decodePng(const std::uint8_t* bytes, std::size_t size, std::string& problem);

}  // namespace engine

#include "engine/assets/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/render/PixelFormat.h"

namespace engine {
namespace {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN && kPicturePixelFormat == SDL_PIXELFORMAT_ARGB8888,
              "the decoder writes B, G, R, A bytes: ARGB8888 on a little-endian machine");

// What libpng's callbacks share with the decoding call: plain C data only, because libpng leaves
// an error by a longjmp that skips every frame between it and the setjmp.
struct Source {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t at;
  char problem[160];
};

void readBytes(png_structp png, png_bytep out, std::size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "the picture is cut short");
  std::memcpy(out, source->bytes + source->at, count);
  source->at += count;
}

[[noreturn]] void fail(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  std::snprintf(source->problem, sizeof source->problem, "%s", message ? message : "damaged picture");
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// No object with a destructor lives in this frame: the longjmp back to setjmp skips nothing that
// needs one, and the one value changed after setjmp (the surface) is volatile.
SDL_Surface* decode(Source& source) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, fail, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::snprintf(source.problem, sizeof source.problem, "out of memory");
    return nullptr;
  }
  SDL_Surface* volatile surface = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    SDL_FreeSurface(surface);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_set_read_fn(png, &source, readBytes);
  // Every chunk's CRC-32 already guards the compressed pixels; the zlib stream's own Adler-32 over
  // the whole inflated picture would only check them a second time, at a fifth of the decode.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);

  // Every colour type to 8-bit B, G, R, A in memory order: a 32-bit ARGB pixel on this machine.
  png_set_expand(png);  // palette to colour, grey under 8 bits to 8, a transparency key to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where the file has no alpha
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected pixel layout");

  surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32, kPicturePixelFormat);
  if (!surface) png_error(png, "out of memory for the picture");
  auto* pixels = static_cast<png_bytep>(surface->pixels);
  const std::size_t pitch = static_cast<std::size_t>(surface->pitch);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + y * pitch, nullptr);
  png_read_end(png, nullptr);

  SDL_Surface* done = surface;
  png_destroy_read_struct(&png, &info, nullptr);
  return done;
}

}  // namespace

SDL_Surface* decodePng(const std::uint8_t* bytes, std::size_t size, std::string& problem) {
  Source source{bytes, bytes ? size : 0, 0, {0}};
  SDL_Surface* surface = decode(source);
  if (!surface) problem = source.problem[0] ? source.problem : "damaged picture";
  return surface;
}

}  // namespace engine

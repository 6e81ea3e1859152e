/*
 * Turns RGBA pixels into a PNG in memory by letting libpng push its output through a callback into
 * a growing heap buffer. encodePng checks the arguments and owns that buffer, encode drives
 * libpng, and a libpng error jumps back to the setjmp in encode. The buffer is copied to the
 * caller's string only on success and freed either way.
 */
#include "engine/assets/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// What libpng's callbacks share with the encoding call: plain C data only, because libpng leaves
// an error by a longjmp that skips every frame between it and the setjmp.
struct Sink {
  unsigned char* bytes;
  std::size_t size;
  std::size_t capacity;
  char problem[160];
};

void writeBytes(png_structp png, png_bytep data, std::size_t count) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  // Size never exceeds capacity, so the subtraction cannot wrap. Growth starts at 65536 bytes and
  // doubles until the data fits: with 60000 bytes held and 10000 arriving, only 5536 are free, so
  // capacity becomes 131072.
  if (count > sink->capacity - sink->size) {
    std::size_t capacity = sink->capacity ? sink->capacity : 1 << 16;
    while (count > capacity - sink->size) capacity *= 2;
    // The sink keeps the old block until realloc succeeds, so after a failure encodePng still has
    // it to free.
    auto* grown = static_cast<unsigned char*>(std::realloc(sink->bytes, capacity));
    if (!grown) png_error(png, "out of memory for the picture");
    sink->bytes = grown;
    sink->capacity = capacity;
  }
  std::memcpy(sink->bytes + sink->size, data, count);
  sink->size += count;
}

void flushNothing(png_structp) {}

[[noreturn]] void fail(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::snprintf(sink->problem, sizeof sink->problem, "%s", message ? message : "cannot encode the picture");
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// No object with a destructor lives in this frame (see Sink).
bool encode(const std::uint8_t* rgba, png_uint_32 width, png_uint_32 height, Sink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, fail, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::snprintf(sink.problem, sizeof sink.problem, "out of memory");
    return false;
  }
  // Errors raised by the calls below land here. Neither png nor info is assigned after setjmp, so
  // both still hold their values after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, writeBytes, flushNothing);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t pitch = std::size_t(width) * 4;
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rgba + y * pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encodePng(const std::uint8_t* rgba, int width, int height, std::string& out, std::string& problem) {
  if (!rgba || width <= 0 || height <= 0) {
    problem = "no picture to encode";
    return false;
  }
  Sink sink{nullptr, 0, 0, {0}};
  const bool ok = encode(rgba, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), sink);
  if (ok) out.assign(reinterpret_cast<const char*>(sink.bytes), sink.size);
  else problem = sink.problem[0] ? sink.problem : "cannot encode the picture";
  // After a failure this may hold part of a PNG, or still be null, which free accepts.
  std::free(sink.bytes);
  return ok;
}

}  // namespace engine

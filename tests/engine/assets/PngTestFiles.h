#pragma once
// PNG files of any colour type and depth for the tests, written with libpng itself, and a reader
// through libpng's simplified interface: both independent of the game's own decoder and encoder.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace png_test {

using Bytes = std::vector<std::uint8_t>;

// How a test file is laid out: libpng's colour type and bit depth, rows packed as the format
// stores them, and for palettes the colours and the alpha of the first entries.
struct Layout {
  int width = 1;
  int height = 1;
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  int depth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  Bytes paletteAlpha;
};

namespace detail {
inline void append(png_structp png, png_bytep data, std::size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
inline void noFlush(png_structp) {}
}  // namespace detail

// The PNG file of rows (height rows of the layout's row size, 16-bit samples big-endian); empty
// when libpng refuses the layout.
inline Bytes writePng(const Layout& layout, const Bytes& rows) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, detail::append, detail::noFlush);
  png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colourType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty())
    png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
  png_write_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> rowPointers;
  for (int y = 0; y < layout.height; ++y) rowPointers.push_back(const_cast<png_bytep>(rows.data() + y * rowBytes));
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Straight 8-bit RGBA pixels of a PNG, rows top to bottom, as libpng's simplified reader sees them.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  Bytes rgba;
};

inline RgbaPicture readRgba(const Bytes& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), Bytes(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return {};
  return picture;
}

inline RgbaPicture readRgbaFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return readRgba(Bytes(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace png_test

/*
 * Decodes PNG files from memory with decodePng and compares the surface it returns with colours
 * worked out by hand, by formula or by libpng's simplified reader. Most of the files are written
 * on the spot by png_test::writePng, and the fuzzer's seed pictures are read from disk. Each call
 * passes an empty string that has to hold a reason when no surface comes back. A returned surface
 * belongs to the caller, so the tests free it after reading its pixels.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PngDecoder.h"
#include "engine/assets/PngTestFiles.h"
#include "engine/render/PixelFormat.h"

using namespace engine;
using png_test::Bytes;
using png_test::Layout;

namespace {

// Channels are int rather than bytes so that expected values can be computed without narrowing
// casts and are printed as numbers, not characters.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// GoogleTest uses this to show the colours when two pixel lists differ.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The pixels of a decoded picture, read through SDL's own view of the surface's format.
std::vector<Rgba> pixelsOf(SDL_Surface* surface) {
  std::vector<Rgba> out;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      // Rows are found through pitch, not w * 4, because SDL may pad them. The step of 4 holds
      // only for 32-bit formats.
      Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
      Uint8 r, g, b, a;
      // Goes through the surface's own masks, so the comparison does not depend on the order of
      // the channels in memory.
      SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
      out.push_back({r, g, b, a});
    }
  return out;
}

// One picture to decode: rows holds the samples packed as the file stores them, expected the
// pixels in reading order.
struct DecodeCase {
  const char* name;
  Layout layout;
  Bytes rows;
  std::vector<Rgba> expected;
};

std::vector<DecodeCase> decodeCases() {
  // Three colours, while the transparency case gives alpha for just two of them. PNG treats
  // entries without an alpha as opaque, so index 2 must come out with 255.
  const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // Samples below 8 bits are packed from the high end of the byte: 0b10'01'00'00 is indices 2, 1,
  // 0 and two bits of padding, hence blue, green, red. The 16-bit cases expect the low byte to be
  // dropped, not rounded: 0x01ff gives 1, where rounding to the nearest would give 2.
  return {
      {"Rgba8", {.width = 4}, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40},
       {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}}},
      {"Rgb8IsOpaque", {.width = 3, .colourType = PNG_COLOR_TYPE_RGB}, {255, 0, 0, 0, 255, 0, 1, 2, 3},
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {1, 2, 3, 255}}},
      {"PaletteWithTransparency",
       {.width = 4, .colourType = PNG_COLOR_TYPE_PALETTE, .palette = palette, .paletteAlpha = {255, 128}},
       {0, 1, 2, 1},
       {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {0, 255, 0, 128}}},
      {"Palette2Bit", {.width = 3, .colourType = PNG_COLOR_TYPE_PALETTE, .depth = 2, .palette = palette},
       {0b10'01'00'00},
       {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}}},
      {"Grey8", {.width = 3, .colourType = PNG_COLOR_TYPE_GRAY}, {0, 128, 255},
       {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}},
      {"Grey1Bit", {.width = 2, .colourType = PNG_COLOR_TYPE_GRAY, .depth = 1}, {0b10'000000},
       {{255, 255, 255, 255}, {0, 0, 0, 255}}},
      {"GreyAlpha8", {.width = 2, .colourType = PNG_COLOR_TYPE_GRAY_ALPHA}, {200, 100, 7, 255},
       {{200, 200, 200, 100}, {7, 7, 7, 255}}},
      {"Rgba16KeepsTheHighByte", {.width = 1, .depth = 16}, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0},
       {{0x12, 0x56, 0x9a, 0xde}}},
      {"Grey16", {.width = 2, .colourType = PNG_COLOR_TYPE_GRAY, .depth = 16}, {0xab, 0xcd, 0x01, 0xff},
       {{0xab, 0xab, 0xab, 255}, {1, 1, 1, 255}}},
      {"TwoRows", {.width = 2, .height = 2, .colourType = PNG_COLOR_TYPE_RGB}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}},
  };
}

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class PngDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecode, GivesThePicturesFormatWithTheFilesColours) {
  const DecodeCase& c = GetParam();
  Bytes file = png_test::writePng(c.layout, c.rows);
  // writePng returns nothing when libpng refuses a layout, so a badly written case stops here and
  // is not blamed on the decoder.
  ASSERT_FALSE(file.empty());
  std::string problem;
  SDL_Surface* surface = decodePng(file.data(), file.size(), problem);
  ASSERT_TRUE(surface) << problem;
  EXPECT_EQ(surface->format->format, kPicturePixelFormat);
  EXPECT_EQ(surface->w, c.layout.width);
  EXPECT_EQ(surface->h, c.layout.height);
  EXPECT_EQ(pixelsOf(surface), c.expected);
  SDL_FreeSurface(surface);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, PngDecode, ::testing::ValuesIn(decodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Interlaced files arrive in seven passes over the rows; every pixel must land where it belongs.
TEST(PngDecoder, InterlacedPictureComesOutWhole) {
  // Adam7 interlacing works in blocks of 8 x 8, so 11 x 9 leaves incomplete blocks at the right
  // and bottom edges.
  Layout layout{.width = 11, .height = 9, .colourType = PNG_COLOR_TYPE_RGB, .interlaced = true};
  Bytes rows;
  std::vector<Rgba> expected;
  for (int y = 0; y < layout.height; ++y)
    for (int x = 0; x < layout.width; ++x) {
      // No two pixels share a colour, so a misplaced one shows. The largest values are 10 * 20 and
      // 8 * 25, both 200, and fit in a byte.
      rows.insert(rows.end(), {std::uint8_t(x * 20), std::uint8_t(y * 25), std::uint8_t(x + y)});
      expected.push_back({x * 20, y * 25, x + y, 255});
    }
  Bytes file = png_test::writePng(layout, rows);
  std::string problem;
  SDL_Surface* surface = decodePng(file.data(), file.size(), problem);
  ASSERT_TRUE(surface) << problem;
  EXPECT_EQ(pixelsOf(surface), expected);
  SDL_FreeSurface(surface);
}

// The same pixels as libpng's own simplified reader gives, on a picture with every kind of alpha.
TEST(PngDecoder, AgreesWithTheReferenceReaderOnALargerPicture) {
  // 37 * 23 is 851 pixels. The products wrap at 256, and as 11 is odd the alpha runs through all
  // 256 values.
  Layout layout{.width = 37, .height = 23};
  Bytes rows;
  for (int i = 0; i < layout.width * layout.height; ++i)
    rows.insert(rows.end(), {std::uint8_t(i * 7), std::uint8_t(i * 13), std::uint8_t(i * 3), std::uint8_t(i * 11)});
  Bytes file = png_test::writePng(layout, rows);
  std::string problem;
  SDL_Surface* surface = decodePng(file.data(), file.size(), problem);
  ASSERT_TRUE(surface) << problem;
  png_test::RgbaPicture reference = png_test::readRgba(file);
  std::vector<Rgba> expected;
  // If the reference reader failed, its picture would be empty and the comparison below would fail
  // rather than pass unnoticed.
  for (std::size_t i = 0; i + 3 < reference.rgba.size(); i += 4)
    expected.push_back({reference.rgba[i], reference.rgba[i + 1], reference.rgba[i + 2], reference.rgba[i + 3]});
  EXPECT_EQ(pixelsOf(surface), expected);
  SDL_FreeSurface(surface);
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct DamageCase {
  const char* name;
  void (*damage)(Bytes&);
};

TEST(PngDecoder, DamagedFilesFailWithAReasonInsteadOfCrashing) {
  Layout layout{.width = 64, .height = 64};
  Bytes rows;
  for (int i = 0; i < 64 * 64; ++i) rows.insert(rows.end(), {std::uint8_t(i), std::uint8_t(i >> 3), 7, 255});
  const Bytes good = png_test::writePng(layout, rows);
  ASSERT_GT(good.size(), 100u);
  // The signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 keeps the header and
  // breaks the next chunk. The last 12 bytes are the whole IEND chunk, so removing them leaves the
  // pixels complete but the file without its end.
  const DamageCase cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"not a PNG", [](Bytes& b) { b[1] = 'X'; }},
      {"cut after the header", [](Bytes& b) { b.resize(40); }},
      {"cut in the pixels", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"a byte of the pixels changed", [](Bytes& b) { b[b.size() / 2] ^= 0x5a; }},
      {"no end", [](Bytes& b) { b.resize(b.size() - 12); }},
  };
  for (const DamageCase& c : cases) {
    Bytes file = good;
    c.damage(file);
    std::string problem;
    SDL_Surface* surface = decodePng(file.data(), file.size(), problem);
    EXPECT_FALSE(surface) << c.name;
    EXPECT_FALSE(problem.empty()) << c.name;
    // Null is the expected value here, and SDL_FreeSurface ignores it.
    SDL_FreeSurface(surface);
  }
}

}  // namespace

// The fuzzer starts from these: each must be a valid picture, or it would start from nothing.
TEST(PngDecoder, TheFuzzersSeedPicturesAllDecode) {
  const std::filesystem::path dir = std::filesystem::path(VELORINE_TEST_SOURCE_DIR) / "tests" / "fuzz" / "png";
  std::set<int> colourTypes;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u) << entry.path();
    // The colour type is at byte 25: 8 of signature, 8 of chunk length and type, 4 each of width
    // and height, and 1 of bit depth come before it. The size check above makes the index valid.
    colourTypes.insert(bytes[25]);
    std::string problem;
    SDL_Surface* picture = decodePng(bytes.data(), bytes.size(), problem);
    EXPECT_TRUE(picture) << entry.path() << ": " << problem;
    if (picture) SDL_FreeSurface(picture);
  }
  EXPECT_EQ(colourTypes, (std::set<int>{0, 2, 3, 4, 6})) << "one of each colour type";
}

/*
 * Encodes small RGBA buffers to PNG and checks the result through libpng's simplified reader, then
 * checks that unusable input is refused with a reason and leaves the output string alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/PngEncoder.h"
#include "engine/assets/PngTestFiles.h"

using namespace engine;

namespace {

// With i up to 14 no channel wraps. Pixel 0 is (0, 255, 0, 0): its green must survive although it
// is fully transparent, which premultiplied alpha would lose.
TEST(PngEncoder, WritesTheStraightRgbaPixelsARefereeReadsBack) {
  const int width = 5, height = 3;
  png_test::Bytes rgba;
  for (int i = 0; i < width * height; ++i)
    rgba.insert(rgba.end(), {std::uint8_t(i * 17), std::uint8_t(255 - i), std::uint8_t(i * 5), std::uint8_t(i * 16)});
  std::string png, problem;
  ASSERT_TRUE(encodePng(rgba.data(), width, height, png, problem)) << problem;
  png_test::RgbaPicture back = png_test::readRgba(png_test::Bytes(png.begin(), png.end()));
  EXPECT_EQ(back.width, width);
  EXPECT_EQ(back.height, height);
  EXPECT_EQ(back.rgba, rgba);
}

TEST(PngEncoder, RefusesAPictureWithoutPixels) {
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  // Each case has a single fault: the null pointer comes with a valid size, and the bad sizes come
  // with a real pixel.
  const struct {
    const std::uint8_t* rgba;
    int width, height;
  } cases[] = {{nullptr, 1, 1}, {pixel, 0, 1}, {pixel, 1, 0}, {pixel, -1, 1}};
  for (const auto& c : cases) {
    // The starting text shows whether a refused call has touched its output.
    std::string png = "untouched", problem;
    EXPECT_FALSE(encodePng(c.rgba, c.width, c.height, png, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(png, "untouched");
  }
}

}  // namespace

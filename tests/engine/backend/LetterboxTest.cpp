/*
 * Checks how a 9:16 picture is fitted into a window and how a window point becomes a canvas point.
 * Both tables give a Letterbox the window size in points and the output size in pixels; the first
 * reads back the area it reserves, the second sends points through it. The canvas measures 1080 by
 * 1920 whatever the window, so pixel density alone doesn't change a result.
 */
#include <gtest/gtest.h>

#include "engine/backend/Letterbox.h"

using engine::Letterbox;
using engine::Vec2;

namespace {
struct ViewportCase {
  int windowW, windowH, outputW, outputH;
  Letterbox::Area expected;
};

struct MappingCase {
  const char* label;
  int windowW, windowH, outputW, outputH;
  Vec2 window;
  Vec2 canvas;
  bool onCanvas;
};
}  // namespace

// The landscape row shows the rounding: 1080 * 9 / 16 is 607.5, which becomes 608, and the bars
// share the rest, (1920 - 608) / 2 = 656.
TEST(BackendLetterbox, CanvasAreaIsTheLargestCentred9By16) {
  const ViewportCase cases[] = {
      {540, 960, 540, 960, {0, 0, 540, 960}},          // the default window: no bars
      {1080, 1920, 1080, 1920, {0, 0, 1080, 1920}},
      {1000, 960, 1000, 960, {230, 0, 540, 960}},      // wider: bars left and right
      {540, 1200, 540, 1200, {0, 120, 540, 960}},      // taller: bars above and below
      {1536, 2048, 1536, 2048, {192, 0, 1152, 2048}},  // a 3:4 tablet
      {1080, 2340, 1080, 2340, {0, 210, 1080, 1920}},  // a long phone
      {540, 960, 1080, 1920, {0, 0, 1080, 1920}},      // high DPI: measured in output pixels
      {1920, 1080, 1920, 1080, {656, 0, 608, 1080}},   // a landscape monitor
  };
  for (const auto& c : cases) {
    Letterbox box(c.windowW, c.windowH, c.outputW, c.outputH);
    EXPECT_EQ(box.viewport(), c.expected) << c.outputW << "x" << c.outputH << " got " << box.viewport().x << ","
                                          << box.viewport().y << " " << box.viewport().w << "x" << box.viewport().h;
  }
}

TEST(BackendLetterbox, WindowPointsMapToCanvasCoordinates) {
  const MappingCase cases[] = {
      {"top left corner", 540, 960, 540, 960, {0, 0}, {0, 0}, true},
      {"centre", 540, 960, 540, 960, {270, 480}, {540, 960}, true},
      {"half size doubles", 540, 960, 540, 960, {135, 720}, {270, 1440}, true},
      {"bars left and right", 1000, 960, 1000, 960, {230 + 270, 480}, {540, 960}, true},
      {"on the left bar", 1000, 960, 1000, 960, {100, 480}, {0, 960}, false},
      {"on the right bar", 1000, 960, 1000, 960, {900, 10}, {1080, 20}, false},
      {"bars above and below", 540, 1200, 540, 1200, {54, 120 + 96}, {108, 192}, true},
      {"on the top bar", 540, 1200, 540, 1200, {270, 50}, {540, 0}, false},
      {"high DPI window points", 540, 960, 1080, 1920, {270, 480}, {540, 960}, true},
      {"high DPI with bars", 500, 480, 1000, 960, {250, 240}, {540, 960}, true},
      {"beyond the window held to the edge", 540, 960, 540, 960, {-40, 2000}, {0, 1920}, false},
  };
  // In the row with high DPI and bars, (250, 240) is pixel (500, 480); less the left bar of 230
  // that leaves 270, and 1080 / 540 doubles it to 540. A point on a bar is held to the nearest
  // canvas edge, so only onCanvas tells it from a point really on that edge.
  for (const auto& c : cases) {
    Letterbox box(c.windowW, c.windowH, c.outputW, c.outputH);
    Vec2 got = box.toCanvas(c.window);
    EXPECT_NEAR(got.x, c.canvas.x, 0.01f) << c.label;
    EXPECT_NEAR(got.y, c.canvas.y, 0.01f) << c.label;
    EXPECT_EQ(box.onCanvas(c.window), c.onCanvas) << c.label;
  }
}

TEST(BackendLetterbox, DegenerateSizesDoNotDivideByZero) {
  Letterbox box(0, 0, 0, 0);
  // A viewport at least one pixel wide and high keeps the scale in toCanvas finite.
  EXPECT_GE(box.viewport().w, 1);
  EXPECT_GE(box.viewport().h, 1);
  Vec2 p = box.toCanvas({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

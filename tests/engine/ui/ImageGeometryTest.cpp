/*
 * Checks the geometry behind filled, sliced and aspect-preserving images, mostly on plain numbers
 * without an engine. Fills come back as a flat list of triangles in a unit square with y up, and
 * are judged by total area and bounding box together, since either alone would accept a wrong
 * shape. Slices pair a target rectangle, y up, with a source rectangle in the picture, y down.
 * Only the native size check needs a scene, because it changes an object's rectangle.
 */
#include <gtest/gtest.h>

#include <span>

#include <algorithm>

#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/ImageGeometry.h"

using namespace engine;
using Fill = ImageGeometry::Fill;
using Method = ImageGeometry::FillMethod;

namespace {

// Starts inside out, with minimum 1 and maximum 0, so the first point of the unit square replaces
// both. It does not suit points outside 0 to 1, and an empty list leaves it inside out.
struct Extent {
  float minX = 1, maxX = 0, minY = 1, maxY = 0;
};
Extent extentOf(std::span<const ImageGeometry::Point> pts) {
  Extent e;
  for (auto p : pts) {
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y);
  }
  return e;
}

}  // namespace

TEST(UiImageGeometry, FillAmountCoversThatShareFromItsOrigin) {
  struct Case {
    const char* what;
    Fill fill;
    float area;
    Extent extent;
  };
  // A fill is method, origin, clockwise flag and amount. Origin 0 is left or bottom and 1 is right
  // or top; for the radial method 0 is bottom, 1 right and 2 top. The radial amounts are multiples
  // of an eighth, where the swept area equals the amount. An eighth clockwise from the right is
  // the triangle (0.5, 0.5), (1, 0.5), (1, 0), with area 0.125.
  const Case cases[] = {
      {"horizontal from the left", {Method::Horizontal, 0, true, 0.3f}, 0.3f, {0, 0.3f, 0, 1}},
      {"horizontal from the right", {Method::Horizontal, 1, true, 0.3f}, 0.3f, {0.7f, 1, 0, 1}},
      {"vertical from the bottom", {Method::Vertical, 0, true, 0.25f}, 0.25f, {0, 1, 0, 0.25f}},
      {"vertical from the top", {Method::Vertical, 1, true, 0.25f}, 0.25f, {0, 1, 0.75f, 1}},
      {"radial quarter, clockwise from the top", {Method::Radial360, 2, true, 0.25f}, 0.25f, {0.5f, 1, 0.5f, 1}},
      {"radial quarter, anticlockwise from the top", {Method::Radial360, 2, false, 0.25f}, 0.25f, {0, 0.5f, 0.5f, 1}},
      {"radial half from the bottom", {Method::Radial360, 0, true, 0.5f}, 0.5f, {0, 0.5f, 0, 1}},
      {"radial eighth from the right", {Method::Radial360, 1, true, 0.125f}, 0.125f, {0.5f, 1, 0, 0.5f}},
      {"radial three eighths", {Method::Radial360, 2, true, 0.375f}, 0.375f, {0.5f, 1, 0, 1}},
      {"radial full", {Method::Radial360, 2, true, 1.0f}, 1.0f, {0, 1, 0, 1}},
      {"over 1 is full", {Method::Horizontal, 0, true, 1.7f}, 1.0f, {0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    auto tris = ImageGeometry::fillTriangles(c.fill);
    ASSERT_EQ(tris.size() % 3, 0u) << c.what;
    EXPECT_NEAR(ImageGeometry::area(tris), c.area, 1e-4f) << c.what;
    Extent e = extentOf(tris);
    EXPECT_NEAR(e.minX, c.extent.minX, 1e-4f) << c.what;
    EXPECT_NEAR(e.maxX, c.extent.maxX, 1e-4f) << c.what;
    EXPECT_NEAR(e.minY, c.extent.minY, 1e-4f) << c.what;
    EXPECT_NEAR(e.maxY, c.extent.maxY, 1e-4f) << c.what;
  }
  // Nothing to show means no triangles at all, not triangles without area. Amounts below zero
  // count as zero.
  EXPECT_TRUE(ImageGeometry::fillTriangles({Method::Radial360, 2, true, 0.0f}).empty());
  EXPECT_TRUE(ImageGeometry::fillTriangles({Method::Horizontal, 0, true, -1.0f}).empty());
  // Between the corners the sweep follows the angle, not the area: a sixteenth of a turn from
  // the top reaches the top edge at tan(22.5 degrees) / 2 right of the middle.
  auto tris = ImageGeometry::fillTriangles({Method::Radial360, 2, true, 0.0625f});
  // The edge point is 0.5 + 0.5 * 0.4142 = 0.7071. The triangle's area is about 0.0518 rather than
  // 0.0625, which is why this amount is not in the table above.
  EXPECT_NEAR(extentOf(tris).maxX, 0.5f + 0.5f * 0.41421356f, 1e-4f);
}

TEST(UiImageGeometry, SlicedPicturesKeepTheirCorners) {
  // A 64 x 64 picture with 16-pixel borders on a 300 x 100 rectangle.
  auto slices = ImageGeometry::slices({0, 0, 300, 100}, 64, 64, 16, 16, 16, 16, 1.0f);
  // Slices run row by row from the bottom left, so 0 is the bottom left corner, 4 the centre and 8
  // the top right.
  ASSERT_EQ(slices.size(), 9u);
  const auto& bottomLeft = slices[0];
  EXPECT_EQ(bottomLeft.dst, (Rect{0, 0, 16, 16}));
  // The source counts y downwards, so the bottom border starts at 64 - 16 = 48, while the target's
  // bottom is y 0.
  EXPECT_EQ(bottomLeft.src.y, 48) << "the bottom of the picture";
  EXPECT_EQ(bottomLeft.src.h, 16);
  const auto& centre = slices[4];
  // The centre takes what the borders leave: 300 - 32 = 268 by 100 - 32 = 68.
  EXPECT_EQ(centre.dst, (Rect{16, 16, 268, 68}));
  EXPECT_EQ(centre.src.x, 16);
  EXPECT_EQ(centre.src.w, 32);
  const auto& topRight = slices[8];
  EXPECT_EQ(topRight.dst, (Rect{284, 84, 16, 16}));
  EXPECT_EQ(topRight.src.x, 48);
  EXPECT_EQ(topRight.src.y, 0);

  // Too small for both borders: they share what there is.
  auto tiny = ImageGeometry::slices({0, 0, 20, 100}, 64, 64, 16, 16, 16, 16, 1.0f);
  // Two borders of 16 need 32 units but only 20 exist, so each is cut to 10. The empty middle
  // column is dropped, leaving two columns of three rows.
  EXPECT_EQ(tiny.front().dst.w, 10.0f);
  EXPECT_EQ(tiny.size(), 6u) << "no middle column left";
  // Borders shown at two canvas units per pixel, centre left out.
  auto doubled = ImageGeometry::slices({0, 0, 300, 100}, 64, 64, 16, 16, 16, 16, 2.0f, false);
  EXPECT_EQ(doubled.size(), 8u);
  EXPECT_EQ(doubled.front().dst.w, 32.0f);
}

TEST(UiImageGeometry, PreserveAspectAndNativeSize) {
  // The picture is 2:1. In the wide box the height limits it and (400 - 200) / 2 = 100 is left on
  // each side; in the tall box the width does, leaving (400 - 50) / 2 = 175.
  EXPECT_EQ(ImageGeometry::fitAspect({0, 0, 400, 100}, 200, 100), (Rect{100, 0, 200, 100}));
  EXPECT_EQ(ImageGeometry::fitAspect({0, 0, 100, 400}, 200, 100), (Rect{0, 175, 100, 50}));

  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  Image& img = uitest::imageBox(canvas, "count", 540, 960, 10, 10);
  img.setSprite(Sprite::solid("challenge", 320, 120, Color::white()));
  img.setNativeSize();
  EXPECT_EQ(img.object().getComponent<RectTransform>()->sizeDelta(), (Vec2{320, 120}));
  // With the default density one pixel gives one canvas unit; at 200 pixels per unit the 320 x 120
  // picture comes out at half that.
  img.setSprite(Sprite::solid("hd", 320, 120, Color::white(), 200.0f));
  img.setNativeSize();
  EXPECT_EQ(img.object().getComponent<RectTransform>()->sizeDelta(), (Vec2{160, 60})) << "twice the pixels per unit";
}

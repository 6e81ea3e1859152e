#pragma once
#include <SDL2/SDL.h>

#include <span>

#include "engine/core/FixedList.h"

#include "engine/core/Math.h"

namespace engine {

// The shapes an image is drawn with, worked out apart from any renderer so they can be checked.
class ImageGeometry {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  struct Fill {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1.0f;
  };
  // A corner of a triangle in the unit square of the picture (0..1, y up); the texture coordinate
  // is the same point of the picture.
  struct Point {
    float x = 0, y = 0;
  };
  // The visible part of a filled picture as triangles (three points each); empty at amount 0.
  // A radial fill passes at most four corners: five triangles.
  using Triangles = FixedList<Point, 15>;
  static Triangles fillTriangles(const Fill& fill);
  // Area covered by triangles in the unit square.
  static float area(std::span<const Point> triangles);

  // One of the nine pieces of a sliced picture: where it goes (canvas units, y up) and the part
  // of the picture it shows (pixels, y down as in the picture).
  struct Slice {
    Rect dst;
    SDL_Rect src;
  };
  // Corners keep their size, edges stretch one way, the centre both. Borders are in picture pixels
  // (left, bottom, right, top) and shown at unitsPerPixel canvas units each; when the rectangle is
  // too small for both borders they shrink in proportion.
  using Slices = FixedList<Slice, 9>;
  static Slices slices(const Rect& rect, int pictureWidth, int pictureHeight, float left, float bottom,
                                   float right, float top, float unitsPerPixel, bool fillCenter = true);

  // The largest rectangle of the picture's shape inside rect, centred.
  static Rect fitAspect(const Rect& rect, float pictureWidth, float pictureHeight);
};

}  // namespace engine

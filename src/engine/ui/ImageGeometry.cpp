/*
 * Works out which parts of a rectangle and of a picture an image draws, with no renderer involved.
 * Fills come out as triangles in the unit square, slices as pairs of a canvas rectangle and a
 * pixel rectangle. Canvas y runs up while picture rows run down, and slices does that flip itself;
 * fill points stay y up for the caller to flip. Empty sizes give an empty list, or from fitAspect
 * the rectangle unchanged.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Point = ImageGeometry::Point;

void quad(ImageGeometry::Triangles& out, float x0, float y0, float x1, float y1) {
  for (Point p : {Point{x0, y0}, Point{x1, y0}, Point{x1, y1}, Point{x0, y0}, Point{x1, y1}, Point{x0, y1}}) out.push_back(p);
}

// Where a ray from the middle of the unit square at this angle (degrees, counter-clockwise from
// +x) leaves the square.
Point edgePoint(float degrees) {
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float dx = std::cos(r), dy = std::sin(r);
  // Stretches the direction until its larger part is 0.5, which lands on an edge: 0 degrees gives
  // (1, 0.5), 45 degrees the corner (1, 1).
  float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

float wrap360(float a) {
  // fmod keeps the sign of its input, so -45 stays -45 and needs the turn added to become 315.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

ImageGeometry::Triangles ImageGeometry::fillTriangles(const Fill& fill) {
  Triangles out;
  float a = clamp01(fill.amount);
  if (a <= 0.0f) return out;
  switch (fill.method) {
    case FillMethod::Horizontal:
      if (fill.origin == 1)
        quad(out, 1.0f - a, 0.0f, 1.0f, 1.0f);
      else
        quad(out, 0.0f, 0.0f, a, 1.0f);
      break;
    case FillMethod::Vertical:
      if (fill.origin == 1)
        quad(out, 0.0f, 1.0f - a, 1.0f, 1.0f);
      else
        quad(out, 0.0f, 0.0f, 1.0f, a);
      break;
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
      float start = kStart[std::clamp(fill.origin, 0, 3)];
      float dir = fill.clockwise ? -1.0f : 1.0f;
      float sweep = a * 360.0f;
      // The boundary of the swept part: the start, every corner passed, the end.
      float along[6] = {0.0f};
      std::size_t count = 1;
      for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from the start to this corner in the fill's direction: clockwise from
        // 270, the corner at 225 is 45 away and the one at 315 is 315 away.
        float s = wrap360(dir > 0 ? corner - start : start - corner);
        if (s > 0.0f && s < sweep) along[count++] = s;
      }
      // At most four corners after the start (0, the smallest): an insertion sort of those.
      for (std::size_t i = 2; i < count; ++i)
        for (std::size_t j = i; j > 1 && along[j - 1] > along[j]; --j) std::swap(along[j - 1], along[j]);
      // At amount 1 this makes 0, 45, 135, 225, 315, 360: all six places of the array, and five
      // triangles.
      along[count++] = sweep;
      Point centre{0.5f, 0.5f};
      // A quarter fill clockwise from the bottom has stops 0, 45, 90, so two triangles through
      // (0.5, 0), (0, 0) and (0, 0.5): the lower left quarter.
      for (std::size_t i = 0; i + 1 < count; ++i) {
        out.push_back(centre);
        out.push_back(edgePoint(start + dir * along[i]));
        out.push_back(edgePoint(start + dir * along[i + 1]));
      }
      break;
    }
  }
  return out;
}

// Half the cross product of two sides, made positive so winding doesn't matter; overlapping
// triangles count twice.
float ImageGeometry::area(std::span<const Point> t) {
  float sum = 0.0f;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    sum += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) * 0.5f;
  return sum;
}

ImageGeometry::Slices ImageGeometry::slices(const Rect& rect, int pw, int ph, float left, float bottom, float right,
                                            float top, float unitsPerPixel, bool fillCenter) {
  Slices out;
  if (pw <= 0 || ph <= 0 || rect.w <= 0 || rect.h <= 0) return out;
  float bl = left * unitsPerPixel, br = right * unitsPerPixel;
  float bb = bottom * unitsPerPixel, bt = top * unitsPerPixel;
  // Borders of 40 and 40 in a width of 60 are scaled by 0.75 to 30 each, leaving a middle column
  // of no width that is skipped below.
  if (bl + br > rect.w && bl + br > 0) {
    float s = rect.w / (bl + br);
    bl *= s;
    br *= s;
  }
  if (bb + bt > rect.h && bb + bt > 0) {
    float s = rect.h / (bb + bt);
    bb *= s;
    bt *= s;
  }
  const float xs[4] = {rect.x, rect.x + bl, rect.x + rect.w - br, rect.x + rect.w};
  const float ys[4] = {rect.y, rect.y + bb, rect.y + rect.h - bt, rect.y + rect.h};  // bottom up
  const int sx[4] = {0, static_cast<int>(left), pw - static_cast<int>(right), pw};
  // With height 100, bottom 20 and top 10 this is 100, 80, 10, 0; the bottom row then starts at
  // pixel row 80 and is 20 high.
  const int sy[4] = {ph, ph - static_cast<int>(bottom), static_cast<int>(top), 0};  // picture rows, bottom up
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (!fillCenter && row == 1 && col == 1) continue;
      Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      SDL_Rect src{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
      if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) continue;
      out.push_back({dst, src});
    }
  return out;
}

Rect ImageGeometry::fitAspect(const Rect& rect, float pw, float ph) {
  if (pw <= 0 || ph <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
  float aspect = pw / ph;
  // Tries the full width first: a square picture in 200 x 100 would be 200 high, so it drops to
  // 100 x 100, set in by 50 on each side.
  float w = rect.w, h = rect.w / aspect;
  if (h > rect.h) {
    h = rect.h;
    w = h * aspect;
  }
  return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

}  // namespace engine

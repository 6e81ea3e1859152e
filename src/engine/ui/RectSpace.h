#pragma once
#include "engine/core/Math.h"

namespace engine {

// How a rectangle's own layout units map onto the canvas: a scale and an offset per axis (UI
// rectangles scale but do not rotate). Layout is done in unscaled units; the scales of an element
// and its ancestors, each about its own pivot, are gathered here.
struct RectSpace {
  float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;

  Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Rect apply(const Rect& r) const {
    Vec2 a = apply(Vec2{r.x, r.y}), b = apply(Vec2{r.x + r.w, r.y + r.h});
    float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    float w = a.x < b.x ? b.x - a.x : a.x - b.x, h = a.y < b.y ? b.y - a.y : a.y - b.y;
    return {x0, y0, w, h};
  }
  Vec2 unapply(Vec2 p) const { return {sx != 0 ? (p.x - tx) / sx : 0.0f, sy != 0 ? (p.y - ty) / sy : 0.0f}; }
  // This space, then a scale by s about the point `about` (in layout units).
  RectSpace scaledAbout(Vec2 about, Vec2 s) const {
    // p -> about + (p - about) * s, then this.
    RectSpace r;
    r.sx = sx * s.x;
    r.sy = sy * s.y;
    r.tx = tx + sx * (about.x - about.x * s.x);
    r.ty = ty + sy * (about.y - about.y * s.y);
    return r;
  }
};

// One element of a canvas as laid out for this frame.
struct UiNode {
  Rect layout;         // in layout units (the canvas's, unscaled), y up from the bottom left
  RectSpace space;     // layout units to canvas units
  Rect rect;           // on the canvas, scales applied
  bool clipped = false;
  Rect clip;           // on the canvas, when clipped
};

inline Rect intersect(const Rect& a, const Rect& b) {
  float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
  float x1 = (a.x + a.w) < (b.x + b.w) ? a.x + a.w : b.x + b.w;
  float y1 = (a.y + a.h) < (b.y + b.h) ? a.y + a.h : b.y + b.h;
  return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
}

}  // namespace engine

/*
 * Fits the largest 9:16 area into the output and maps window points onto it. Conversions first
 * scale window points to output pixels, then take off the bars.
 */
#include "engine/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, int outputWidth, int outputHeight)
    : windowWidth_(std::max(1, windowWidth)),
      windowHeight_(std::max(1, windowHeight)),
      outputWidth_(std::max(1, outputWidth)),
      outputHeight_(std::max(1, outputHeight)) {
  // Integer comparison of the two aspect ratios, so that an exact 9:16 output has no bars at all.
  const long long wide = static_cast<long long>(outputWidth_) * kCanvasHeight;
  const long long tall = static_cast<long long>(outputHeight_) * kCanvasWidth;
  // For a 1920 x 1080 output, wide is 3686400 and tall 1166400: the height stays 1080, the width
  // becomes 607.5 rounded to 608, and x is 656.
  if (wide > tall) {
    viewport_.h = outputHeight_;
    viewport_.w = std::max(1, static_cast<int>(std::lround(double(outputHeight_) * kCanvasWidth / kCanvasHeight)));
  } else {
    viewport_.w = outputWidth_;
    viewport_.h = std::max(1, static_cast<int>(std::lround(double(outputWidth_) * kCanvasHeight / kCanvasWidth)));
  }
  // An odd leftover pixel goes to the right or bottom bar.
  viewport_.x = (outputWidth_ - viewport_.w) / 2;
  viewport_.y = (outputHeight_ - viewport_.h) / 2;
}

Vec2 Letterbox::toOutput(Vec2 p) const {
  return {p.x * float(outputWidth_) / float(windowWidth_), p.y * float(outputHeight_) / float(windowHeight_)};
}

Vec2 Letterbox::toCanvas(Vec2 windowPoint) const {
  Vec2 p = toOutput(windowPoint);
  float x = (p.x - float(viewport_.x)) * float(kCanvasWidth) / float(viewport_.w);
  float y = (p.y - float(viewport_.y)) * float(kCanvasHeight) / float(viewport_.h);
  return {std::clamp(x, 0.0f, float(kCanvasWidth)), std::clamp(y, 0.0f, float(kCanvasHeight))};
}

bool Letterbox::onCanvas(Vec2 windowPoint) const {
  Vec2 p = toOutput(windowPoint);
  // The far edges are excluded, so the first bar pixel does not count; toCanvas instead clamps,
  // which keeps a drag past the edge usable.
  return p.x >= float(viewport_.x) && p.x < float(viewport_.x + viewport_.w) && p.y >= float(viewport_.y) &&
         p.y < float(viewport_.y + viewport_.h);
}

}  // namespace engine

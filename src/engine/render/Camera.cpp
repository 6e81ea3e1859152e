/*
 * Maps between world units and pixels for an orthographic view, and converts points both ways for
 * UI canvases. The height alone sets the scale; the width only places the middle. The object's
 * position is read at each call, so a moved camera counts at once.
 */
#include "engine/render/Camera.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"

namespace engine {

void Camera::setOrthographicSize(float size) {
  // The range test is negated so that NaN, which fails both comparisons, is refused too.
  if (!(size >= kSmallestSize && size <= kLargestSize))
    throw std::invalid_argument("camera: the orthographic size must lie between 0.1 and 1000, got " + std::to_string(size));
  orthographicSize_ = size;
}

Camera::View Camera::view(int viewportWidth, int viewportHeight) const {
  View v;
  v.width = static_cast<float>(viewportWidth);
  v.height = static_cast<float>(viewportHeight);
  v.pixelsPerUnit = v.height / (2.0f * orthographicSize_);
  Vec3 p = object().position();
  v.centre = {p.x, p.y};
  return v;
}

Camera::View Camera::defaultView(int viewportWidth, int viewportHeight) {
  View v;
  v.width = static_cast<float>(viewportWidth);
  v.height = static_cast<float>(viewportHeight);
  v.pixelsPerUnit = v.height / (2.0f * 9.6f);
  return v;
}

Vec2 Camera::worldToCanvas(Vec3 world, Vec2 canvasSize) const {
  View v = view(static_cast<int>(canvasSize.x), static_cast<int>(canvasSize.y));
  // The fractional canvas size replaces the truncated one. With the camera at the origin, size 9.6
  // and a 1080 x 1920 canvas, (1, 2) gives pixel (640, 760), so canvas (640, 1160).
  v.width = canvasSize.x;
  v.height = canvasSize.y;
  v.pixelsPerUnit = canvasSize.y / (2.0f * orthographicSize_);
  SDL_FPoint p = v.toPixels({world.x, world.y});
  return {p.x, canvasSize.y - p.y};
}

Vec3 Camera::canvasToWorld(Vec2 canvasPoint, Vec2 canvasSize) const {
  // Only the centre is kept from this view; its 1 x 1 size is overwritten.
  View v = view(1, 1);
  v.width = canvasSize.x;
  v.height = canvasSize.y;
  v.pixelsPerUnit = canvasSize.y / (2.0f * orthographicSize_);
  Vec2 w = v.toWorld({canvasPoint.x, canvasSize.y - canvasPoint.y});
  return {w.x, w.y, 0.0f};
}

void Camera::joinSystems() {
  if (auto* registry = engine().findService<DrawRegistry>()) registry->add(*this);
}

void Camera::leaveSystems() {
  if (auto* registry = engine().findService<DrawRegistry>()) registry->remove(*this);
}

}  // namespace engine

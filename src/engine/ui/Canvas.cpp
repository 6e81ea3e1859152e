/*
 * Converts between screen pixels, pointer positions, canvas units and world units for a UI tree.
 * An overlay canvas derives its size from the screen and the scale factor; a World canvas takes it
 * from its RectTransform and reaches the pointer through the camera view. The size feeds the root
 * node's rectangle and both pointer conversions, so these stay consistent as long as the screen
 * size does not change between calls.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

// With match 0, a 540 x 1200 screen against 1080 x 1920 gives 0.5, hence a canvas of 1080 x 2400
// units. A size that is not positive gives 1, which keeps the logarithms here and the division in
// size() defined.
float Canvas::scaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  // Blending on a log scale keeps a half-way match fair: twice as wide and half as tall gives 1.
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(lerp(logW, logH, clamp01(match)));
}

Vec2 Canvas::screenSize() const {
  if (screenSize_.x > 0 && screenSize_.y > 0) return screenSize_;
  const Application& app = object().engine().app();
  return {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
}

Vec2 Canvas::size() const {
  if (mode_ == RenderMode::World) {
    const RectTransform* rt = object().getComponent<RectTransform>();
    return rt ? rt->sizeDelta() : referenceResolution_;
  }
  Vec2 screen = screenSize();
  float s = scaleFactor(screen, referenceResolution_, match_);
  return {screen.x / s, screen.y / s};
}

Vec2 Canvas::worldUnit() const {
  Vec3 s = object().lossyScale();
  return {worldScale_ * s.x, worldScale_ * s.y};
}

// Steps back from the object's position by the pivot's share of the size. A 200 x 100 canvas with
// a centred pivot, at (3, 2) with 0.01 world units per canvas unit, starts at (2, 1.5).
Vec2 Canvas::worldOrigin() const {
  const RectTransform* rt = object().getComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
  Vec2 s = size(), unit = worldUnit();
  Vec3 at = object().position();
  return {at.x - pivot.x * s.x * unit.x, at.y - pivot.y * s.y * unit.y};
}

namespace {
// The camera view over the screen the pointer positions are measured on.
Camera::View pointerView(const Engine& engine, const Canvas& canvas) {
  Vec2 screen = canvas.screenSize();
  int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  const Camera* cam = const_cast<Engine&>(engine).service<DrawRegistry>().camera();
  return cam ? cam->view(w, h) : Camera::defaultView(w, h);
}
}  // namespace

Vec2 Canvas::fromPointer(Vec2 pointer) const {
  if (mode_ == RenderMode::World) {
    Vec2 screen = screenSize();
    Vec2 world = pointerView(object().engine(), *this).toWorld({pointer.x / 1080.0f * screen.x, pointer.y / 1920.0f * screen.y});
    Vec2 origin = worldOrigin(), unit = worldUnit();
    // An object scaled to zero on an axis has no inverse there, so that coordinate becomes 0.
    return {unit.x != 0 ? (world.x - origin.x) / unit.x : 0.0f, unit.y != 0 ? (world.y - origin.y) / unit.y : 0.0f};
  }
  Vec2 s = size();
  // Pointer y runs down and canvas y runs up: on a 1080 x 1920 canvas, pointer (540, 480) becomes
  // (540, 1440).
  return {pointer.x / 1080.0f * s.x, (1.0f - pointer.y / 1920.0f) * s.y};
}

Vec2 Canvas::toPointer(Vec2 p) const {
  if (mode_ == RenderMode::World) {
    Vec2 screen = screenSize();
    Vec2 origin = worldOrigin(), unit = worldUnit();
    SDL_FPoint px = pointerView(object().engine(), *this).toPixels({origin.x + p.x * unit.x, origin.y + p.y * unit.y});
    return {screen.x > 0 ? px.x / screen.x * 1080.0f : 0.0f, screen.y > 0 ? px.y / screen.y * 1920.0f : 0.0f};
  }
  Vec2 s = size();
  return {p.x / s.x * 1080.0f, (1.0f - p.y / s.y) * 1920.0f};
}

UiNode Canvas::rootNode() const {
  UiNode node;
  Vec2 s = size();
  node.layout = {0.0f, 0.0f, s.x, s.y};
  node.rect = node.layout;
  return node;
}

// The search starts at the parent, so the canvas does not find itself.
bool Canvas::isRoot() const {
  for (const Object* p = object().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

void Canvas::awake() {
  // Taps reach the widgets once any canvas exists.
  engine().service<UiEventSystem>();
}

void Canvas::joinSystems() {
  if (auto* registry = engine().findService<DrawRegistry>()) registry->add(*this);
}

// Mirrors joinSystems; findService may yield null, and then there is nothing to leave.
void Canvas::leaveSystems() {
  if (auto* registry = engine().findService<DrawRegistry>()) registry->remove(*this);
}

}  // namespace engine

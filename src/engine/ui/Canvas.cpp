#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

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
  Vec2 screen = screenSize();
  float s = scaleFactor(screen, referenceResolution_, match_);
  return {screen.x / s, screen.y / s};
}

Vec2 Canvas::fromPointer(Vec2 pointer) const {
  Vec2 s = size();
  return {pointer.x / 1080.0f * s.x, (1.0f - pointer.y / 1920.0f) * s.y};
}

UiNode Canvas::rootNode() const {
  UiNode node;
  Vec2 s = size();
  node.layout = {0.0f, 0.0f, s.x, s.y};
  node.rect = node.layout;
  return node;
}

bool Canvas::isRoot() const {
  for (const Object* p = object().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

void Canvas::awake() {
  // Taps reach the widgets once any canvas exists.
  engine().service<UiEventSystem>();
}

}  // namespace engine

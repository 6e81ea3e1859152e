#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// A collider's shape in world units at one physics step: an axis-aligned box or a circle.
struct TriggerShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center{};
  Vec2 halfSize{};     // boxes
  float radius = 0.0f; // circles

  static TriggerShape box(Vec2 center, Vec2 halfSize) { return {Kind::Box, center, halfSize, 0.0f}; }
  static TriggerShape circle(Vec2 center, float radius) { return {Kind::Circle, center, {radius, radius}, radius}; }

  float minX() const { return center.x - halfSize.x; }
  float maxX() const { return center.x + halfSize.x; }

  // Shapes that only touch at an edge count as overlapping.
  friend bool overlaps(const TriggerShape& a, const TriggerShape& b) {
    if (a.kind == Kind::Box && b.kind == Kind::Box)
      return std::abs(a.center.x - b.center.x) <= a.halfSize.x + b.halfSize.x &&
             std::abs(a.center.y - b.center.y) <= a.halfSize.y + b.halfSize.y;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
      const float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y, r = a.radius + b.radius;
      return dx * dx + dy * dy <= r * r;
    }
    const TriggerShape& box = a.kind == Kind::Box ? a : b;
    const TriggerShape& circle = a.kind == Kind::Box ? b : a;
    // The point of the box nearest to the circle's centre.
    const float nx = std::clamp(circle.center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x);
    const float ny = std::clamp(circle.center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y);
    const float dx = circle.center.x - nx, dy = circle.center.y - ny;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
  }
};

}  // namespace engine

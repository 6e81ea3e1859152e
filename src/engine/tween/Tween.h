#pragma once
#include "engine/core/Math.h"
#include "engine/tween/BasicTween.h"

namespace engine {

class TweenSystem;

// A handle to one value tween (float, Vec2, Vec3 or Color) made by TweenSystem. Stale handles do
// nothing; a default-constructed one is stale.
class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenRef ref) : BasicTween(std::move(ref)) {}

  // Start value, applied to the target at once (otherwise the start is read when the tween
  // begins). The value must be of the tween's kind; one number also starts a Vec2 or Vec3 tween
  // uniformly (a scale from 1).
  Tween& from(float value) { return ref_.setFrom(TweenValue::of(value), TweenValueKind::Float), *this; }
  Tween& from(Vec2 value) { return ref_.setFrom(TweenValue::of(value), TweenValueKind::Vec2), *this; }
  Tween& from(Vec3 value) { return ref_.setFrom(TweenValue::of(value), TweenValueKind::Vec3), *this; }
  Tween& from(Color value) { return ref_.setFrom(TweenValue::of(value), TweenValueKind::Color), *this; }
  // The end value is an offset from the start value.
  Tween& setRelative(bool relative = true) { return ref_.setRelative(relative), *this; }
  // Every value is rounded to whole units before it is applied.
  Tween& setSnapping(bool snapping = true) { return ref_.setSnapping(snapping), *this; }
  // Applies each step's change to the target's current value instead of setting it, so that
  // several blendable tweens on one value add up instead of fighting.
  Tween& setBlendable(bool blendable = true) { return ref_.setBlendable(blendable), *this; }
};

}  // namespace engine

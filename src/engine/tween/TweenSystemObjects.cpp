// The object helpers of TweenSystem: transforms tweened through small getter/setter pairs that
// capture only the object (they fit in std::function's own storage, so making one allocates no
// closure).
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Works through position() and setPosition(), while localMove writes the transform's local field
// directly. The closures hold a bare pointer, so they must not run once the object is gone; the
// object itself is also handed to to().
Tween TweenSystem::move(Object& object, Vec3 end, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->position(); }, [o](Vec3 v) { o->setPosition(v); }, end, duration);
}

Tween TweenSystem::moveX(Object& object, float x, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->position().x; },
      [o](float v) {
        // The position is read afresh on each step and just x replaced, so y and z keep whatever
        // other code, such as a moveY running alongside, has set meanwhile.
        Vec3 p = o->position();
        p.x = v;
        o->setPosition(p);
      },
      x, duration);
}

Tween TweenSystem::moveY(Object& object, float y, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->position().y; },
      [o](float v) {
        Vec3 p = o->position();
        p.y = v;
        o->setPosition(p);
      },
      y, duration);
}

Tween TweenSystem::localMove(Object& object, Vec3 end, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localPosition; }, [o](Vec3 v) { o->transform().localPosition = v; },
      end, duration);
}

Tween TweenSystem::localMoveX(Object& object, float x, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localPosition.x; }, [o](float v) { o->transform().localPosition.x = v; },
      x, duration);
}

Tween TweenSystem::localMoveY(Object& object, float y, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localPosition.y; }, [o](float v) { o->transform().localPosition.y = v; },
      y, duration);
}

// Spreads one number over x, y and z and forwards to the Vec3 overload, so z is scaled as well.
Tween TweenSystem::scale(Object& object, float uniform, float duration) {
  return scale(object, Vec3{uniform, uniform, uniform}, duration);
}

// The end is a scale to arrive at, not a factor: unless the tween is made relative, going from 2
// to 3 with linear ease passes 2.5 halfway.
Tween TweenSystem::scale(Object& object, Vec3 end, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localScale; }, [o](Vec3 v) { o->transform().localScale = v; }, end,
      duration);
}

Tween TweenSystem::scaleX(Object& object, float x, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localScale.x; }, [o](float v) { o->transform().localScale.x = v; }, x,
      duration);
}

Tween TweenSystem::scaleY(Object& object, float y, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localScale.y; }, [o](float v) { o->transform().localScale.y = v; }, y,
      duration);
}

Tween TweenSystem::localJump(Object& object, Vec3 end, float power, int jumps, float duration, bool snapping) {
  Object* o = &object;
  return jump(
      object, [o] { return o->transform().localPosition; }, [o](Vec3 v) { o->transform().localPosition = v; },
      end, power, jumps, duration, snapping);
}

// The angle is interpolated as a plain number with no wrap-around: from 350 to 10 it turns back
// through 180 instead of going 20 degrees forward.
Tween TweenSystem::rotate(Object& object, float degrees, float duration) {
  Object* o = &object;
  return to(
      object, [o] { return o->transform().localRotation; }, [o](float v) { o->transform().localRotation = v; },
      degrees, duration);
}

}  // namespace engine

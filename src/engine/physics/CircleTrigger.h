#pragma once
#include "engine/physics/TriggerCollider.h"

namespace engine {

// A round trigger area; the radius grows with the larger of the object's x and y scale.
class CircleTrigger : public Cloneable<CircleTrigger, TriggerCollider> {
 public:
  CircleTrigger() = default;
  explicit CircleTrigger(float radius, Vec2 offset = {});

  float radius() const { return radius_; }
  // Throws std::invalid_argument on a negative or invalid radius (and keeps the old one).
  void setRadius(float radius);

  TriggerShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

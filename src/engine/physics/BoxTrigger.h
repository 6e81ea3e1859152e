#pragma once
#include "engine/physics/TriggerCollider.h"

namespace engine {

// A rectangular trigger area, size in the object's local units (scaled with the object).
class BoxTrigger : public Cloneable<BoxTrigger, TriggerCollider> {
 public:
  BoxTrigger() = default;
  explicit BoxTrigger(Vec2 size, Vec2 offset = {});

  Vec2 size() const { return size_; }
  // Throws std::invalid_argument on a negative or invalid size (and keeps the old one).
  void setSize(Vec2 size);

  TriggerShape worldShape() const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine

#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks the normal bullets, so that all of them in flight can be found when the costume changes
// their picture.
class EmptyNormalBullet : public engine::Cloneable<EmptyNormalBullet> {
 public:
  std::string typeName() const override { return "EmptyNormalBullet"; }
};

}  // namespace game

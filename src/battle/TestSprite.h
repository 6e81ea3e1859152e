#pragma once
#include "engine/core/Component.h"

namespace game {

// Carried by test pictures in the scene; no behaviour.
class TestSprite : public engine::Cloneable<TestSprite> {
 public:
  std::string typeName() const override { return "TestSprite"; }
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// Holds the death effect of a mob for the scene; no behaviour.
class DeadEffectHolder : public engine::Cloneable<DeadEffectHolder> {
 public:
  engine::Handle<engine::Object> deadEffect;
  void remapReferences(const engine::CloneMap& map) override { map.remap(deadEffect); }
  std::string typeName() const override { return "DeadEffectHolder"; }
};

}  // namespace game

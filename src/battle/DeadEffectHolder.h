#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// Holds the death effect of a mob for the scene; no behaviour.
class DeadEffectHolder : public engine::Cloneable<DeadEffectHolder> {
 public:
  engine::Ref<engine::Object> deadEffect;
  void declare(engine::Fields& f) override { f.ref("deadEffect", deadEffect); }
  std::string typeName() const override { return "DeadEffectHolder"; }
};

}  // namespace game

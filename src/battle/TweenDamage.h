#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Label.h"

namespace game {

// A floating damage number: pops up from half size, holds, then shrinks and fades and hides
// itself. A new hit while it is still showing restarts it with the new value, so a stream of
// hits keeps one number popping.
class TweenDamage : public engine::Cloneable<TweenDamage> {
 public:
  TweenDamage() = default;
  // A copy builds its own sequence when it becomes active.
  TweenDamage(const TweenDamage& other)
      : Cloneable(other), damageLabel(other.damageLabel), increaseScale(other.increaseScale) {}

  // Shows the number (scene).
  engine::Ref<engine::Label> damageLabel;
  // Scale at the peak of the pop (scene).
  float increaseScale = 2.0f;

  // Shows the object, writes the number and plays the pop from its start.
  void SetDamage(float damage);

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "TweenDamage"; }

 private:
  void BuildSequence();

  // The pop-and-fade; kept after it completes so that it can be restarted.
  engine::Sequence m_sequence;
  bool started_ = false;
  std::string text_;
};

}  // namespace game

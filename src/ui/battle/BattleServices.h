#pragma once
#include <string>

#include "battle/GameController.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// Where the outside services meet the battle: fills the battle controller's service slots (the
// ads manager, the games service's sign-in, scores and achievements, the review) and the screens'
// (rewarded ads and their reward dispatch, the games service's screens, the share sheet) when the
// battle scene loads, and empties them again when it goes.
class BattleServices : public engine::Cloneable<BattleServices> {
 public:
  void awake() override;
  void onDestroy() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "BattleServices"; }

  // The battle controller (scene).
  engine::Ref<GameController> gameController;
};

}  // namespace game

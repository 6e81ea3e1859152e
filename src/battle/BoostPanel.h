#pragma once
#include <string>

#include "battle/BattleHooks.h"
#include "battle/GameController.h"
#include "battle/ManageBoostGaugePanel.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// Holds the reward dispatch of the boost reward ads; its object stays hidden. What each reward
// does is filled in by the rewarded ads (ScreenServiceHooks::boostRewardedAction); until then a
// paid reward changes nothing, which is right while every boost is permanently on.
class BoostPanel : public engine::Cloneable<BoostPanel>, public BoostPanelHook {
 public:
  void BoostRewardedAction(REWARD_TYPE theType) override;

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "BoostPanel"; }

  // The boost gauges and the battle controller (scene), for the dispatch.
  engine::Ref<ManageBoostGaugePanel> manageBoostGaugePanel;
  engine::Ref<GameController> gameController;
};

}  // namespace game

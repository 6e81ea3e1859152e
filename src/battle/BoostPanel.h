#pragma once
#include <string>

#include "battle/BattleHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class GameController;
class ManageBoostGaugePanel;

// Holds the reward dispatch of the boost reward ads; its object stays hidden. What each reward
// does is filled in by the rewarded ads (ScreenServiceHooks::boostRewardedAction); until then a
// paid reward changes nothing, which is right while every boost is permanently on.
class BoostPanel : public engine::Cloneable<BoostPanel>, public BoostPanelHook {
 public:
  void BoostRewardedAction(REWARD_TYPE theType) override;

  void remapReferences(const engine::CloneMap& map) override;
  std::string typeName() const override { return "BoostPanel"; }

  // The boost gauges and the battle controller (scene), for the dispatch.
  engine::Handle<ManageBoostGaugePanel> manageBoostGaugePanel;
  engine::Handle<GameController> gameController;
};

}  // namespace game

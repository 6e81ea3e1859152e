#pragma once
#include <string>

#include "core/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;
class ManageBoostGaugePanel;

// Holds the reward dispatch of the boost reward ads; its object stays hidden. What each reward
// does belongs to the rewarded ads (Hooks::ads, AdsManagerHook::BoostRewardedAction); until they
// fill their slot a paid reward changes nothing, which is right while every boost is permanently on.
class BoostPanel : public engine::Cloneable<BoostPanel> {
 public:
  // Made where GameController is complete (its reference needs the type).
  BoostPanel();
  BoostPanel(const BoostPanel& other);
  ~BoostPanel() override;

  void BoostRewardedAction(REWARD_TYPE theType);

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "BoostPanel"; }

  // The boost gauges and the battle controller (scene), for the dispatch.
  engine::Ref<ManageBoostGaugePanel> manageBoostGaugePanel;
  engine::Ref<GameController> gameController;
};

}  // namespace game

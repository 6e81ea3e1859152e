/*
 * Passes each boost reward straight to the ads hook and declares two scene references by name.
 */
#include "battle/BoostPanel.h"

#include "battle/GameController.h"
#include "battle/ManageBoostGaugePanel.h"
#include "core/Hooks.h"
#include "engine/core/Object.h"

namespace game {

BoostPanel::BoostPanel() = default;
BoostPanel::BoostPanel(const BoostPanel& other) = default;
BoostPanel::~BoostPanel() = default;

void BoostPanel::BoostRewardedAction(REWARD_TYPE theType) {
  // Hooks::ads has to point to a hook before a reward arrives.
  Hooks::Instance().ads->BoostRewardedAction(theType);
}

void BoostPanel::declare(engine::Fields& f) {
  f.ref("manageBoostGaugePanel", manageBoostGaugePanel);
  f.ref("gameController", gameController);
}

}  // namespace game

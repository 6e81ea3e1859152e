/*
 * Passes a boost reward to the handler in the shared ScreenServiceHooks, handing over the panel
 * itself so that its two scene references can be reached.
 */
#include "battle/BoostPanel.h"

#include "battle/GameController.h"
#include "battle/ManageBoostGaugePanel.h"
#include "battle/ScreenServiceHooks.h"
#include "engine/core/Object.h"

namespace game {

void BoostPanel::BoostRewardedAction(REWARD_TYPE theType) {
  auto& hooks = ScreenServiceHooks::Instance();
  if (hooks.boostRewardedAction) hooks.boostRewardedAction(*this, theType);
}

void BoostPanel::declare(engine::Fields& f) {
  f.ref("manageBoostGaugePanel", manageBoostGaugePanel);
  f.ref("gameController", gameController);
}

}  // namespace game

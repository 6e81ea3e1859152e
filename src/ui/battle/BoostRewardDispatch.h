#pragma once
#include "core/RewardType.h"

namespace game {

class BoostPanel;

// What a rewarded ad pays, kind by kind: a boost (session flag, its gauge, a notice), the super
// boost (auto shot and power, the result panel's boost button spent, an alert) or the continue
// (an alert whose OK restarts the boss fight). Any other kind pays nothing.
void BoostRewardDispatch(BoostPanel& panel, REWARD_TYPE theType);

}  // namespace game

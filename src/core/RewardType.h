#pragma once

namespace game {

// The kind of reward a rewarded ad pays.
enum REWARD_TYPE : int {
  NONE = 0,
  BOOST_AUTO_ATTACK = 1001,
  BOOST_DOUBLE_POWER = 1002,
  BOOST_DOUBLE_COIN = 1003,
  SUPER_BOOST = 1004,
  CONTINUE = 1005,
};

}  // namespace game

#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "core/RewardType.h"

namespace game {

// What the services ask of the game above them, each implemented by one component of the battle
// scene and found there by type (a cross-cast), so that a service never names a class above it.

// The battle controller: an earned ad reward goes to its dispatch.
class BoostRewardReceiver {
 public:
  virtual ~BoostRewardReceiver() = default;
  virtual void ForwardBoostRewardedAction(REWARD_TYPE theType) = 0;
};

// The floating one-line notice.
class FloatingNotice {
 public:
  virtual ~FloatingNotice() = default;
  virtual void ShowText(const std::string& text) = 0;
};

// The notice shown for a number of seconds.
class TimedNotice {
 public:
  virtual ~TimedNotice() = default;
  virtual void Show(const std::string& text, float theTime) = 0;
};

// The first component of the running engine's scenes that is an I (hidden ones too), or null.
template <class I>
I* FindReceiver() {
  if (!engine::Engine::hasCurrent()) return nullptr;
  return engine::Engine::current().findObjectOfType<I>(true);
}
}  // namespace game

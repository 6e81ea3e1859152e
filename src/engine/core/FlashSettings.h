#pragma once
#include "engine/core/Engine.h"

namespace engine {

// The player's wish for calmer effects. With reduced flashes on, everything that flashes or shakes
// (animation tracks marked as a flash, a refused button's shake) swings only a quarter as far
// from where it comes to rest; everything else plays as before. One setting for every effect.
class FlashSettings : public EngineService {
 public:
  static constexpr float kReducedSwing = 0.25f;

  explicit FlashSettings(Engine&) {}
  bool reduced() const { return reduced_; }
  void setReduced(bool on) { reduced_ = on; }
  // How far a flash or a shake goes from its resting value: 1 normally, a quarter when reduced.
  float swing() const { return reduced_ ? kReducedSwing : 1.0f; }

 private:
  bool reduced_ = false;
};

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

namespace game {

// Placed on a window: every time the window is shown it slides down from above the screen
// (anchored y 1920) to offsetY in 0.7 s of real time, so it moves while the battle is paused.
class TweenWindow : public engine::Cloneable<TweenWindow> {
 public:
  TweenWindow() = default;
  // A clone gets the scene's settings; it builds its own slide for its own rectangle.
  TweenWindow(const TweenWindow& other) : Cloneable<TweenWindow>(other), offsetY(other.offsetY) {}

  void start() override;
  void onEnable() override;
  void declare(engine::Fields& fields) override;
  std::string typeName() const override { return "TweenWindow"; }

 private:
  engine::Sequence sequence;
  engine::RectTransform* rectTransform = nullptr;

 public:
  // The anchored y where the window comes to rest (scene).
  float offsetY = 0.0f;

 protected:
  // Seconds the slide waits before it starts, at every showing.
  virtual float slideDelay() const { return 0.0f; }
};

}  // namespace game

#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class Object;
}

namespace game {

// How the progression screens come and go: each slides up from below the screen into place and
// back down on real time (so it moves while the battle is paused), while the battle camera glides
// down on game time to make room. One place for the numbers the four screens share. The mob book
// alone slides on game time (realTime false), so a paused battle holds it where it is.
struct ScreenSlide {
  static constexpr float BELOW_THE_SCREEN = -1920.0f;
  static constexpr float SLIDE_SECONDS = 0.5f;
  static constexpr float CAMERA_BACK_SECONDS = 0.2f;

  // The screen's anchored y from below the screen to 0.
  static void SlideIn(engine::Object& screen, bool realTime = true);
  // The screen's anchored y from 0 to below the screen; then done (the screen hides itself there).
  static void SlideOut(engine::Object& screen, std::function<void()> done, bool realTime = true);
  // Moves the camera's object to y over `seconds` of game time (nothing without a camera).
  static void MoveCamera(const engine::Ref<engine::Camera>& camera, float y, float seconds);
  // Stops what is moving the camera and the screen, where they stand.
  static void StopTweens(const engine::Ref<engine::Camera>& camera, engine::Object& screen);
  // The closing of a screen: its tweens and the camera's stopped, the camera back to 0 in 0.2 s,
  // the screen slid out and hidden at the end.
  static void Close(const engine::Ref<engine::Camera>& camera, engine::Object& screen, bool realTime = true);
};

}  // namespace game

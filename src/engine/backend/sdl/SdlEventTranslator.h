#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/backend/Letterbox.h"
#include "engine/core/Input.h"

namespace engine {

// Turns SDL's events into the game's: one pointer (the left mouse button or the first finger) in
// canvas coordinates, the back key, focus and quit. A press that starts on a black bar is ignored;
// a drag that leaves the canvas is held to its edge, so every down gets its up.
class SdlEventTranslator {
 public:
  // Appends what event means to out (often nothing).
  void translate(const SDL_Event& event, const Letterbox& letterbox, std::vector<InputEvent>& out);
  bool pointerHeld() const { return mouseHeld_ || fingerHeld_; }

 private:
  void focus(bool focused, std::vector<InputEvent>& out);

  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 last_{};
  // Where the mouse was last seen in the window (pixels), held or not: the wheel scrolls there.
  Vec2 mouseAt_{};
  bool focused_ = true;
};

}  // namespace engine

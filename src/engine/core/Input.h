#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the platform reports. Pointer positions are canvas coordinates: 1080 x 1920, origin top left.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, Confirm, FocusLost, FocusGained, Quit, Wheel };
  Kind kind = Kind::PointerDown;
  Vec2 position{};
  // Wheel: notches turned, away from the player positive (toward the top of a list).
  float scroll = 0.0f;
};

// The input of the current frame, as the game reads it.
class Input {
 public:
  // A pointer went down this frame (a tap starts).
  bool pointerPressed() const { return pressed_; }
  bool pointerReleased() const { return released_; }
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }
  // The back key went down this frame.
  bool backPressed() const { return back_; }
  // The confirm key (Enter) went down this frame: the top dialog's default button takes it.
  bool confirmPressed() const { return confirm_; }
  // The dialog that pressed its default button took the key: nobody else this frame sees it.
  void claimConfirm() { confirm_ = false; }
  // This frame's events in arrival order (the UI reads them for taps, drags and flings).
  const std::vector<InputEvent>& events() const { return events_; }

  // Takes the events queued since the last frame (leaving the queue empty, without allocating).
  void beginFrame(std::vector<InputEvent>& incoming) {
    events_.swap(incoming);
    incoming.clear();
    pressed_ = released_ = back_ = confirm_ = false;
    for (const auto& e : events_) {
      switch (e.kind) {
        case InputEvent::Kind::PointerDown: pressed_ = held_ = true; position_ = e.position; break;
        case InputEvent::Kind::PointerMove: position_ = e.position; break;
        case InputEvent::Kind::PointerUp: released_ = true; held_ = false; position_ = e.position; break;
        case InputEvent::Kind::Back: back_ = true; break;
        case InputEvent::Kind::Confirm: confirm_ = true; break;
        default: break;
      }
    }
  }

 private:
  std::vector<InputEvent> events_;
  bool pressed_ = false, released_ = false, held_ = false, back_ = false, confirm_ = false;
  Vec2 position_{};
};

}  // namespace engine

#pragma once

namespace game {

// Something the device back key can close: a panel that is on the back-button stack.
class BackButtonInterface {
 public:
  virtual ~BackButtonInterface() = default;
  virtual void BackAction() = 0;
  // Enter: presses the panel's default button, if it has one on screen (true when pressed).
  virtual bool PressDefaultButton() { return false; }
};

}  // namespace game

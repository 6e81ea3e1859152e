/*
 * Lets Enter press a panel's default button, trying the listed ones in order.
 */
#include "shell/DialogPanel.h"

namespace game {

bool DialogPanel::PressDefaultButton() {
  // An unset entry or a refused press passes the turn on.
  for (std::size_t i = 0; i < defaultButtons.size(); ++i)
    if (engine::Button* button = defaultButtons[i]; button && button->press()) return true;
  return false;
}

void DialogPanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);
  f.ref("defaultButtons", defaultButtons);
}

}  // namespace game

/*
 * Shows a notice and starts a coroutine that hides it again.
 */
#include "shell/InformPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace game {

void InformPanel::Show(const std::string& text, float theTime) {
  object().setActive(true);
  if (auto* label = informText.get()) label->setText(text);
  appearTime = theTime;
  // After Show for 3 seconds and another for 5 one second later, the panel hides at second 3.
  startRoutine(hideAfter(appearTime));
}

engine::Routine InformPanel::hideAfter(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  object().setActive(false);
}


void InformPanel::declare(engine::Fields& f) {
  f.ref("informText", informText);
}

}  // namespace game

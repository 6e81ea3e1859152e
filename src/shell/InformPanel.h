#pragma once
#include <string>

#include "core/Hooks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"


namespace game {

// A plain notice that stays up for a given number of seconds of real time, so it also comes and
// goes while the battle is paused. Every Show starts its own timer and the first timer to end
// hides the panel (hiding ends the other timers with it).
class InformPanel : public engine::Cloneable<InformPanel, SceneSingleton<InformPanel>>, public InformPanelHook {
 public:
  void Show(const std::string& text, float theTime) override;

  std::string typeName() const override { return "InformPanel"; }
  void declare(engine::Fields& f) override;

  // The notice's text (scene).
  engine::Ref<engine::Label> informText;

 private:
  engine::Routine hideAfter(float seconds);
  float appearTime = 0.0f;
};

}  // namespace game

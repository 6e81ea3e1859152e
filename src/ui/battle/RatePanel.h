#pragma once
#include <string>

#include "battle/Hero.h"
#include "core/Hooks.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "shell/DialogPanel.h"

namespace game {

// The rating prompt offered after some boss wins: rate now, later, or never again. It sits on
// the back-button stack like the other windows, and the back key answers it as "later".
class RatePanel : public engine::Cloneable<RatePanel, DialogPanel>, public RatePanelHook {
 public:
  void RateAction();
  void DontShowAgainAction();
  void LaterAction();
  void BackAction() override { LaterAction(); }
  // The result panel offers the prompt after a boss win.
  void ShowRatePanel() override { object().setActive(true); }

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "RatePanel"; }

  engine::Ref<Hero> hero;  // (scene) reaches the battle controller
};

}  // namespace game

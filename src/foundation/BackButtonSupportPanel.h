#pragma once
#include <string>

#include "engine/core/Component.h"
#include "foundation/BackButtonInterface.h"

namespace game {

// The base of every panel the back key can close. Shown, it clears willDisable and goes on the
// back-button stack; hidden, it takes the top entry off. Its own back action simply hides the
// panel; panels with a closing animation replace it, set willDisable when they start closing
// (so that a second press during the animation is ignored) and hide themselves at its end.
// A derived panel that has its own enable or disable steps calls these first.
class BackButtonSupportPanel : public engine::Cloneable<BackButtonSupportPanel>, public BackButtonInterface {
 public:
  void onEnable() override;
  void onDisable() override;
  void BackAction() override;
  std::string typeName() const override { return "BackButtonSupportPanel"; }
  // Offers "BackAction" to data (a panel's back button); a derived panel that declares more calls
  // this first. The action calls the panel's own BackAction.
  void declare(engine::Fields& f) override;

  // Set by a derived panel's back action when it starts closing; cleared when shown again.
  bool willDisable = false;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/BackButtonSupportPanel.h"

namespace game {

// A window panel with a default button: when it is the top panel, Enter presses the first of its
// default buttons that is on screen and can be pressed (a panel of two views names one for each),
// as a finger would. The alert has its own two (its OK buttons).
class DialogPanel : public engine::Cloneable<DialogPanel, BackButtonSupportPanel> {
 public:
  bool PressDefaultButton() override;
  // Offers "defaultButtons" to data; a derived panel that declares more calls this first.
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "DialogPanel"; }

  engine::RefList<engine::Button> defaultButtons;  // (scene) none by default
};

}  // namespace game

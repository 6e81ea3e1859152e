#pragma once
#include <string>

#include "battle/GameController.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "shell/DialogPanel.h"

namespace game {

// The exit window the back key opens in normal play: quit (the settings are written first) or
// visit one of two other apps of the maker (links and event names are settings).
class ExitPanel : public engine::Cloneable<ExitPanel, DialogPanel> {
 public:
  void ExitButtonAction();
  // The two link buttons, 0 and 1.
  void OpenAppLink(int index);

  void onEnable() override;
  void onDisable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "ExitPanel"; }

  engine::Ref<GameController> gameController;  // (scene)
};

}  // namespace game

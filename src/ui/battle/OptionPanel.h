#pragma once
#include <string>

#include "battle/GameController.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/BackButtonSupportPanel.h"

namespace game {

// The options window: sound on or off (all game sound pauses), share the game's link, rate it.
// Its object is active when the battle scene loads, so that the saved sound setting holds from the
// first frame: it starts, applies the setting and hides itself without a sound or a back-stack
// entry. From then on it opens with its button on the battle screen and closes with the back key.
class OptionPanel : public engine::Cloneable<OptionPanel, BackButtonSupportPanel> {
 public:
  void RefreshSoundButton();
  void ToggleSoundButtonAction();
  void RateButtonAction();
  void ShareButtonAction();
  // The options button of the battle screen.
  void Show();

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "OptionPanel"; }

  // (scene)
  engine::Ref<engine::Label> soundText;
  engine::SpritePtr soundOnSprite;
  engine::SpritePtr soundOffSprite;
  engine::Ref<engine::Button> soundButton;
  engine::Ref<GameController> gameController;

 private:
  // Between the load and the first start: the panel is up only to apply the sound setting.
  bool preparing_ = true;
};

}  // namespace game

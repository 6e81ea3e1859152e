#pragma once
#include <string>

#include "battle/GameController.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/BackButtonSupportPanel.h"

namespace game {

// The options window: sound on or off (all game sound pauses), the music's and the effects' volumes
// (two sliders, full by default), reduced flashes (off by default: every flash and shake of the
// battle plays calmer), the six tips to read again, share the game's link, rate it. Its object is
// active when the battle scene loads, so that the saved settings hold from the first frame: it
// starts, applies them and hides itself without a sound or a back-stack entry. From then on it
// opens with its button on the battle screen and closes with the back key. Every setting is saved
// through the protected store as it changes.
class OptionPanel : public engine::Cloneable<OptionPanel, BackButtonSupportPanel> {
 public:
  void RefreshSoundButton();
  void ToggleSoundButtonAction();
  void RateButtonAction();
  void ShareButtonAction();
  // The sliders moved: the volume follows at once (also for the music playing) and is saved.
  void MusicVolumeChanged();
  void EffectVolumeChanged();
  void ToggleReducedFlashesAction();
  // Shows the six tip pictures in turn over the options; the saved tip bits stay as they are.
  void ShowTipsAction();
  // Applies the saved volumes and the flashes switch and shows them on the panel.
  void RefreshEffectOptions();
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
  // The volume sliders and their percent labels, the flashes switch's label (scene).
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> effectSlider;
  engine::Ref<engine::Label> musicVolumeText;
  engine::Ref<engine::Label> effectVolumeText;
  engine::Ref<engine::Label> flashesText;

 private:
  // Between the load and the first start: the panel is up only to apply the sound setting.
  bool preparing_ = true;
};

}  // namespace game

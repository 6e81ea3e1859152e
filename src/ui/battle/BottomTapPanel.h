#pragma once
#include <string>

#include "core/Hooks.h"
#include "battle/GameController.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/TipTargets.h"

namespace game {

// The tab bar of normal play: opens the upgrade, costume, team and mob-book screens one at a
// time, starts the boss challenge (asking first when the heroine is too weak), answers the boost
// button, and shows a new-item mark on each tab whose screen has something new.
class BottomTapPanel : public engine::Cloneable<BottomTapPanel>, public BottomTapPanelHook, public TipTargets {
 public:
  BottomTapPanel() = default;
  // A clone makes its own mark jumps when it starts.
  BottomTapPanel(const BottomTapPanel& other);

  // Hands the tips to the battle: the kills, the boss entry, the HUD and the result panel show
  // them through the battle's slots.
  void onEnable() override;
  void start() override;

  // Marks: the four screens' new-item flags, and the boss tab's jump while she is strong enough.
  void CheckNewmMarks() override;
  // Fever hides the tab bar.
  void SetActive(bool active) override { object().setActive(active); }
  // The level of the next boss on the boss tab.
  void RefreshChallengeMobThumbnail();
  // The boss tab's title tint and level badge follow the boss button's interactable state.
  void RefreshButtonsInteractable() override;
  void RefreshBoostText();

  // Buttons.
  void ShowBoostPanel();
  void ShowBoostPanelFromTip() override;
  void ShowCostumePanel();
  void ShowFirstCostumePanel() override;
  void ShowUPgradePanel();
  void ShowFirstUpgradePanel() override;
  void ShowMobBookPanel();
  void ShowTeamPanel();
  void ShowBossPanel() override;
  void ShowBotPanel();
  void ShowTeamRoulettePanel();

  // What the tips point at and open.
  void HideUpgradePanel() override;
  void StartBossCountdown() override;
  engine::Object* BoostButtonObject() override;
  engine::Object* UpgradeButtonObject() override;
  engine::Object* CostumeButtonObject() override;

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "BottomTapPanel"; }

  // Scene references.
  engine::Ref<engine::Object> costumePanel;
  engine::Ref<engine::Object> mobBookPanel;
  engine::Ref<engine::Object> teamPanel;
  engine::Ref<engine::Object> upgradePanel;
  engine::Ref<engine::Object> newmarkUpgrade;
  engine::Ref<engine::Object> newmarkCostume;
  engine::Ref<engine::Object> newMarkChallenge;
  engine::Ref<engine::Object> newmarkMobBook;
  engine::Ref<engine::Object> newMarkTeam;
  engine::Ref<GameController> gameController;
  engine::Ref<engine::Object> dimmedLayer;
  engine::Ref<engine::Button> boostButton;
  engine::Ref<engine::Button> costumeButton;
  engine::Ref<engine::Button> bossButton;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Button> teamButton;
  engine::Ref<engine::Button> mobbookButton;
  engine::Ref<engine::Label> numBoostLabel;
  engine::Ref<engine::Image> bossTitleImage;
  // Its parent object is the level badge.
  engine::Ref<engine::Label> challengeLevelText;

 private:
  // Hides every screen and shows `show` (none: hides them all).
  void showOnly(const engine::Ref<engine::Object>* show);
  engine::Tween jumpInPlace(engine::Object& mark, float delay);
  void startChallenge();

  engine::Tween challengeJump;
};

}  // namespace game

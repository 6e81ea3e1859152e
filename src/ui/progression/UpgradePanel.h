#pragma once
#include <string>

#include "core/Hooks.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "foundation/BackButtonSupportPanel.h"
#include "tables/UpgradeInfoParser.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

class UpgradeCell;

// The screen where silver buys the heroine's three attack values, one row each. It slides up over
// the battle while the camera moves down and the mob steps aside; the first time the player can
// afford an early normal-attack level, a guide arrow points at it while the game stands still.
class UpgradePanel : public engine::Cloneable<UpgradePanel, BackButtonSupportPanel>, public UpgradePanelHook {
 public:
  // Recolours every row's price.
  void Refresh() override;
  // The tab bar's marks follow the new cheapest price.
  void CheckNewMark();
  // While shown the game stands still and the tab bar is dimmed.
  void ShowGuideArrow(bool bShow);
  bool GuideArrowVisible() const;
  // The short flash on the bought row.
  void ShowEffect(UpgradeInfoParser::UPGRADE_TYPE upType);
  void BackAction() override;

  void onEnable() override;
  void onDisable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "UpgradePanel"; }

  // ---- scene ----
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<Hero> hero;
  engine::Ref<BottomTapPanel> bottomTapPanel;
  engine::Ref<GameController> gameController;
  engine::RefList<UpgradeCell> cells;
  engine::Ref<engine::Object> upgradeEffect;
  engine::Ref<engine::Object> attackEffectPos;
  engine::Ref<engine::Object> ruviAttackEffectPos;
  engine::Ref<engine::Object> probabilityEffectPos;
  engine::Ref<engine::Object> guideArrowRoot;

  // Where the camera rests while the screen is open.
  static constexpr float CAMERA_Y = -8.6f;
  static constexpr float EFFECT_SECONDS = 0.5f;

 private:
  void ShowFirstUpgradeGuide();
  void PlaySound(const engine::AudioClipPtr GameController::*clip);
  void HideEnemy(bool bHide);
  engine::Routine EffectRoutine();
};

}  // namespace game

#pragma once
#include <string>

#include "core/Hooks.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "foundation/BackButtonSupportPanel.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

class CostumeCell;

// The screen of every costume in the table: the one worn in large with its name, description and
// the bonuses of the whole collection, above a scrolled list of rows made from one template. A
// costume is bought with tiger oil (after a confirmation), or unlocked by kills or by the stage;
// an owned one is worn with a tap. Her bullets change at once, her look when the screen closes.
class CostumePanel : public engine::Cloneable<CostumePanel, BackButtonSupportPanel>, public CostumePanelHook {
 public:
  CostumePanel() = default;
  // A copy takes the scene's values; it builds its own rows.
  CostumePanel(const CostumePanel& other);

  void RemakeCells();
  CostumeCell* GetCostumeCell(int code) const;
  void SelectCostume(int code);
  void ShowCostumeEffect();
  void ShowGuideArrow(bool bShow) override;
  bool GuideArrowVisible() const;
  void BackAction() override;
  // The OK of the tiger-oil confirmation.
  void BuyWithTigerOil(int code);
  int SelectedCostumeCode() const { return selectedCostumeCode; }

  void onEnable() override;
  void onDisable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "CostumePanel"; }

  // ---- scene ----
  engine::Ref<engine::Camera> mainCamera;
  engine::Template costumeCellTemplate;
  engine::Ref<engine::RectTransform> contentView;
  engine::Ref<engine::Image> frontImage;
  engine::Ref<engine::Label> nameText;
  engine::Ref<engine::Label> descText;
  engine::Ref<engine::Label> affectText;
  engine::Ref<engine::Label> affectTitleText;
  engine::Ref<BottomTapPanel> bottomTapPanel;
  engine::Ref<GameController> gameController;
  engine::Ref<Hero> hero;
  engine::Ref<engine::Object> costumeEffect;
  engine::Ref<engine::Object> guideArrowRoot;
  engine::Ref<engine::ScrollView> scrollRect;
  // The list's grid: columns, cell size and gap, in canvas units.
  int columns = 2;
  float cellWidth = 480.0f;
  float cellHeight = 300.0f;
  float cellGap = 16.0f;

  static constexpr float CAMERA_Y = -9.8f;
  static constexpr float EFFECT_SECONDS = 1.0f;

 private:
  friend class CostumeCell;
  engine::Routine EffectRoutine();
  void PlaySound(const engine::AudioClipPtr GameController::*clip);
  // The purchase's common end: sound, flash, and the new bullet picture.
  void Obtained(const CostumeInfo& info);
  void ReportFashionAchievement();

  int selectedCostumeCode = 0;
  bool bCellsMade = false;
};

}  // namespace game

#pragma once
#include <string>

#include "battle/GameController.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/BackButtonSupportPanel.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

// The book of the hundred mobs: a grid of one cell per mob, made from one template at the first
// opening, and the details of the one selected. Mobs up to the highest stage are met and shown;
// the next one (the next boss) keeps its silhouette but tells its name; the rest are question
// marks. The book slides on game time, and opening it counts everything met as seen.
class MobBookPanel : public engine::Cloneable<MobBookPanel, BackButtonSupportPanel> {
 public:
  MobBookPanel() = default;
  // A copy takes the scene's values; it builds its own grid.
  MobBookPanel(const MobBookPanel& other);

  static constexpr int NUM_MOBS = 100;
  static constexpr float CAMERA_Y = -9.8f;

  bool MakeCells();
  void SetEnemyInfo(int code);
  void BackAction() override;

  void onEnable() override;
  void onDisable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "MobBookPanel"; }

  // ---- scene ----
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::RectTransform> contentView;
  engine::Ref<engine::Label> nameText;
  engine::Ref<engine::Label> descText;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Image> mobImage;
  int selectedCode = 1;
  int pendingMaxLevel = 0;
  engine::Template cellTemplate;
  engine::Ref<engine::Object> questionMark;
  engine::Ref<BottomTapPanel> bottomTapPanel;
  engine::Ref<GameController> gameController;
  engine::SpritePtr unlockSpriteBox;
  // The grid: columns, cell size and gap, in canvas units.
  int columns = 5;
  float cellWidth = 196.0f;
  float cellHeight = 196.0f;
  float cellGap = 10.0f;

 private:
  // The saved highest stage, as a mob the book holds (1 to 100).
  static int HighestMet();
  void PlaySound(const engine::AudioClipPtr GameController::*clip);

  bool bShownOnce = false;
};

}  // namespace game

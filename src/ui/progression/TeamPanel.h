#pragma once
#include <string>

#include "battle/Hero.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/BackButtonSupportPanel.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

class TeamCell;

// The screen of every companion of the team table, one row each made from one template, in table
// order: join or quit (eight at most), level up with silver. The team beside Ruvi is rebuilt at
// each join or quit; the levels bought reach her companions' bullets when the screen closes.
class TeamPanel : public engine::Cloneable<TeamPanel, BackButtonSupportPanel> {
 public:
  TeamPanel() = default;
  // A copy takes the scene's values; it builds its own rows.
  TeamPanel(const TeamPanel& other);

  void MakeCells();
  void RefreshCells();
  TeamCell* GetTeamCell(int code) const;
  void BackAction() override;

  void onEnable() override;
  void onDisable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "TeamPanel"; }

  // ---- scene ----
  engine::Ref<engine::RectTransform> contentView;
  engine::Template teamCellTemplate;
  engine::Ref<BottomTapPanel> bottomTapPanel;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<Hero> hero;
  // The list's layout: one row a companion.
  float cellWidth = 1000.0f;
  float cellHeight = 200.0f;
  float cellGap = 12.0f;

 private:
  bool bCellsMade = false;
};

// The shell of the team roulette: it only slides in and out. Nothing opens it yet; the tab bar's
// roulette button says the feature is coming.
class TeamRoulettePanel : public engine::Cloneable<TeamRoulettePanel, BackButtonSupportPanel> {
 public:
  void onEnable() override;
  void BackAction() override;
  std::string typeName() const override { return "TeamRoulettePanel"; }
};

}  // namespace game

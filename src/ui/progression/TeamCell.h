#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tables/TeamInfo.h"

namespace game {

class TeamPanel;

// One companion of the team screen's list: picture, level and power, a join/quit button and a
// level-up button priced in silver; while the highest stage is below the companion's own, a
// locked button naming that stage stands in for the level-up and the row is dark.
class TeamCell : public engine::Cloneable<TeamCell> {
 public:
  void SetTeamInfo(const TeamInfo* info);
  void Refresh();
  // The level-up button: the table price in silver for one level, up to the remote cap.
  void LevelupAction();
  // The join/quit button: at most eight in the team.
  void JoinAction();
  void JoinTeam();
  void QuitTeam();
  bool IsLocked() const;

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "TeamCell"; }

  // ---- scene ----
  engine::Ref<engine::Image> thumbanilImage;
  const TeamInfo* teamInfo = nullptr;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::Label> lockButtonText;
  engine::Ref<engine::Label> priceButtonText;
  engine::Ref<engine::Label> joinText;
  engine::Ref<engine::Object> lockButtonRoot;
  engine::Ref<engine::Object> unlockButtonRoot;
  engine::Ref<engine::Button> joinButton;
  engine::Ref<engine::Label> levelText;

  // The level-up label: the price grows by a tenth of the table price per level, though a level
  // always costs the table price.
  static std::string PriceLabel(int price, int level);

 private:
  friend class TeamPanel;
  void RefreshJoinText();
  int MaxLevel() const;

  TeamPanel* teamPanel = nullptr;
};

}  // namespace game

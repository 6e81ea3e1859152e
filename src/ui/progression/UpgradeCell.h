#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "tables/UpgradeInfoParser.h"

namespace game {

class UpgradePanel;

// One row of the upgrade screen: the value of one attack now, after the next level, and the
// silver that level costs. A tap buys the level when the silver suffices.
class UpgradeCell : public engine::Cloneable<UpgradeCell> {
 public:
  // Written when the row is shown and after each purchase.
  void Refresh();
  // Red while the silver does not reach the price, white otherwise.
  void RefreshPriceTextColor();
  // The tap on the row.
  void LevelupAction();

  // "##.##": at most two decimals, no trailing zeros, no leading zero, empty for zero
  // (12.5, .25, 3.14, 100).
  static std::string FormatValue(float value);

  void onEnable() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "UpgradeCell"; }

  // ---- scene ----
  engine::Ref<engine::Label> previousValueText;
  engine::Ref<engine::Label> nextValueText;
  engine::Ref<engine::Label> priceText;
  UpgradeInfoParser::UPGRADE_TYPE upgradeType = UpgradeInfoParser::NORMAL_ATTACK;
  // The price last computed by Refresh.
  int upgradePrice = 0;
  engine::Ref<UpgradePanel> upgradePanel;

 private:
  // The last level of the table has been bought: nothing more to sell on this row.
  bool bMaxLevel = false;
};

}  // namespace game

/*
 * Shows one upgrade's current value, next value and price, and sells the next level. Refresh
 * derives all of these from the stored level and keeps the price and the sold-out flag for later
 * taps. LevelupAction relies on those two fields, so Refresh must have run before a tap; onEnable
 * sees to that. After a sale the row redraws itself, and its panel recolours the prices, updates
 * the tab marks and plays the flash.
 */
#include "ui/progression/UpgradeCell.h"

#include <cmath>
#include <cstdio>

#include "battle/GameController.h"
#include "core/GameCenter.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "foundation/Util.h"
#include "services/GACenter.h"
#include "ui/battle/RefusedTap.h"
#include "ui/progression/UpgradePanel.h"

namespace game {

using Brisvale::GACenter;

// Prints two decimals, then trims: 100 goes "100.00", "100.", "100"; -0.5 goes "-0.50", "-0.5",
// "-.5"; 0 ends up empty. Infinity and NaN give an empty text too.
std::string UpgradeCell::FormatValue(float value) {
  if (!std::isfinite(value)) return {};
  // The largest float has 39 digits before the point, so sign, decimals and terminator still fit
  // in 64.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  // The point stops this trim, so the zeros of 100 itself survive.
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  const bool negative = !text.empty() && text.front() == '-';
  std::string digits = negative ? text.substr(1) : text;
  if (digits.rfind("0", 0) == 0) digits.erase(0, 1);  // "0.25" shows ".25", "0" shows nothing
  if (digits.empty()) return {};
  return negative ? "-" + digits : digits;
}

void UpgradeCell::onEnable() { Refresh(); }

void UpgradeCell::Refresh() {
  auto& rules = UpgradeInfoParser::Instance();
  const int level = UpgradeInfoParser::StoredLevel(upgradeType);
  bMaxLevel = rules.IsMaxUpgradeLevel(level);
  upgradePrice = rules.GetUpgradePrice(upgradeType, level);
  const float previous = rules.GetUpgradeValue(upgradeType, level);
  // At the last level there is no level + 1 to look up, so both labels show the same value.
  const float next = bMaxLevel ? previous : rules.GetUpgradeValue(upgradeType, level + 1);
  if (engine::Label* l = previousValueText.get()) l->setText(FormatValue(previous));
  if (engine::Label* l = nextValueText.get()) l->setText(FormatValue(next));
  if (engine::Label* l = priceText.get()) l->setText(bMaxLevel ? "MAX" : std::to_string(upgradePrice));
  // A purchase lowers the silver for all rows, so the panel recolours them together; a row without
  // a panel colours only itself.
  if (UpgradePanel* panel = upgradePanel.get())
    panel->Refresh();
  else
    RefreshPriceTextColor();
}

void UpgradeCell::RefreshPriceTextColor() {
  if (engine::Label* l = priceText.get())
    l->setColor(!bMaxLevel && GameCenter::Instance().Coin() < upgradePrice ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                                                           : engine::Color::white());
}

void UpgradeCell::LevelupAction() {
  UpgradePanel* panel = upgradePanel.get();
  if (panel && panel->GuideArrowVisible()) {
    GACenter::Instance().LogEvent(GACenter::FIRST, "upgrade");
    // The arrow must go before BackAction, which refuses to close while it is visible. The
    // purchase below still goes ahead as the screen slides away.
    panel->ShowGuideArrow(false);
    panel->BackAction();
  }
  // The last level of the table is sold out; its price reads as the int limit, which a full purse
  // would otherwise meet.
  if (bMaxLevel || !Util::EnoughSilver(upgradePrice)) {
    // The price's button shakes no.
    if (engine::Label* l = priceText.get())
      if (engine::Object* button = l->object().parent()) RefusedTap::Refuse(*button);
    return;
  }
  if (panel)
    if (GameController* gc = panel->gameController.get()) gc->PlaySound(gc->upgradeClip);
  // The silver is taken before Refresh, which overwrites upgradePrice with the price of the
  // following level.
  GameCenter::Instance().SetCoin(GameCenter::Instance().Coin() - upgradePrice);
  UpgradeInfoParser::Instance().DoUpgrade(upgradeType);
  Refresh();
  if (panel) {
    panel->CheckNewMark();
    panel->ShowEffect(upgradeType);
  }
}

void UpgradeCell::declare(engine::Fields& f) {
  f.ref("previousValueText", previousValueText);
  f.ref("nextValueText", nextValueText);
  f.ref("priceText", priceText);
  f.value("upgradeType", upgradeType,
          {{"NORMAL_ATTACK", UpgradeInfoParser::NORMAL_ATTACK},
           {"RUVI_PROBABILITY", UpgradeInfoParser::RUVI_PROBABILITY},
           {"RUVI_ATTACK", UpgradeInfoParser::RUVI_ATTACK}});
  f.value("upgradePrice", upgradePrice);
  f.ref("upgradePanel", upgradePanel);
  f.action("LevelupAction", [this] { LevelupAction(); });
}

}  // namespace game

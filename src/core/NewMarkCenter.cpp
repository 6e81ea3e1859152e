/*
 * Keeps one costume price and the cheapest upgrade price as thresholds, and compares them with the
 * session's tiger oil and coins to decide whether a tab is marked. The thresholds are snapshots:
 * the checks read only the stored numbers, so the matching Calculate method has to run again once
 * a costume is bought or an upgrade level changes.
 */
#include "core/NewMarkCenter.h"

#include <climits>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "tables/CostumeInfoParser.h"
#include "tables/UpgradeInfoParser.h"

namespace game {

void NewMarkCenter::Initialize() {
  Singleton<NewMarkCenter>::Initialize();
  CalculateLowerCostumeTigerOil();
  CalculateLowerUpgradeSilver();
  lowerMobLevel = GameProperty::Instance().GetCheckedMobLevel();
}

void NewMarkCenter::CalculateLowerCostumeTigerOil() {
  const GameDataCenter& owned = GameDataCenter::Instance();
  for (const auto& [code, info] : CostumeInfoParser::Instance().infos) {
    if (info.priceType == CostumeInfo::OIL && !owned.ContainCostume(code)) {
      lowerCostumeTirgerOil = info.price;
      return;
    }
  }
  lowerCostumeTirgerOil = NOTHING_TO_BUY;
}

void NewMarkCenter::CalculateLowerUpgradeSilver() {
  using U = UpgradeInfoParser;
  const U& rules = U::Instance();
  GameProperty& p = GameProperty::Instance();
  int lowest = rules.GetUpgradePrice(U::NORMAL_ATTACK, p.GetLvNormalShot());
  if (int price = rules.GetUpgradePrice(U::RUVI_ATTACK, p.GetLvRuviShot()); price < lowest) lowest = price;
  if (int price = rules.GetUpgradePrice(U::RUVI_PROBABILITY, p.GetLvRuviProbability()); price < lowest)
    lowest = price;
  lowerUpgradeSilver = lowest;
}

// With next prices of 300, 120 and 500 the threshold is 120: 119 coins give false, 120 give true.
// The first test matters when Coin() itself stands at the largest int, where the comparison alone
// would be true.
bool NewMarkCenter::IsNewMarkUpgrade() const {
  return lowerUpgradeSilver != NOTHING_TO_BUY && GameCenter::Instance().Coin() >= lowerUpgradeSilver;
}

bool NewMarkCenter::IsNewMarkCostume() const {
  return lowerCostumeTirgerOil != NOTHING_TO_BUY &&
         GameCenter::Instance().TigerOil() >= lowerCostumeTirgerOil;
}

bool NewMarkCenter::IsNewMarkMobLevel() const { return lowerMobLevel < GameCenter::Instance().Stage(); }

}  // namespace game

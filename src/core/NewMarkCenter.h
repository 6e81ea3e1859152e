#pragma once
#include <climits>

#include "foundation/Singleton.h"

namespace game {

// Whether the tab bar shows a "new" mark on the upgrade, costume, mob book and team tabs.
class NewMarkCenter : public Singleton<NewMarkCenter> {
 public:
  // Thresholds first, then the mob book level from "checked_mob_level".
  void Initialize() override;

  // The price of the first costume in table order that is sold for tiger oil and not owned. When
  // every such costume is owned there is nothing to buy: the threshold becomes NOTHING_TO_BUY.
  void CalculateLowerCostumeTigerOil();
  // The cheapest next level of the three upgrades (the first of equal prices wins); NOTHING_TO_BUY
  // when all three are at their last level (their price reads as the largest int).
  void CalculateLowerUpgradeSilver();

  // A threshold that no purse meets, not even one that has stopped at the int limit.
  static constexpr int NOTHING_TO_BUY = INT_MAX;

  bool IsNewMarkUpgrade() const;
  bool IsNewMarkCostume() const;
  bool IsNewMarkMobLevel() const;

  // The stage up to which the mob book has been looked at.
  int lowerMobLevel = 0;
  int lowerCostumeTirgerOil = 0;
  int lowerUpgradeSilver = 0;
  // Set by the result panel after a boss win (new stage a multiple of 5); cleared by the team screen.
  bool isNewMarkTeam = false;

 private:
  friend class Singleton<NewMarkCenter>;
  NewMarkCenter() = default;
};

}  // namespace game

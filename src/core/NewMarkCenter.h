#pragma once
#include "foundation/Singleton.h"

// Whether the tab bar shows a "new" mark on the upgrade, costume, mob book and team tabs.
class NewMarkCenter : public Singleton<NewMarkCenter> {
 public:
  // Thresholds first, then the mob book level from "checked_mob_level".
  void Initialize() override;

  // The price of the first costume in table order that is sold for tiger oil and not owned. When
  // every such costume is owned there is nothing to buy, and the threshold becomes unreachable.
  void CalculateLowerCostumeTigerOil();
  // The cheapest next level of the three upgrades (the first of equal prices wins).
  void CalculateLowerUpgradeSilver();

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

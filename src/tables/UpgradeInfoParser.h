#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "tables/TableCells.h"
#include "tables/UpgradeInfo.h"

namespace game {

// The upgrade table and its rules, in 32-bit floats. Levels interpolate between rows in ninths;
// the price of the next level is a fraction (0.1111 rising by 0.001 per level) of a row's
// totalCoin. Paying is the caller's job.
//
// Past the end of the table: the last level that can be bought is GetMaxUpgradeLevel()
// (9 x (rows - 2)), whose value is exactly row (rows - 2)'s. At that level and above the value
// stays there, the price reads as the largest int and DoUpgrade does nothing. Silver stops at the
// int limit instead of wrapping (GameCenter::AddCoin), so a full purse meets that price: a screen
// must ask IsMaxUpgradeLevel before it takes silver.
class UpgradeInfoParser : public Singleton<UpgradeInfoParser> {
 public:
  enum UPGRADE_TYPE : int { NORMAL_ATTACK = 0, RUVI_PROBABILITY = 1, RUVI_ATTACK = 2 };
  // What the columns may hold (see Load).
  static constexpr int kMaxHitPoints = 1000000000;
  static constexpr int kMaxAttack = 100000000;
  static constexpr int kMaxCoinPerKill = 100000000;
  static constexpr int MAX_UPGRADE_MOD = 9;

  UpgradeInfoParser();
  // Loads "upgradeInfo"; a malformed table throws TableError.
  // A TableError unless the table has every row the game looks up (the game checks at start).
  void CheckComplete() const;
  void Initialize() override;
  void Load(const TableCells& cells);

  // The row at that index (a stage, or a level / 9); throws std::out_of_range past the table.
  const UpgradeInfo& GetUpgradeInfo(int level) const;
  // Silver for the level after `level`; 0 for an unknown type.
  int GetUpgradePrice(UPGRADE_TYPE type, int level) const;
  // The attack value at `level`; 0 for an unknown type.
  float GetUpgradeValue(UPGRADE_TYPE type, int level) const;
  // Raises the stored level of the type by one and reports it (upgradeLogHook).
  void DoUpgrade(UPGRADE_TYPE type);

  int GetMaxUpgradeLevel() const;
  bool IsMaxUpgradeLevel(int level) const { return level >= GetMaxUpgradeLevel(); }
  // The saved level of a type ("lv_normal_shot", "lv_ruvi_probability", "lv_ruvi_host").
  static int StoredLevel(UPGRADE_TYPE type);

  std::vector<UpgradeInfo> infos;
  // The float nearest 0.11111111: the step between rows and the base price fraction.
  float perMultiplyer;

  // The analytics seam: called by DoUpgrade with ("up_nattack" | "up_ruviprob" | "up_ruviattack",
  // "upgradeLv", new level); the analytics layer logs it as a GAME event.
  std::function<void(const std::string& action, const std::string& param, int value)> upgradeLogHook;
};

}  // namespace game

/*
 * Loads the upgrade rows and derives attack values and prices from them. A level splits into a row
 * index (level / 9) and a remainder from 0 to 8; the value moves from that row toward the next by
 * ninths, and the price takes a share of one row's totalCoin. GetMaxUpgradeLevel keeps both
 * calculations inside the table. DoUpgrade raises the level kept in GameProperty and tells the log
 * hook, but takes no silver, so the caller has to check the limit and charge first.
 */
#include "tables/UpgradeInfoParser.h"

#include <climits>
#include <stdexcept>

#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "tables/TableError.h"

namespace game {

UpgradeInfoParser::UpgradeInfoParser() : perMultiplyer(0.11111111f) {}

void UpgradeInfoParser::Initialize() {
  Singleton<UpgradeInfoParser>::Initialize();
  Load(TableCells::Load("upgradeInfo"));
}

void UpgradeInfoParser::CheckComplete() const {
  // Row s is read at stage s, up to the last stage.
  RequireTableRows("upgradeInfo", static_cast<int>(infos.size()), GameCenter::MAX_STAGE + 1,
                   "a row for every stage from 0 to " + std::to_string(GameCenter::MAX_STAGE));
}

// The new rows replace infos after the last one has parsed, so a failed load keeps the old table.
void UpgradeInfoParser::Load(const TableCells& cells) {
  std::vector<UpgradeInfo> rows;
  for (int r = 1; r < cells.dataRowEnd(); ++r) {
    UpgradeInfo info;
    // The last row has mobs of about 2e7 and bosses of about 9e7 hit points, shots of about 8e5
    // and Ruvi shots of about 3e6, and 2.5e6 silver a kill. A shot's power is raised by the
    // remote multiplier (at most 10) and by bonus percents before it becomes an int, so the attack
    // columns stop at 1e8; prices are computed in floats from totalCoin and fit an int whatever it
    // holds.
    info.hp = cells.Int(1, r, 1, kMaxHitPoints);
    info.bossHp = cells.Int(2, r, 1, kMaxHitPoints);
    info.damgePerShot = cells.Int(3, r, 0, kMaxAttack);
    info.coinPerKill = cells.Int(4, r, 0, kMaxCoinPerKill);
    info.totalCoin = cells.Int(5, r, 0, INT_MAX);
    info.bonusMultiplyer = cells.Float(6, r);
    info.ruviProbability = cells.Float(7, r, 0.0f, 100.0f);
    info.ruviAttack = cells.Int(8, r, 0, kMaxAttack);
    rows.push_back(info);
  }
  infos = std::move(rows);
}

const UpgradeInfo& UpgradeInfoParser::GetUpgradeInfo(int level) const {
  if (level < 0 || level >= static_cast<int>(infos.size()))
    throw std::out_of_range("upgradeInfo has no row " + std::to_string(level) + " (it has " +
                            std::to_string(infos.size()) + ")");
  return infos[static_cast<std::size_t>(level)];
}

// Stopping two rows short leaves room for the rows read ahead. With 12 rows the limit is 90: the
// value there reads rows 10 and 11, and the price at level 89 reads at most row 9 + 2 = 11, the
// last one. Fewer than two rows give a limit of 0, so level 0 already counts as the maximum.
int UpgradeInfoParser::GetMaxUpgradeLevel() const {
  int rows = static_cast<int>(infos.size());
  return rows < 2 ? 0 : MAX_UPGRADE_MOD * (rows - 2);
}

int UpgradeInfoParser::GetUpgradePrice(UPGRADE_TYPE type, int level) const {
  if (type != NORMAL_ATTACK && type != RUVI_ATTACK && type != RUVI_PROBABILITY) return 0;
  // This must come before the row lookups: below the limit, row q + 2 is sure to exist.
  if (IsMaxUpgradeLevel(level)) return INT_MAX;
  const int q = level / MAX_UPGRADE_MOD;
  const int k = level - MAX_UPGRADE_MOD * q;
  const float step = static_cast<float>(k) * 0.001f;
  // Level 20 gives q = 2 and k = 2, so the share is about 0.1111 + 0.002 = 0.1131. If row 2 has a
  // totalCoin of 1000, the normal attack costs 113 after the fraction is dropped.
  const float m = perMultiplyer + step;
  float price = 0.0f;
  switch (type) {
    case NORMAL_ATTACK:
      price = m * static_cast<float>(GetUpgradeInfo(q).totalCoin);
      break;
    case RUVI_ATTACK:
      // Doubling in 64 bits matters because totalCoin may be as large as INT_MAX.
      price = static_cast<float>(2LL * GetUpgradeInfo(q).totalCoin) * m;
      break;
    case RUVI_PROBABILITY:
      // The probability price is taken two rows further on than the others: level 20 uses row 4.
      price = m * static_cast<float>(GetUpgradeInfo(q + 2).totalCoin);
      break;
  }
  // The bound is 2 to the power 31, the first float an int cannot hold; converting it or anything
  // above would be undefined behaviour.
  if (!(price < 2147483648.0f)) return INT_MAX;
  return static_cast<int>(price);
}

float UpgradeInfoParser::GetUpgradeValue(UPGRADE_TYPE type, int level) const {
  if (type != NORMAL_ATTACK && type != RUVI_ATTACK && type != RUVI_PROBABILITY) return 0.0f;
  // Levels past the end take the value of the last one that can be bought. There k is 0, so row q
  // + 1 adds nothing to the result, yet it must exist because it is still looked up.
  if (level > GetMaxUpgradeLevel()) level = GetMaxUpgradeLevel();
  const int q = level / MAX_UPGRADE_MOD;
  const int k = level - MAX_UPGRADE_MOD * q;
  // At level 20 the weight is 2/9: with attacks of 100 in row 2 and 190 in row 3, the value is 100
  // + 20 = 120.
  const float w = perMultiplyer * static_cast<float>(k);
  const UpgradeInfo& a = GetUpgradeInfo(q);
  const UpgradeInfo& b = GetUpgradeInfo(q + 1);
  switch (type) {
    case NORMAL_ATTACK: {
      const float span = static_cast<float>(b.damgePerShot - a.damgePerShot);
      const float moved = w * span;
      return static_cast<float>(a.damgePerShot) + moved;
    }
    case RUVI_ATTACK: {
      const float span = static_cast<float>(b.ruviAttack - a.ruviAttack);
      const float moved = w * span;
      return static_cast<float>(a.ruviAttack) + moved;
    }
    case RUVI_PROBABILITY: {
      const float span = b.ruviProbability - a.ruviProbability;
      const float moved = w * span;
      return a.ruviProbability + moved;
    }
  }
  return 0.0f;
}

int UpgradeInfoParser::StoredLevel(UPGRADE_TYPE type) {
  GameProperty& p = GameProperty::Instance();
  switch (type) {
    case NORMAL_ATTACK:
      return p.GetLvNormalShot();
    case RUVI_PROBABILITY:
      return p.GetLvRuviProbability();
    case RUVI_ATTACK:
      return p.GetLvRuviShot();
  }
  return 0;
}

void UpgradeInfoParser::DoUpgrade(UPGRADE_TYPE type) {
  // Unknown types leave before the limit is tested, since StoredLevel answers 0 for them and 0
  // would look like an ordinary level.
  if (type != NORMAL_ATTACK && type != RUVI_ATTACK && type != RUVI_PROBABILITY) return;
  if (IsMaxUpgradeLevel(StoredLevel(type))) return;
  GameProperty& p = GameProperty::Instance();
  const char* action = nullptr;
  switch (type) {
    case NORMAL_ATTACK:
      p.AddLvNormalShot();
      action = "up_nattack";
      break;
    case RUVI_PROBABILITY:
      p.AddLvRuviProbability();
      action = "up_ruviprob";
      break;
    case RUVI_ATTACK:
      p.AddLvRuviShot();
      action = "up_ruviattack";
      break;
  }
  // The level is read again after the increase, so the hook receives the new one. The hook may be
  // unset, hence the test.
  if (upgradeLogHook) upgradeLogHook(action, "upgradeLv", StoredLevel(type));
}

}  // namespace game

/*
 * Reads the mob table into memory and hands its rows out by position. Initialize runs the base
 * class step and then Load, which fills infos; CheckComplete and GetEnemyInfo both read that
 * vector, so they depend on a finished load.
 */
#include "tables/EnemyInfoParser.h"

#include <stdexcept>

#include "core/GameCenter.h"
#include "tables/TableError.h"

namespace game {

void EnemyInfoParser::Initialize() {
  Singleton<EnemyInfoParser>::Initialize();
  Load(TableCells::Load("enemyInfo"));
}

void EnemyInfoParser::CheckComplete() const {
  // The mob book lists every level, and a boss win looks up the next stage's mob.
  RequireTableRows("enemyInfo", static_cast<int>(infos.size()), GameCenter::MAX_STAGE,
                   "a mob for every level from 1 to " + std::to_string(GameCenter::MAX_STAGE));
}

// Rows collect in a local vector that replaces infos at the end, so a TableError from a bad cell
// leaves the earlier contents untouched.
void EnemyInfoParser::Load(const TableCells& cells) {
  std::vector<EnemyInfo> rows;
  for (int r = 1; r < cells.dataRowEnd(); ++r) {
    EnemyInfo info;
    info.code = cells.Int(0, r);
    info.tigerOil = cells.Int(1, r, 0, 1000000);
    // Names first, then descriptions, unlike the costume table.
    info.name_ko = cells.Text(2, r);
    info.name_en = cells.Text(3, r);
    info.name_cn = cells.Text(4, r);
    info.desc_ko = cells.Text(5, r);
    info.desc_en = cells.Text(6, r);
    info.desc_cn = cells.Text(7, r);
    info.level = static_cast<int>(rows.size()) + 1;
    rows.push_back(std::move(info));
  }
  infos = std::move(rows);
}

// The argument is a level, not EnemyInfo::code: level 1 reads index 0.
const EnemyInfo& EnemyInfoParser::GetEnemyInfo(int code) const {
  if (code < 1 || code > static_cast<int>(infos.size()))
    throw std::out_of_range("enemyInfo has no mob level " + std::to_string(code));
  return infos[static_cast<std::size_t>(code - 1)];
}

}  // namespace game

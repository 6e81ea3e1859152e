/*
 * Loads the companions into a map that keeps file order, and works out how far the player is
 * between two unlocks. The progress search depends on that order: it stops at the first companion
 * whose stage lies above the cleared one, so the table must be sorted by constraintLV.
 */
#include "tables/TeamInfoParser.h"

#include <climits>

#include "core/GameCenter.h"
#include "tables/TableError.h"

namespace game {

void TeamInfoParser::Initialize() {
  Singleton<TeamInfoParser>::Initialize();
  Load(TableCells::Load("teamInfo"));
}

void TeamInfoParser::Load(const TableCells& cells) {
  OrderedMap<int, TeamInfo> rows;
  for (int r = 1; r < cells.dataRowEnd(); ++r) {
    TeamInfo info;
    info.code = cells.Int(0, r);
    info.fullSpriteName = cells.Text(1, r);
    // Powers grow with the level (at most 100) and are summed over the team: the last companion
    // has about 1.7e5, so 1e7 leaves room without overflowing the sum.
    info.constraintLV = cells.Int(2, r, 1, GameCenter::MAX_STAGE);
    info.basePower = cells.Int(3, r, 0, 10000000);
    info.price = cells.Int(4, r, 0, INT_MAX);
    // The code is copied first because info is moved from in the insert call.
    int code = info.code;
    if (!rows.insert(code, std::move(info)))
      throw TableError(cells.table(), r, 0, cells.Text(0, r), "this companion code is used twice");
  }
  infos = std::move(rows);
}

RewardProgress TeamInfoParser::GetCurrentRewardProgress(int clearLevel, float percent) const {
  int previous = 1;
  bool first = true;
  for (const auto& [code, info] : infos) {
    if (info.constraintLV <= clearLevel) {
      previous = info.constraintLV;
      first = false;
      continue;
    }
    RewardProgress out;
    out.upper = info.constraintLV;
    out.lower = first ? 1 : previous;
    const float span = static_cast<float>(out.upper - out.lower);
    // With unlocks at stages 5 and 10, clearLevel 7 and percent 0.5, done is 2/5 and part is 1/5,
    // so progress is 0.4 + 0.1 = 0.5. The percent argument is thus a fraction of one stage, with 1
    // as a full stage.
    const float done = static_cast<float>(clearLevel - out.lower) / span;
    const float part = 1.0f / span;
    out.progress = done + part * percent;
    return out;
  }
  return {};
}

}  // namespace game

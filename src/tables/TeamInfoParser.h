#pragma once
#include "foundation/Singleton.h"
#include "tables/OrderedMap.h"
#include "tables/TableCells.h"
#include "tables/TeamInfo.h"

namespace game {

// How far the player has come between two companion unlocks, for the fail view's bar.
struct RewardProgress {
  float progress = 0.0f;  // 0 at the lower stage, 1 at the upper one
  int lower = 0;
  int upper = 0;
  friend bool operator==(const RewardProgress&, const RewardProgress&) = default;
};

// "teamInfo", keyed by companion code, iterated in file order (constraintLV ascending).
class TeamInfoParser : public Singleton<TeamInfoParser> {
 public:
  void Initialize() override;
  void Load(const TableCells& cells);

  // Throws std::out_of_range for an unknown code.
  const TeamInfo& GetTeamInfo(int code) const { return infos.at(code); }
  // (progress, lower, upper) toward the first unlock above clearLevel; all zero when none is left.
  RewardProgress GetCurrentRewardProgress(int clearLevel, float percent) const;

  OrderedMap<int, TeamInfo> infos;
};

}  // namespace game

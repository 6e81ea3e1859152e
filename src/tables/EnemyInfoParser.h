#pragma once
#include <vector>

#include "foundation/Singleton.h"
#include "tables/EnemyInfo.h"
#include "tables/TableCells.h"

namespace game {

// "enemyInfo": one row per mob level, in file order.
class EnemyInfoParser : public Singleton<EnemyInfoParser> {
 public:
  // A TableError unless the table has every row the game looks up (the game checks at start).
  void CheckComplete() const;
  void Initialize() override;
  void Load(const TableCells& cells);

  // The row of a mob level (1 is the first data row); throws std::out_of_range outside the table.
  const EnemyInfo& GetEnemyInfo(int code) const;

  std::vector<EnemyInfo> infos;
};

}  // namespace game

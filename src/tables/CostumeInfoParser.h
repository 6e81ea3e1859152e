#pragma once
#include "foundation/Singleton.h"
#include "tables/CostumeInfo.h"
#include "tables/OrderedMap.h"
#include "tables/TableCells.h"

namespace game {

// "costumeInfo", keyed by costume code, iterated in the file's order.
class CostumeInfoParser : public Singleton<CostumeInfoParser> {
 public:
  static constexpr int AFFECT_PAIRS = 5;

  // Loads "costumeInfo"; a malformed table or a repeated code throws TableError.
  // A TableError unless the table has every row the game looks up (the game checks at start).
  void CheckComplete() const;
  void Initialize() override;
  void Load(const TableCells& cells);

  // Throws std::out_of_range for an unknown code.
  const CostumeInfo& GetCostumeInfo(int code) const { return infos.at(code); }

  OrderedMap<int, CostumeInfo> infos;
};

}  // namespace game

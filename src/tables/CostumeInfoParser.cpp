/*
 * Reads the "costumeInfo" cells into CostumeInfo records keyed by code. Initialize runs Load, and
 * CheckComplete then looks in the loaded map, so it has to come after. Load collects the rows in a
 * local map and replaces infos only at the end: an error in any row leaves the earlier contents as
 * they were.
 */
#include "tables/CostumeInfoParser.h"

#include <climits>

#include "core/GameDataCenter.h"
#include "tables/TableError.h"

namespace game {

void CostumeInfoParser::Initialize() {
  Singleton<CostumeInfoParser>::Initialize();
  Load(TableCells::Load("costumeInfo"));
}

void CostumeInfoParser::CheckComplete() const {
  // Every save starts in the first costume.
  if (!infos.contains(GameDataCenter::FIRST_COSTUME))
    throw TableError("costumeInfo", 1, 0, "",
                     "the table has no row for costume " + std::to_string(GameDataCenter::FIRST_COSTUME) +
                         ", the one every player starts in");
}

void CostumeInfoParser::Load(const TableCells& cells) {
  OrderedMap<int, CostumeInfo> rows;
  // Row 0 is skipped; data starts at row 1, and dataRowEnd is exclusive.
  for (int r = 1; r < cells.dataRowEnd(); ++r) {
    CostumeInfo info;
    info.code = cells.Int(0, r);
    info.backSpriteName = cells.Text(1, r);
    info.frontSpriteName = cells.Text(2, r);
    info.thumbnailName = cells.Text(3, r);
    info.bulletSpriteName = cells.Text(4, r);
    // The columns alternate name and description per language.
    info.name_ko = cells.Text(5, r);
    info.desc_ko = cells.Text(6, r);
    info.name_en = cells.Text(7, r);
    info.desc_en = cells.Text(8, r);
    info.name_cn = cells.Text(9, r);
    info.desc_cn = cells.Text(10, r);
    info.priceType = static_cast<CostumeInfo::PriceType>(cells.Int(11, r));
    info.price = cells.Int(12, r, 0, INT_MAX);
    // Each pair takes two neighbouring columns, type then percent: pair 0 reads columns 13 and 14,
    // pair 4 reads 21 and 22.
    for (int pair = 0; pair < AFFECT_PAIRS; ++pair) {
      int type = cells.Int(13 + 2 * pair, r);
      // Bonus percents add up over costumes and companions before they scale a shot.
      int percent = cells.Int(14 + 2 * pair, r, 0, 1000);
      // The percent was read before this test, so its cell goes through the 0 to 1000 read even
      // when the pair is dropped.
      if (type == CostumeInfo::NONE) continue;
      info.affects.emplace_back(static_cast<CostumeInfo::AffectType>(type), percent);
    }
    int code = info.code;
    if (!rows.insert(code, std::move(info)))
      throw TableError(cells.table(), r, 0, cells.Text(0, r), "this costume code is used twice");
  }
  infos = std::move(rows);
}

}  // namespace game

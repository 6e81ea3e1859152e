// libFuzzer target: any text through the CSV grid reader and the four table parsers. The reader
// must never crash, its grid must have the shape the lines give, and a table parser must either
// load the text or refuse it with a TableError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tables/CSVReader.h"
#include "tables/CostumeInfoParser.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TableCells.h"
#include "tables/TableError.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

template <class Parser>
void tryParse(const std::string& table, const std::string& text) {
  try {
    Parser parser;
    parser.Load(TableCells(table, text));
  } catch (const TableError&) {
    // refused with a message: fine
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  CsvGrid grid = CSVReader::SplitCsvGrid(text);
  check(grid.rowCount() == static_cast<int>(lines) + 1);
  check(grid.upperRowBound() == static_cast<int>(lines));
  for (int c = 0; c < grid.columnCount(); ++c) check(!grid.has(c, grid.rowCount() - 1));
  for (int r = 0; r < grid.rowCount(); ++r) check(!grid.has(grid.columnCount() - 1, r));

  // Every field of a line is a piece of it (quotes only ever removed), so it is no longer.
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t total = 0;
    for (const auto& f : CSVReader::SplitCsvLine(line)) {
      check(f.size() <= line.size());
      check(f.find('\n') == std::string::npos);
      total += f.size();
    }
    check(total <= line.size());
    if (end == std::string::npos) break;
    start = end + 1;
  }

  tryParse<UpgradeInfoParser>("upgradeInfo", text);
  tryParse<CostumeInfoParser>("costumeInfo", text);
  tryParse<EnemyInfoParser>("enemyInfo", text);
  tryParse<TeamInfoParser>("teamInfo", text);
  return 0;
}

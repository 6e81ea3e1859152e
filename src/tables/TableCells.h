#pragma once
#include <string>

#include "tables/CsvGrid.h"

namespace game {

// One balance table's grid with strict typed reads: an absent cell, or a number that does not
// parse, throws a TableError naming the table, row, column and text.
class TableCells {
 public:
  // Longer lines and cells are refused with a TableError rather than split.
  static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;
  static constexpr std::size_t MAX_CELL_BYTES = 4 * 1024;

  // Throws TableError for a line or cell over the limits, a line the reader cannot split, and a
  // table without data rows (empty, or a header alone).
  TableCells(std::string tableName, const std::string& csvText);
  // Loads the text resource of that name through the running engine.
  static TableCells Load(const std::string& tableName);

  // Data rows are 1 up to, not including, this bound; row 0 is the header.
  int dataRowEnd() const { return grid_.upperRowBound(); }

  int Int(int column, int row) const;
  float Float(int column, int row) const;
  // As Int and Float, and a value outside low to high is a TableError too. The bounds are what the
  // game's formulas can carry (with room to grow the balance), so no sum, product or size drawn
  // from the table can overflow.
  int Int(int column, int row, int low, int high) const;
  float Float(int column, int row, float low, float high) const;

  const std::string& Text(int column, int row) const;

  const std::string& table() const { return table_; }
  const CsvGrid& grid() const { return grid_; }

  // Strict decimal parsers (surrounding white space allowed, nothing else); false when not a number.
  static bool ParseInt(const std::string& text, int& out);
  static bool ParseFloat(const std::string& text, float& out);

 private:
  std::string table_;
  CsvGrid grid_;
};

}  // namespace game

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// Cells of a CSV text indexed [column, row], both from 0. It is (width + 1) columns by
// (line count + 1) rows; a cell no field filled is absent, which differs from an empty text, and
// the last column and the last row are always absent. Kept line by line, so a very wide line does
// not cost width times line count.
class CsvGrid {
 public:
  CsvGrid() = default;
  explicit CsvGrid(std::vector<std::vector<std::string>> lines);

  // The cell, or nothing when no field filled it (also outside the grid).
  const std::string* cell(int column, int row) const;
  bool has(int column, int row) const { return cell(column, row) != nullptr; }

  // How many fields the line of that row has (0 for a blank line and outside the grid).
  int fieldCount(int row) const;

  int columnCount() const { return width_ + 1; }
  int rowCount() const { return static_cast<int>(lines_.size()) + 1; }
  // The upper row bound (row count minus one), which equals the number of lines.
  int upperRowBound() const { return rowCount() - 1; }

 private:
  std::vector<std::vector<std::string>> lines_;
  int width_ = 0;
};

}  // namespace game

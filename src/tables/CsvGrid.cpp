/*
 * Keeps the lines as they were split, with their uneven lengths, and answers lookups outside them
 * with null or 0 instead of failing.
 */
#include "tables/CsvGrid.h"

#include <algorithm>

namespace game {

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> lines) : lines_(std::move(lines)) {
  // Lines of 3 and 5 fields give a width of 5, hence a columnCount of 6.
  for (const auto& l : lines_) width_ = std::max(width_, static_cast<int>(l.size()));
}

const std::string* CsvGrid::cell(int column, int row) const {
  // Negative indexes must be turned away before the casts to size_t below.
  if (row < 0 || column < 0 || row >= static_cast<int>(lines_.size())) return nullptr;
  const auto& line = lines_[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(line.size())) return nullptr;
  return &line[static_cast<std::size_t>(column)];
}

int CsvGrid::fieldCount(int row) const {
  if (row < 0 || row >= static_cast<int>(lines_.size())) return 0;
  return static_cast<int>(lines_[static_cast<std::size_t>(row)].size());
}

}  // namespace game

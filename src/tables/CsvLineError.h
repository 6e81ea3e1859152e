#pragma once
#include <stdexcept>
#include <string>

namespace game {

// A CSV line the reader could not split (the pattern ran out of its match or memory limits). Knows
// the line (row, from 0; -1 while only the line is known) and the field it was matching.
class CsvLineError : public std::runtime_error {
 public:
  CsvLineError(int row, int column, const std::string& problem)
      : std::runtime_error(problem), row_(row), column_(column) {}
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  int row_;
  int column_;
};

}  // namespace game

#pragma once
#include <stdexcept>
#include <string>

namespace game {

// A balance table that cannot be read: the game must not start on it. Names the table, the row of
// the grid (0 is the header line), the column and the offending text.
class TableError : public std::runtime_error {
 public:
  TableError(std::string table, int row, int column, std::string text, const std::string& problem);

  const std::string& table() const { return table_; }
  int row() const { return row_; }
  int column() const { return column_; }
  const std::string& text() const { return text_; }

 private:
  std::string table_;
  int row_;
  int column_;
  std::string text_;
};

// Throws a TableError unless the table has at least needed data rows (have of them); forWhat says
// what needs them. Found at the start rather than when a late stage looks its row up.
void RequireTableRows(const std::string& table, int have, int needed, const std::string& forWhat);

}  // namespace game

/*
 * Builds the error that stops a bad balance table, and the row count check that raises it for a
 * table that is too short. The message is composed once, at construction, while the separate parts
 * stay readable through the accessors.
 */
#include "tables/TableError.h"

namespace game {

namespace {
std::string describe(const std::string& table, int row, int column, const std::string& text,
                     const std::string& problem) {
  // Long text is cut to 80 bytes in the message; text() still returns all of it.
  std::string shown = text.size() > 80 ? text.substr(0, 80) + "..." : text;
  return "table \"" + table + "\", row " + std::to_string(row) + " (line " + std::to_string(row + 1) +
         "), column " + std::to_string(column) + ": " + problem + " (text: \"" + shown + "\")";
}
}  // namespace

// The base class is initialised before the members, so describe reads table and text before they
// are moved from.
TableError::TableError(std::string table, int row, int column, std::string text,
                       const std::string& problem)
    : std::runtime_error(describe(table, row, column, text, problem)),
      table_(std::move(table)),
      row_(row),
      column_(column),
      text_(std::move(text)) {}

// Row 0 is the header, so with 40 data rows the first absent one is row 41, which is the row
// reported.
void RequireTableRows(const std::string& table, int have, int needed, const std::string& forWhat) {
  if (have < needed)
    throw TableError(table, have + 1, 0, "",
                     "the table has " + std::to_string(have) + " rows; " + forWhat + " needs " + std::to_string(needed) +
                         " (is the file cut short?)");
}

}  // namespace game

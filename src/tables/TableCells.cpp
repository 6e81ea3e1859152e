/*
 * Turns a table's CSV text into a grid of cells and reads them with strict types, reporting
 * trouble as a TableError that says where it lies. Load fetches the text from the engine's
 * resources and passes it to the constructor, which checks line lengths before splitting, then
 * unclosed quotes, cell sizes and the presence of a data row. After that the grid stays unchanged.
 * The typed reads build on each other: the ranged ones call the plain ones, which call Text to
 * find the cell.
 */
#include "tables/TableCells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/RegularFile.h"
#include "tables/CSVReader.h"
#include "tables/CsvLineError.h"
#include "tables/TableError.h"

namespace game {

namespace {
// The result is a view into the argument's own characters, so it must not outlive that string.
// Text made of white space alone gives an empty view, which both parsers refuse.
std::string_view trimmed(const std::string& text) {
  const char* ws = " \t\r\n\v\f";
  auto first = text.find_first_not_of(ws);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(ws);
  return std::string_view(text).substr(first, last - first + 1);
}
}  // namespace

TableCells::TableCells(std::string tableName, const std::string& csvText) : table_(std::move(tableName)) {
  // A balance line is a few hundred bytes; a huge one is refused before the pattern sees it.
  std::size_t start = 0;
  // The bound is inclusive, so an empty text, or the empty line after a final line feed, is still
  // visited once; the break on a missing line feed then ends the loop.
  for (int row = 0; start <= csvText.size(); ++row) {
    std::size_t end = csvText.find('\n', start);
    const std::size_t length = (end == std::string::npos ? csvText.size() : end) - start;
    if (length > MAX_LINE_BYTES) {
      // Name the field the limit falls in: the last one that begins within it.
      int column = 0;
      try {
        // The piece up to the limit is split alone: if it yields 3 fields, the column reported is
        // 2. The max keeps the column at 0 should the split yield nothing.
        column = std::max(0, static_cast<int>(CSVReader::SplitCsvLine(csvText.substr(start, MAX_LINE_BYTES)).size()) - 1);
      } catch (const CsvLineError& e) {
        // The shortened piece may itself be impossible to split; the reader's error then supplies
        // the column, and the length is still what gets reported.
        column = e.column();
      }
      throw TableError(table_, row, column, "",
                       "the line is " + std::to_string(length) + " bytes long, more than the " +
                           std::to_string(MAX_LINE_BYTES) + " a table line may have");
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  try {
    grid_ = CSVReader::SplitCsvGrid(csvText);
  } catch (const CsvLineError& e) {
    // The reader's error knows the place but not the table, so the name is added here.
    throw TableError(table_, e.row(), e.column(), "", e.what());
  }
  // The reader keeps a quote that never closes as text; in a table it is a quoted cell cut short
  // (a file truncated inside its last cell). Quotes inside a quoted cell come in pairs, so a cell
  // as written that starts with a quote and holds an odd number of them never closed its quote.
  start = 0;
  for (int row = 0; start <= csvText.size(); ++row) {
    std::size_t end = csvText.find('\n', start);
    const std::string line = csvText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.find('"') != std::string::npos) {
      const std::vector<std::string> raw = CSVReader::SplitCsvLine(line);
      // The raw cells still carry their quotes, which the count relies on: "a""b holds three and
      // is refused, while "a""b" holds four and passes.
      for (std::size_t column = 0; column < raw.size(); ++column)
        if (!raw[column].empty() && raw[column].front() == '"' && std::count(raw[column].begin(), raw[column].end(), '"') % 2 == 1)
          throw TableError(table_, row, static_cast<int>(column), raw[column].substr(0, 40),
                           "the cell opens a quote it never closes (is the file cut short?)");
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (int row = 0; row < grid_.upperRowBound(); ++row)
    for (int column = 0; column < grid_.fieldCount(row); ++column)
      if (const std::string* cell = grid_.cell(column, row); cell->size() > MAX_CELL_BYTES)
        throw TableError(table_, row, column, *cell,
                         "the cell is " + std::to_string(cell->size()) + " bytes long, more than the " +
                             std::to_string(MAX_CELL_BYTES) + " a cell may have");
  // Found now rather than by the first lookup of a row, long after loading.
  if (grid_.upperRowBound() < 2)
    throw TableError(table_, 1, 0, "",
                     csvText.empty() ? "the table is empty" : "the table has a header but no data rows");
}

TableCells TableCells::Load(const std::string& tableName) {
  std::optional<std::string> text;
  try {
    text = engine::Engine::current().resources().loadText(tableName);
  } catch (const engine::FileReadError& e) {
    throw TableError(tableName, 0, 0, "", std::string("the table's text resource cannot be read: ") + e.what());
  }
  if (!text) throw TableError(tableName, 0, 0, "", "the table's text resource was not found");
  return TableCells(tableName, *text);
}

// The plus sign is removed by hand because from_chars does not accept one. Parsing must also use
// up the whole trimmed text: "12.5" stops at the point and is refused, as is a number too large
// for an int. A refused text may still have changed out ("12x" stores 12), so callers must go by
// the result.
bool TableCells::ParseInt(const std::string& text, int& out) {
  std::string_view t = trimmed(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && end == t.data() + t.size();
}

bool TableCells::ParseFloat(const std::string& text, float& out) {
  std::string_view t = trimmed(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out, std::chars_format::general);
  // The general format also accepts "inf" and "nan", so finiteness is tested separately.
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}

// The reference points into the grid and is good as long as this object lives. The text comes back
// as the grid holds it, untrimmed.
const std::string& TableCells::Text(int column, int row) const {
  const std::string* cell = grid_.cell(column, row);
  if (!cell) {
    // A data row without fields is a blank line and gets a clearer message than a missing cell.
    // With a row bound of 3, an empty row 2 is the last one and points to a trailing line feed; an
    // empty row 1 is a blank line in the middle.
    if (grid_.fieldCount(row) == 0 && row >= 1 && row < grid_.upperRowBound()) {
      if (row == grid_.upperRowBound() - 1)
        throw TableError(table_, row, column, "",
                         "the table ends with a line feed, which makes its last line an empty row; "
                         "a table must end right after its last row");
      throw TableError(table_, row, column, "", "the line is blank; a table may not hold blank lines");
    }
    throw TableError(table_, row, column, "", "the cell is missing");
  }
  return *cell;
}

int TableCells::Int(int column, int row) const {
  const std::string& text = Text(column, row);
  int value = 0;
  if (!ParseInt(text, value)) throw TableError(table_, row, column, text, "not a whole number");
  return value;
}

float TableCells::Float(int column, int row) const {
  const std::string& text = Text(column, row);
  float value = 0;
  if (!ParseFloat(text, value)) throw TableError(table_, row, column, text, "not a number");
  return value;
}

int TableCells::Int(int column, int row, int low, int high) const {
  const int value = Int(column, row);
  if (value < low || value > high)
    throw TableError(table_, row, column, Text(column, row),
                     "must lie between " + std::to_string(low) + " and " + std::to_string(high));
  return value;
}

float TableCells::Float(int column, int row, float low, float high) const {
  const float value = Float(column, row);
  // The test is written as a negation so that a NaN, for which both comparisons are false, counts
  // as out of range.
  if (!(value >= low && value <= high)) {
    char range[64];
    std::snprintf(range, sizeof range, "%g and %g", static_cast<double>(low), static_cast<double>(high));
    throw TableError(table_, row, column, Text(column, row), std::string("must lie between ") + range);
  }
  return value;
}

}  // namespace game

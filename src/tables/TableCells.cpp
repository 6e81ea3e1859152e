#include "tables/TableCells.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "tables/CSVReader.h"
#include "tables/TableError.h"

namespace game {

namespace {
std::string_view trimmed(const std::string& text) {
  const char* ws = " \t\r\n\v\f";
  auto first = text.find_first_not_of(ws);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(ws);
  return std::string_view(text).substr(first, last - first + 1);
}
}  // namespace

TableCells::TableCells(std::string tableName, const std::string& csvText)
    : table_(std::move(tableName)), grid_(CSVReader::SplitCsvGrid(csvText)) {}

TableCells TableCells::Load(const std::string& tableName) {
  auto text = engine::Engine::current().resources().loadText(tableName);
  if (!text) throw TableError(tableName, 0, 0, "", "the table's text resource was not found");
  return TableCells(tableName, *text);
}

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
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}

const std::string& TableCells::Text(int column, int row) const {
  const std::string* cell = grid_.cell(column, row);
  if (!cell) throw TableError(table_, row, column, "", "the cell is missing");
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

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "tables/CsvGrid.h"

namespace game {

// Splits the balance tables' CSV text. A line's fields are the successive matches of
//   (((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?)
// with explicit capture, each contributing what x captured; after an empty match the scan goes on
// one character further. That is: an empty field before a comma, CR or LF; a quoted field (pairs of
// quotes kept doubled here); or a plain run kept exactly as written. A comma at the very end adds
// no field, and an empty line has none.
class CSVReader {
 public:
  CSVReader() = delete;

  // The grid of a whole text, split at every line feed (carriage returns stay in the lines); pairs
  // of double quotes in the fields are reduced to one. A line the pattern cannot split within its
  // limits throws CsvLineError with its row and field.
  static CsvGrid SplitCsvGrid(const std::string& csvText);
  // The field texts of one line, in order, as matched (pairs of double quotes still doubled).
  // Throws CsvLineError (row -1) when the pattern runs out of its limits.
  static std::vector<std::string> SplitCsvLine(const std::string& line);
};

}  // namespace game

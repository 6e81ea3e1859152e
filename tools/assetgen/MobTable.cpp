/*
 * Counts the mobs in the enemy table and derives the picture file names from that count. Levels
 * start at 1, and one extra level after the table's last mob gets pictures too.
 */
#include "MobTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tables/CSVReader.h"

namespace MobTable {

int bookMobs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the enemy table " + path);
  std::stringstream text;
  text << in.rdbuf();
  game::CsvGrid grid = game::CSVReader::SplitCsvGrid(text.str());
  // Row 0 is the header; the game reads rows 1 up to the upper bound.
  const int rows = grid.upperRowBound() - 1;
  if (rows < 1) throw std::runtime_error("the enemy table " + path + " has no mobs");
  // Rows are counted, not parsed, so a blank one would pass for a mob.
  for (int r = 1; r <= rows; ++r)
    if (grid.fieldCount(r) == 0)
      throw std::runtime_error("the enemy table " + path + " has a blank row " + std::to_string(r));
  return rows;
}

// Pads to three digits: 7 gives mob_007, while 1000 simply grows to mob_1000.
std::string pictureName(int level) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "mob_%03d", level);
  return buf;
}

std::vector<std::string> pictureNames(int bookMobs) {
  std::vector<std::string> names;
  for (int level = 1; level <= bookMobs + 1; ++level) {
    names.push_back(pictureName(level));
    names.push_back(pictureName(level) + "b");
    // The extra level gets no thumbnails, so 100 mobs make 4 * 100 + 2 = 402 names.
    if (level <= bookMobs) {
      names.push_back("thum_" + pictureName(level));
      names.push_back("thum_" + pictureName(level) + "b");
    }
  }
  return names;
}

}  // namespace MobTable

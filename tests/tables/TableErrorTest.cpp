/*
 * Feeds damaged balance tables to the parsers and checks that loading stops with an error pointing
 * at the exact place. Text becomes TableCells, a parser loads the cells, and the TableError thrown
 * on the way carries table, row, column and a readable message. Rows and columns count from 0 with
 * the header as row 0, so the first data row is row 1. The later tests go through resource files
 * instead of in-memory text, and there the environment gets its own resources and files before it
 * is started.
 */
#include "tables/TableError.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "TestFiles.h"
#include "core/StateTestEnv.h"
#include "tables/CSVReader.h"
#include "tables/CostumeInfoParser.h"
#include "tables/CsvLineError.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TableCells.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace {

// One malformed table and the place its error must name. The table name picks no parser by itself;
// load must be the parser that belongs to it.
struct BadTable {
  const char* what;
  const char* table;
  std::string text;
  // Holds an instantiation of parse, so that cases for four different parser types can share one
  // loop.
  std::function<void(const TableCells&)> load;
  int row;
  int column;
  // The offending cell as the error must quote it. Where the row ends too early there is no cell
  // to quote.
  const char* badText;
};

// Runs one parser over the cells and drops it, since the tests care about the exception and not
// about the loaded rows. An instantiation is a plain function and so fits BadTable::load.
template <class Parser>
void parse(const TableCells& cells) {
  Parser parser;
  parser.Load(cells);
}

// Each malformed table stops loading with the table, row, column and text in the error.
TEST(TableError, MalformedTablesNameTheCell) {
  // Nine columns, numbered 0 to 8. The short row below has eight cells, 0 to 7, so the first
  // missing one is column 8.
  const std::string upHeader = "s,hp,boss,dmg,coin,total,bonus,prob,ruvi\n";
  const std::string teamHeader = "code,sprite,lv,power,price\n";
  // A duplicate is reported at its second appearance: companion 1 stands in rows 1 and 3, and the
  // error names row 3, column 0. The costume row without bonus columns has 15 cells, 0 to 14, so
  // the error names column 15. A blank row is reported at column 1 by the upgrade parser and at
  // column 0 by the enemy parser.
  BadTable cases[] = {
      {"word in an int column", "upgradeInfo", upHeader + "0,10,100,1x,5,1000,1,5,20",
       parse<UpgradeInfoParser>, 1, 3, "1x"},
      {"word in a float column", "upgradeInfo",
       upHeader + "0,10,100,1,5,1000,1,5,20\n1,10,100,1,5,1000,1,five,20",
       parse<UpgradeInfoParser>, 2, 7, "five"},
      {"short row", "upgradeInfo", upHeader + "0,10,100,1,5,1000,1,5",
       parse<UpgradeInfoParser>, 1, 8, ""},
      {"final line feed", "upgradeInfo", upHeader + "0,10,100,1,5,1000,1,5,20\n",
       parse<UpgradeInfoParser>, 2, 1, ""},
      {"int out of range", "teamInfo", teamHeader + "1,t,5,99999999999,10",
       parse<TeamInfoParser>, 1, 3, "99999999999"},
      {"duplicate companion", "teamInfo", teamHeader + "1,t,5,10,10\n2,u,6,10,10\n1,v,7,10,10",
       parse<TeamInfoParser>, 3, 0, "1"},
      {"duplicate costume", "costumeInfo",
       "h\n1001,b,f,t,u,a,b,c,d,e,f,1,0,0,0,0,0,0,0,0,0,0,0\n1001,b,f,t,u,a,b,c,d,e,f,1,0,0,0,0,0,0,0,0,0,0,0",
       parse<CostumeInfoParser>, 2, 0, "1001"},
      {"costume without its bonus columns", "costumeInfo",
       "h\n1001,b,f,t,u,a,b,c,d,e,f,1,0,1,5", parse<CostumeInfoParser>, 1, 15, ""},
      {"blank line inside", "enemyInfo", "h\n1,2,a,b,c,d,e,f\n\n2,2,a,b,c,d,e,f",
       parse<EnemyInfoParser>, 2, 0, ""},
  };
  StateTestEnv env;
  env.start();
  for (auto& c : cases) {
    try {
      // Building the cells and parsing them both happen inside the try, so the case passes
      // whichever of the two steps refuses the text.
      c.load(TableCells(c.table, c.text));
      // Reached when nothing was thrown. ADD_FAILURE does not leave the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const TableError& e) {
      EXPECT_EQ(e.row(), c.row) << c.what;
      EXPECT_EQ(e.column(), c.column) << c.what;
      EXPECT_EQ(e.text(), c.badText) << c.what;
      std::string message = e.what();
      EXPECT_EQ(e.table(), c.table);
      // The accessors are for code, the message is for people. Both must carry the position, so it
      // is looked for in the text as well.
      EXPECT_NE(message.find(c.table), std::string::npos) << message;
      EXPECT_NE(message.find("row " + std::to_string(c.row)), std::string::npos) << message;
      EXPECT_NE(message.find("column " + std::to_string(c.column)), std::string::npos) << message;
    }
  }
}

// The environment has its own resources and the test writes no table into them, so there is no
// teamInfo to load. The error must still say which table was asked for.
TEST(TableError, MissingTableIsNamed) {
  StateTestEnv env;
  env.useOwnResources();
  env.start();
  try {
    TableCells::Load("teamInfo");
    ADD_FAILURE() << "loaded";
  } catch (const TableError& e) {
    EXPECT_EQ(e.table(), "teamInfo");
  }
}

// The whole text has to be one decimal number. Blanks around it and a leading plus are accepted,
// but leftovers such as the ".0" of "1.0" or the "x10" of "0x10" make it fail.
TEST(TableCells, NumbersParseStrictly) {
  // The value counts only when ok is true. 2147483647 is the largest 32-bit int, and one more has
  // to be refused rather than wrapped or clamped.
  struct IntCase {
    const char* text;
    bool ok;
    int value;
  } ints[] = {{"12", true, 12},   {" -7 ", true, -7}, {"+3", true, 3},         {"2147483647", true, 2147483647},
              {"2147483648", false, 0}, {"1.0", false, 0}, {"", false, 0},    {" ", false, 0},
              {"0x10", false, 0}, {"1 2", false, 0},  {"--1", false, 0}};
  for (const auto& c : ints) {
    int v = 0;
    EXPECT_EQ(TableCells::ParseInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // A decimal comma is refused, and so are "inf" and "nan", which the C library's strtof would
  // accept. The values are compared exactly, so parsing must give the same float as the compiler
  // gives for the literal.
  struct FloatCase {
    const char* text;
    bool ok;
    float value;
  } floats[] = {{"1.5", true, 1.5f}, {" .25", true, 0.25f}, {"-2", true, -2.0f}, {"1e2", true, 100.0f},
                {"0.11111111", true, 0.11111111f}, {"1,5", false, 0}, {"inf", false, 0},
                {"nan", false, 0}, {"", false, 0}, {"1.5.2", false, 0}};
  for (const auto& c : floats) {
    float v = 0;
    EXPECT_EQ(TableCells::ParseFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace

namespace {

// Texts no balance table should be: each is a TableError naming table, row and column, with a
// message that says what is wrong, found when the table loads.
TEST(TableError, OversizedEmptyAndUnfinishedTablesAreRefusedPlainly) {
  const std::string upHeader = "s,hp,boss,dmg,coin,total,bonus,prob,ruvi\n";
  // The last two cases fail at the same cell, row 2 and column 1, so the says fragment is what
  // tells a final line feed from a blank line in the middle. The quoted field is 5 << 20 = 5242880
  // bytes, far past the 65536 of a line, while the 5000-byte cell fits the line limit and breaks
  // the cell limit of 4096.
  struct Case {
    const char* what;
    std::string text;
    int row;
    int column;
    const char* says;
  } cases[] = {
      {"a 5 MB quoted field", upHeader + "0,10,\"" + std::string(5 << 20, 'a') + "\",1,5,1000,1,5,20", 1, 2,
       "more than the 65536 a table line may have"},
      {"a cell of 5000 bytes", upHeader + "0,10,100," + std::string(5000, '1') + ",5,1000,1,5,20", 1, 3,
       "more than the 4096 a cell may have"},
      {"an empty text", "", 1, 0, "the table is empty"},
      {"a header alone", "s,hp,boss", 1, 0, "a header but no data rows"},
      {"a header and a line feed", upHeader, 1, 1, "ends with a line feed"},
      {"a final line feed", upHeader + "0,10,100,1,5,1000,1,5,20\n", 2, 1, "ends with a line feed"},
      {"a blank line inside", upHeader + "0,10,100,1,5,1000,1,5,20\n\n0,10,100,1,5,1000,1,5,20", 2, 1, "blank"},
  };
  StateTestEnv env;
  env.start();
  for (const auto& c : cases) {
    // Adds the case name to each failure reported in this round of the loop, including those whose
    // own message shows just the error text.
    SCOPED_TRACE(c.what);
    try {
      parse<UpgradeInfoParser>(TableCells("upgradeInfo", c.text));
      ADD_FAILURE() << "loaded";
    } catch (const TableError& e) {
      EXPECT_EQ(e.table(), "upgradeInfo");
      EXPECT_EQ(e.row(), c.row) << e.what();
      EXPECT_EQ(e.column(), c.column) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The reader itself, handed a line its pattern cannot split within its memory limit, says which
// line and field instead of taking the machine's memory.
TEST(TableError, ALineThePatternCannotSplitNamesItsRowAndField) {
  // The quotes are closed, so the line is well formed and its size is the whole difficulty: 8 <<
  // 20 = 8388608 characters in one field. The header is row 0 and x is column 0, which puts the
  // long field at row 1, column 1.
  const std::string text = "h\nx,\"" + std::string(8 << 20, 'a') + "\"";
  try {
    // Calls the splitter directly instead of building TableCells, so the error arrives as a
    // CsvLineError, which this test catches by that type.
    CSVReader::SplitCsvGrid(text);
    // Whether the limit is hit depends on the PCRE2 library in use, so a successful split skips
    // the test instead of failing it.
    GTEST_SKIP() << "this PCRE2 split the line within the limit";
  } catch (const CsvLineError& e) {
    EXPECT_EQ(e.row(), 1);
    EXPECT_EQ(e.column(), 1);
    EXPECT_NE(std::string(e.what()).find("could not be split"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

// A table file far larger than any balance table is refused before it is read into memory.
TEST(TableError, AHugeTableFileIsRefusedUnread) {
  StateTestEnv env;
  env.useOwnResources();
  env.writeResource("tables/enemyInfo.csv", "");
  // Lengthens the empty file to 4 GiB without writing any data; on file systems with sparse files
  // this takes almost no disk space. The LL is needed because 4 << 30 does not fit an int. An
  // ASSERT is used since the rest means nothing if the file stayed empty.
  ASSERT_EQ(::truncate((env.resourceDir() / "tables" / "enemyInfo.csv").c_str(), 4LL << 30), 0);
  env.start();
  try {
    TableCells::Load("enemyInfo");
    ADD_FAILURE() << "loaded";
  } catch (const TableError& e) {
    EXPECT_EQ(e.table(), "enemyInfo");
    // Refused as a file, by its name, before any line: a read file would fail at its first line.
    EXPECT_EQ(e.row(), 0) << e.what();
    // 4LL << 30 is 4294967296, so the message must give the exact size. The quote mark after the
    // file name is the end of the quoted path in the message.
    EXPECT_NE(std::string(e.what()).find("enemyInfo.csv\" is 4294967296 bytes, more than the"), std::string::npos)
        << e.what();
  }
}

}  // namespace

namespace {

// Splits at each line feed and keeps empty lines, so "a\nb\n" gives "a", "b" and an empty last
// line. The index of a line equals its table row as long as no quoted cell contains a line feed.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test inside the loop header also sets end, and the step moves start past the line feed
  // just found. When none is left, start marks the rest of the text, which is added after the
  // loop.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Puts the first count lines back together with line feeds between them and none at the end, since
// a final line feed is an error of its own. A count beyond the end takes all lines. The header
// counts too: joined(enemy, 52) is the header and rows 1 to 51.
std::string joined(const std::vector<std::string>& lines, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

// Replaces cell column of line with text (the line's cells plain, split at commas).
std::string withCell(const std::string& line, int column, const std::string& text) {
  // With "a,b,c", column 1 and text "X", start moves to 2 and end is 3, which gives "a," + "X" +
  // ",c". The line must have at least column commas, or start would not land on that cell.
  std::size_t start = 0;
  for (int c = 0; c < column; ++c) start = line.find(',', start) + 1;
  // No comma follows the last column; end is then npos and nothing is appended after the new text.
  std::size_t end = line.find(',', start);
  return line.substr(0, start) + text + (end == std::string::npos ? "" : line.substr(end));
}

// The shipped tables, damaged the ways files get damaged: each is a TableError when the game
// starts, naming the table, the row and the column.
TEST(TableError, ShippedTablesCutShortOrOutOfRangeAreRefusedAtTheStart) {
  const auto real = std::filesystem::path(VELORINE_TEST_SOURCE_DIR) / "data" / "tables";
  const auto enemy = linesOf(testsupport::readAll(real / "enemyInfo.csv"));
  const auto upgrade = linesOf(testsupport::readAll(real / "upgradeInfo.csv"));
  const auto costume = linesOf(testsupport::readAll(real / "costumeInfo.csv"));
  // Line 52 cut inside its quoted English description (column 6).
  const std::string cutLine = enemy[52].substr(0, enemy[52].find(",\"") + 10);
  auto upgradeWith = [&](int line, int column, const std::string& text) {
    auto lines = upgrade;
    lines[line] = withCell(lines[line], column, text);
    return joined(lines, lines.size());
  };
  // rfind with position 0 can match just at the start of the line, which makes it a prefix test.
  // The comma in the pattern keeps longer codes that begin with the same digits.
  std::vector<std::string> noFirstCostume;
  for (const auto& l : costume)
    if (l.rfind("1001,", 0) != 0) noFirstCostume.push_back(l);
  // The number of the last data row, because the header takes index 0.
  const int last = static_cast<int>(upgrade.size()) - 1;

  // A table that ends too soon is reported at the first row it lacks, column 0: 61 lines are the
  // header and 60 rows, so the error names row 61.
  struct Case {
    const char* what;
    const char* table;
    std::string text;
    int row;
    int column;
    const char* says;
  } cases[] = {
      {"cut inside the last quoted cell", "enemyInfo", joined(enemy, 52) + "\n" + cutLine, 52, 6, "never closes"},
      {"cut after 51 mobs", "enemyInfo", joined(enemy, 52), 52, 0, "has 51 rows"},
      {"cut after stage 59", "upgradeInfo", joined(upgrade, 61), 61, 0, "has 60 rows"},
      {"without the first costume", "costumeInfo", joined(noFirstCostume, noFirstCostume.size()), 1, 0, "1001"},
      {"a Ruvi shot of 2147483647", "upgradeInfo", upgradeWith(last, 8, "2147483647"), last, 8, "between 0 and"},
      {"a shot of 2147483647", "upgradeInfo", upgradeWith(last, 3, "2147483647"), last, 3, "between 0 and"},
      {"a mob of no hit points", "upgradeInfo", upgradeWith(10, 1, "0"), 10, 1, "between 1 and"},
      {"a Ruvi chance of 150%", "upgradeInfo", upgradeWith(5, 7, "150"), 5, 7, "between 0 and 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new environment per case, so that one case's damaged file is not what the next case reads.
    StateTestEnv env;
    env.useOwnResources();
    // All four shipped tables are written first and one is then overwritten with the damaged text.
    // The other tables stay as shipped, so an error naming one of them shows up as a wrong table
    // name.
    for (const char* t : {"enemyInfo", "upgradeInfo", "costumeInfo", "teamInfo"})
      env.writeResource(std::string("tables/") + t + ".csv", testsupport::readAll(real / (std::string(t) + ".csv")));
    env.writeResource(std::string("tables/") + c.table + ".csv", c.text);
    env.start();
    try {
      // The order matters for reading a failure: enemyInfo is reached only after upgradeInfo and
      // costumeInfo have loaded and passed their completeness checks.
      UpgradeInfoParser upgrades;
      upgrades.Initialize();
      upgrades.CheckComplete();
      CostumeInfoParser costumes;
      costumes.Initialize();
      costumes.CheckComplete();
      EnemyInfoParser enemies;
      enemies.Initialize();
      enemies.CheckComplete();
      ADD_FAILURE() << "loaded";
    } catch (const TableError& e) {
      EXPECT_EQ(e.table(), c.table) << e.what();
      EXPECT_EQ(e.row(), c.row) << e.what();
      EXPECT_EQ(e.column(), c.column) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace

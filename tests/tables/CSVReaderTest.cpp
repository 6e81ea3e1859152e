#include "tables/CSVReader.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

using Fields = std::vector<std::string>;

TEST(CSVReader, SplitsLinesByTheFieldRules) {
  struct Case {
    const char* line;
    Fields fields;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "", "c"}},
      {"a,b,", {"a", "b"}},  // a trailing comma adds no field
      {",a", {"", "a"}},
      {"", {}},
      {",", {""}},
      {",,", {"", ""}},
      {"a,b\r", {"a", "b", ""}},  // CR LF line ends: one extra empty field
      {"a\rb", {"a", "", "b"}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"say \"\"hi\"\"\",2", {"say \"\"hi\"\"", "2"}},  // pairs stay doubled in the line
      {"\"\"", {"\"\""}},                               // quoted empty: a plain run of two quotes
      {"a\"\"b", {"a\"\"b"}},
      {" \"word\" ,x", {" \"word\" ", "x"}},  // spaces and quotes of a plain run are kept
      {"\"open,x", {"\"open", "x"}},          // an unclosed quote is a plain run
      {"\"a\"b,c", {"a", "b", "c"}},          // text after a closing quote starts a new field
      {"\"a\"\"\",z", {"a\"\"", "z"}},
      {"\xEB\xA3\xA8\xEB\xB9\x84,\xE9\xB2\x81", {"\xEB\xA3\xA8\xEB\xB9\x84", "\xE9\xB2\x81"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.line;
}

TEST(CSVReader, GridReducesDoubledQuotes) {
  struct Case {
    const char* line;
    const char* cell0;
  } cases[] = {
      {"\"say \"\"hi\"\"\"", "say \"hi\""},
      {"\"\"", "\""},
      {"a\"\"b", "a\"b"},
      {"\"\"\"\"", "\""},  // four quotes: a plain run, pairs reduced
      {"\"\"\"", "\"\""},
  };
  for (const auto& c : cases) {
    CsvGrid grid = CSVReader::SplitCsvGrid(c.line);
    ASSERT_TRUE(grid.has(0, 0)) << c.line;
    EXPECT_EQ(*grid.cell(0, 0), c.cell0) << c.line;
  }
}

TEST(CSVReader, GridShapeAndAbsentCells) {
  CsvGrid grid = CSVReader::SplitCsvGrid("h,x\n1,2,3");
  EXPECT_EQ(grid.columnCount(), 4);
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.upperRowBound(), 2);
  ASSERT_TRUE(grid.has(2, 1));
  EXPECT_EQ(*grid.cell(2, 1), "3");
  EXPECT_EQ(*grid.cell(1, 0), "x");
  EXPECT_FALSE(grid.has(2, 0));
  EXPECT_FALSE(grid.has(3, 1));
  for (int c = 0; c < grid.columnCount(); ++c) EXPECT_FALSE(grid.has(c, 2));

  // A final line feed leaves an empty last line, and one more row.
  CsvGrid withFeed = CSVReader::SplitCsvGrid("h,x\n1,2,3\n");
  EXPECT_EQ(withFeed.rowCount(), 4);
  EXPECT_EQ(withFeed.upperRowBound(), 3);
  EXPECT_FALSE(withFeed.has(0, 2));

  // An empty cell is a text, unlike an absent one.
  CsvGrid empty = CSVReader::SplitCsvGrid("a,,c");
  ASSERT_TRUE(empty.has(1, 0));
  EXPECT_EQ(*empty.cell(1, 0), "");

  CsvGrid none = CSVReader::SplitCsvGrid("");
  EXPECT_EQ(none.columnCount(), 1);
  EXPECT_EQ(none.rowCount(), 2);
  EXPECT_FALSE(none.has(0, 0));
}

TEST(CSVReader, CrLfTextKeepsItsFieldsAndGainsAnEmptyLastColumn) {
  CsvGrid grid = CSVReader::SplitCsvGrid("h1,h2\r\n1,2\r\n3,4");
  EXPECT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(*grid.cell(1, 1), "2");
  EXPECT_EQ(*grid.cell(2, 1), "");
  EXPECT_EQ(*grid.cell(1, 2), "4");
  EXPECT_FALSE(grid.has(2, 2));
  EXPECT_EQ(grid.columnCount(), 4);
}

TEST(CSVReader, LongQuotedFieldIsSplitWhole) {
  std::string body(200000, 'q');
  for (std::size_t i = 0; i < body.size(); i += 97) body[i] = ',';
  std::string line = "\"" + body + "\",tail";
  auto fields = CSVReader::SplitCsvLine(line);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0], body);
  EXPECT_EQ(fields[1], "tail");
}

}  // namespace

/*
 * Feeds strings to the rich text parser and compares the runs that come back with expected ones. A
 * run pairs a stretch of text with the style in force there. Tag parsing and colour parsing are
 * checked from separate tables, and a failing row prints its input and lets the remaining rows
 * run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/RichText.h"

using namespace engine;

namespace {

// The defaults describe untagged text: no colour and size 0 mean that no tag set them, so a row
// names only what its tags change.
TextRun run(std::string text, std::optional<Color> color = std::nullopt, float size = 0, bool bold = false,
            bool italic = false) {
  TextRun r;
  r.text = std::move(text);
  r.color = color;
  r.size = size;
  r.bold = bold;
  r.italic = italic;
  return r;
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

struct Case {
  const char* text;
  std::vector<TextRun> runs;
};

}  // namespace

TEST(RenderRichText, TagsNestAndBadTagsShowAsText) {
  // Where the bold closes before the colour that was opened inside it, x is red and bold while y
  // stays red: a closing tag ends its own kind, not the innermost tag. An empty string gives no
  // runs at all, rather than one empty run.
  const Case cases[] = {
      {"plain text", {run("plain text")}},
      {"a<color=red>b</color>c", {run("a"), run("b", kRed), run("c")}},
      {"<size=40><color=#00ff00>x<b>y</b></color>z</size>",
       {run("x", kGreen, 40), run("y", kGreen, 40, true), run("z", std::nullopt, 40)}},
      {"<color=red>r<color=#00ff00>g</color>r</color>", {run("r", kRed), run("g", kGreen), run("r", kRed)}},
      {"<b><color=red>x</b>y</color>", {run("x", kRed, 0, true), run("y", kRed)}},
      {"<i>it</i><B>BOLD</B>", {run("it", std::nullopt, 0, false, true), run("BOLD", std::nullopt, 0, true)}},
      {"1234<color=red><size=40> (\xE2\x96\xB2" "1000)</size></color>",
       {run("1234"), run(" (\xE2\x96\xB2" "1000)", kRed, 40)}},
      {"<b>left open", {run("left open", std::nullopt, 0, true)}},
      // Malformed or unknown: shown as typed.
      {"<foo>x</foo>", {run("<foo>x</foo>")}},
      {"<color=nocolour>x</color>", {run("<color=nocolour>x</color>")}},
      {"<size=big>x</size>", {run("<size=big>x</size>")}},
      {"<size=-3>x", {run("<size=-3>x")}},
      {"</b>closing first", {run("</b>closing first")}},
      {"a < b and c > d", {run("a < b and c > d")}},
      {"unfinished <color=red", {run("unfinished <color=red")}},
      {"<<b>x</b>", {run("<"), run("x", std::nullopt, 0, true)}},
      {"<b=1>x", {run("<b=1>x")}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::parse(c.text), c.runs) << c.text;
}

TEST(RenderRichText, ColourValues) {
  struct ColourCase {
    const char* text;
    std::optional<Color> color;
  };
  // A fourth pair of digits is the alpha: 80 in hex is 128, so 128 / 255. Three digits stand for
  // doubled ones, so #f00 equals #ff0000. A name that merely starts with a known one gives no
  // colour.
  const ColourCase cases[] = {
      {"red", kRed},
      {"RED", kRed},
      {"white", Color::white()},
      {"#00ff00", kGreen},
      {"#00FF0080", Color{0, 1, 0, 128 / 255.0f}},
      {"#f00", kRed},
      {"#6af2ebff", Color{0x6a / 255.0f, 0xf2 / 255.0f, 0xeb / 255.0f, 1}},
      {"#12345", std::nullopt},
      {"#gg0000", std::nullopt},
      {"reddish", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::parseColor(c.text), c.color) << c.text;
  EXPECT_EQ(RichText::plainText("Beam Power<color=#6af2ebff> +5%</color>\n"), "Beam Power +5%\n");
}

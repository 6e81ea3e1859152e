// Every JSON the game reads goes through one depth-bounded parse.
#include <gtest/gtest.h>

#include "engine/core/BoundedJson.h"

using namespace engine;

namespace {
// Puts depth openers before as many closers, so nested(3) is [[[]]] and its deepest point is
// exactly depth levels down.
std::string nested(int depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}
}  // namespace

// Braces and square brackets share one count: an object around nested(kMaxJsonDepth - 1) lands
// exactly on the limit, and one around nested(kMaxJsonDepth) is a level too deep.
TEST(BoundedJson, DepthIsCountedOnBracketsOutsideTexts) {
  struct Case {
    std::string text;
    bool within;
  } cases[] = {
      {nested(kMaxJsonDepth), true},
      {nested(kMaxJsonDepth + 1), false},
      {"{\"a\":" + nested(kMaxJsonDepth - 1) + "}", true},
      {"{\"a\":" + nested(kMaxJsonDepth) + "}", false},
      {"\"" + std::string(100000, '[') + "\"", true},                           // inside a text
      {"[\"\\\"" + std::string(100000, '{') + "\"]", true},                     // after an escaped quote
      {"[\"\\\\\"" + nested(kMaxJsonDepth) + "]", false},                       // an escaped backslash ends the text
      {std::string(100000, ']') + nested(kMaxJsonDepth + 1), false},            // stray closers do not earn depth
  };
  // Some texts are over 100000 characters long, so a failure prints just the first 30.
  for (const Case& c : cases) EXPECT_EQ(jsonDepthWithin(c.text), c.within) << c.text.substr(0, 30);
}

// 1e400 is well-formed JSON, but a double ends near 1.8e308, so it is refused with a reason of its
// own.
TEST(BoundedJson, ParseSaysWhyItRefusesAndNeverThrows) {
  struct Case {
    std::string text;
    const char* says;  // empty: parses
  } cases[] = {
      {"{\"a\": [1, 2, {\"b\": null}]}", ""},
      {nested(50000), "deeper than 200 levels"},
      {"[1e400]", "beyond the double range"},
      {"{\"a\": ", "not JSON"},
      {"", "not JSON"},
  };
  for (const Case& c : cases) {
    std::string why;
    std::optional<nlohmann::json> doc;
    ASSERT_NO_THROW(doc = parseBoundedJson(c.text, &why));
    if (*c.says == '\0') {
      EXPECT_TRUE(doc) << c.text << ": " << why;
    } else {
      EXPECT_FALSE(doc) << c.text.substr(0, 30);
      // The expected words may stand anywhere in the reason, which leaves its exact wording free.
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
  }
}

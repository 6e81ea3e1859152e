/*
 * Checks how one JSON value reads as a double, a 64-bit integer and a string, where an empty
 * optional means that it has no such reading. A table gives the three expected readings for each
 * value, and one loop compares them.
 */
#include "sdk/RemoteConfigValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <nlohmann/json.hpp>

using nlohmann::json;
using sdk::RemoteConfigValue;

namespace {

struct ReadCase {
  const char* what;
  json value;
  std::optional<double> asDouble;
  std::optional<std::int64_t> asInt64;
  std::optional<std::string> asString;
};

TEST(RemoteConfigValueTest, ReadsEachKindOfValueOrSaysItCannot) {
  const ReadCase cases[] = {
      {"integer", 90, 90.0, 90, "90"},
      {"float", 1.25, 1.25, std::nullopt, "1.25"},
      {"whole float", 15.0, 15.0, 15, "15.0"},
      {"beyond 32 bits", 4294967301LL, 4294967301.0, 4294967301LL, "4294967301"},
      {"negative", -3, -3.0, -3, "-3"},
      {"numeric text", "90", 90.0, 90, "90"},
      {"decimal text", "2.5", 2.5, std::nullopt, "2.5"},
      {"word", "abc", std::nullopt, std::nullopt, "abc"},
      {"number then junk", "12abc", std::nullopt, std::nullopt, "12abc"},
      {"empty text", "", std::nullopt, std::nullopt, ""},
      {"boolean", true, std::nullopt, std::nullopt, "true"},
      {"array", json::array({3, 6}), std::nullopt, std::nullopt, "[3,6]"},
      {"object", json::object({{"a", 1}}), std::nullopt, std::nullopt, "{\"a\":1}"},
      {"null", nullptr, std::nullopt, std::nullopt, std::nullopt},
      {"too big for 64 bits", 18446744073709551615ULL, 18446744073709551615.0, std::nullopt,
       "18446744073709551615"},
  };
  // Text counts as a number only when all of it is one: "90" reads as 90, "12abc" does not. A
  // fraction has no integer reading, so 15.0 gives 15 but 1.25 gives none, and 2^64 - 1 is too
  // large for int64 yet still reads as a double.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoteConfigValue v(c.value, RemoteConfigValue::Source::Remote);
    EXPECT_EQ(v.asDouble(), c.asDouble);
    EXPECT_EQ(v.asInt64(), c.asInt64);
    EXPECT_EQ(v.asString(), c.asString);
  }
}

// A default-built value has the source Static.
TEST(RemoteConfigValueTest, AMissingValueReadsAsNothing) {
  RemoteConfigValue v;
  EXPECT_EQ(v.source(), RemoteConfigValue::Source::Static);
  EXPECT_FALSE(v.asDouble());
  EXPECT_FALSE(v.asInt64());
  EXPECT_FALSE(v.asString());
}

}  // namespace

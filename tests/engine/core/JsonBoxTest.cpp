#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBox.h"

using engine::JsonBox;

// A boxed value behaves as the JSON value it holds: copies are their own, a moved-from box is null.
TEST(JsonBox, CopiesAreValuesAndAMovedFromBoxIsNull) {
  JsonBox empty;
  EXPECT_TRUE(empty->is_null());

  JsonBox a = nlohmann::json{{"team", {1, 2}}};
  JsonBox b = a;
  (*b)["team"].push_back(3);
  EXPECT_EQ((*a)["team"].size(), 2u) << "the copy changed the original";
  EXPECT_EQ((*b)["team"].size(), 3u);

  a = b;
  EXPECT_EQ(*a, *b);
  (*a)["team"].clear();
  EXPECT_EQ((*b)["team"].size(), 3u) << "an assigned copy shares nothing";

  JsonBox c = std::move(b);
  EXPECT_EQ((*c)["team"].size(), 3u);
  EXPECT_TRUE(b->is_null());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  b = nlohmann::json::array({7});
  EXPECT_EQ(*b, nlohmann::json::array({7}));
  c = std::move(b);
  EXPECT_EQ(*c, nlohmann::json::array({7}));
}

/*
 * Checks Util's affordability answers against the amounts held by GameCenter, and its thousands
 * formatting of int values.
 */
#include "foundation/Util.h"

#include <gtest/gtest.h>

#include "core/GameCenter.h"
#include "core/StateTestEnv.h"

using namespace game;

namespace {

TEST(Util, AffordabilityComparesWithTheSession) {
  StateTestEnv env;
  env.start();
  auto& gc = GameCenter::Instance();
  gc.SetCoin(100);
  gc.SetTigerOil(5);
  // Holding exactly the price is enough: 100 covers 100 but not 101.
  EXPECT_TRUE(Util::EnoughSilver(100));
  EXPECT_FALSE(Util::EnoughSilver(101));
  EXPECT_TRUE(Util::EnoughSilver(0));
  EXPECT_TRUE(Util::EnoughTigherOil(5));
  EXPECT_FALSE(Util::EnoughTigherOil(6));
  gc.SetCoin(99);
  EXPECT_FALSE(Util::EnoughSilver(100));
  gc.SetCoin(0);
  EXPECT_TRUE(Util::EnoughSilver(0));
  EXPECT_EQ(gc.Coin(), 0);  // testing never pays
}

// The cases sit on both sides of the first comma and at both ends of int. The lowest value has no
// positive int counterpart, so a formatter that simply negates it would overflow.
TEST(Util, ThousandsSeparators) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, "0"},         {999, "999"},         {1000, "1,000"},         {1234567, "1,234,567"},
               {100000, "100,000"}, {-1234, "-1,234"}, {2147483647, "2,147,483,647"},
               {-2147483647 - 1, "-2,147,483,648"}};
  for (const auto& c : cases) EXPECT_EQ(Util::ToFormattedThousands(c.value), c.text) << c.value;
}

}  // namespace

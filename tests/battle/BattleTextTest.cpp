/*
 * Checks the texts BattleText builds for timers, damage numbers, asset names and short floats by
 * feeding each function fixed values and comparing whole strings.
 */
#include "battle/BattleText.h"

#include <gtest/gtest.h>

using namespace game;

// Ties go up: 2.25 gives 2.3 and 0.05 gives 0.1. The short form drops a zero decimal after
// rounding, so 7.02 becomes 7, and -0.01 must come out as zero without a minus sign.
TEST(BattleText, TimerTextsRoundHalfAwayFromZeroToOneDecimal) {
  struct Case {
    float seconds;
    const char* fixed;
    const char* shortForm;
  } cases[] = {
      {10.0f, "10.0 sec", "10 sec"}, {9.46f, "9.5 sec", "9.5 sec"}, {7.02f, "7.0 sec", "7 sec"},
      {4.0f, "4.0 sec", "4 sec"},    {0.04f, "0.0 sec", "0 sec"},   {0.05f, "0.1 sec", "0.1 sec"},
      {-0.01f, "0.0 sec", "0 sec"},  {2.25f, "2.3 sec", "2.3 sec"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BattleText::SecondsFixed(c.seconds), c.fixed) << c.seconds;
    EXPECT_EQ(BattleText::SecondsShort(c.seconds), c.shortForm) << c.seconds;
  }
}

// The exponent form keeps at most six decimals and drops trailing zeros: 12345678 gives
// 1.234568E+07, while 10000000 gives plain 1E+07.
TEST(BattleText, DamageNumbersSwitchToExponentFormFromTenMillion) {
  struct Case {
    float damage;
    const char* text;
  } cases[] = {{27.0f, "27"}, {0.0f, "0"}, {9999999.0f, "9999999"}, {10000000.0f, "1E+07"},
               {12345678.0f, "1.234568E+07"}, {2147483647.0f, "2.147484E+09"}};
  std::string out;
  for (const auto& c : cases) {
    BattleText::Damage(c.damage, out);
    EXPECT_EQ(out, c.text) << c.damage;
  }
}

TEST(BattleText, AssetNamesPadToThreeDigits) {
  EXPECT_EQ(BattleText::MobSpriteName(7), "mob_007");
  EXPECT_EQ(BattleText::MobSpriteName(101), "mob_101");
  EXPECT_EQ(BattleText::TuneClipName(1), "ruvi_bgm01_001");
  EXPECT_EQ(BattleText::TuneClipName(50), "ruvi_bgm01_050");
}

TEST(BattleText, ShortFloatKeepsOnlyTheDigitsItNeeds) {
  EXPECT_EQ(BattleText::ShortFloat(46.0f), "46");
  EXPECT_EQ(BattleText::ShortFloat(50.29f), "50.29");
  EXPECT_EQ(BattleText::ShortFloat(260.5f), "260.5");
}

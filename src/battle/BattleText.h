#pragma once
#include <string>

namespace game {

// The texts the battle writes, in one place so that each rule is tested once.
namespace BattleText {

// Seconds with always one decimal: 10 -> "10.0 sec".
std::string SecondsFixed(float seconds);
// Seconds rounded half away from zero to one decimal, the decimal dropped when it is 0:
// 9.46 -> "9.5 sec", 7.02 -> "7 sec".
std::string SecondsShort(float seconds);
// A damage number as the floating numbers show it: whole values below 10,000,000 as plain
// digits, larger ones with seven significant digits in exponent form (12345678 -> 1.234568E+07).
// Writes into out (kept by the caller so that a stream of hits reuses its storage).
void Damage(float damage, std::string& out);
// "mob_" and the level with at least three digits: 7 -> mob_007, 101 -> mob_101.
std::string MobSpriteName(int level);
// The shot tune's n-th fragment, n from 1: ruvi_bgm01_001.
std::string TuneClipName(int n);
// A float the shortest way that reads back the same (50.29, 46).
std::string ShortFloat(float value);

}  // namespace BattleText

}  // namespace game

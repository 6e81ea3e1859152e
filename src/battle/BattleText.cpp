#include "battle/BattleText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game::BattleText {

namespace {

// Tenths of a second, rounded half away from zero; a negative zero reads as zero.
long long Tenths(float seconds) {
  long long t = std::llround(static_cast<double>(seconds) * 10.0);
  return t;
}

std::string WithTenths(long long tenths, bool dropZeroDecimal) {
  bool negative = tenths < 0;
  long long a = negative ? -tenths : tenths;
  std::string out = negative ? "-" : "";
  out += std::to_string(a / 10);
  if (!dropZeroDecimal || a % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + a % 10);
  }
  return out + " sec";
}

}  // namespace

std::string SecondsFixed(float seconds) { return WithTenths(Tenths(seconds), false); }

std::string SecondsShort(float seconds) { return WithTenths(Tenths(seconds), true); }

void Damage(float damage, std::string& out) {
  char buf[32];
  // %G with seven significant digits switches to exponent form from 1e7 on and strips trailing
  // zeros, which is the general format of a single-precision number.
  int n = std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(damage));
  out.assign(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string MobSpriteName(int level) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "mob_%03d", level);
  return buf;
}

std::string TuneClipName(int n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "ruvi_bgm01_%03d", n);
  return buf;
}

std::string ShortFloat(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace game::BattleText

/*
 * Compares prices with the session's balances, where an exact match is enough, and groups digits
 * for display.
 */
#include "foundation/Util.h"

#include <cstdint>

#include "core/GameCenter.h"

namespace game {

bool Util::EnoughSilver(int val) { return GameCenter::Instance().Coin() >= val; }

bool Util::EnoughTigherOil(int val) { return GameCenter::Instance().TigerOil() >= val; }

std::string Util::ToFormattedThousands(int val) {
  // Widened first, since negating the lowest int would overflow.
  std::int64_t wide = val;
  bool negative = wide < 0;
  std::string digits = std::to_string(negative ? -wide : wide);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // In 1234, i = 1 leaves three digits, so the comma falls before the 2.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace game

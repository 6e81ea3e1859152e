#pragma once
#include <string>

namespace game {

// Affordability tests against the live session (the caller pays) and number formatting.
class Util {
 public:
  Util() = delete;

  static bool EnoughSilver(int val);
  static bool EnoughTigherOil(int val);
  // Decimal with thousands separators: 1234567 gives "1,234,567".
  static std::string ToFormattedThousands(int val);
};

}  // namespace game

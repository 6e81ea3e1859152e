/*
 * Turns a costume's bonuses into the English text that describes them.
 */
#include "tables/CostumeInfo.h"

namespace game {

std::string CostumeInfo::ConvertToString(int type) {
  switch (type) {
    case ATTACK:
      return "Beam Power";
    case RUVI_ATTACK:
      return "RUVI Beam Power";
    case RUVI_PROB:
      return "RUVI Probability";
    case BONUS_COIN:
      return "Bonus Coin";
    default:
      return "";
  }
}

std::string CostumeInfo::GetAffectDesc() const {
  std::string out;
  // The bonuses (ATTACK, 10) and (BONUS_COIN, 5) give "Beam Power +10%" and "Bonus Coin +5%", each
  // ended by a line feed.
  for (const auto& [type, percent] : affects)
    out += ConvertToString(type) + " +" + std::to_string(percent) + "%\n";
  return out;
}

}  // namespace game

#pragma once
#include <string>
#include <utility>
#include <vector>

namespace game {

// One costume: the heroine's look and bullet, how it is obtained, and up to five percentage bonuses.
struct CostumeInfo {
  enum AffectType : int { NONE = 0, ATTACK = 1, RUVI_ATTACK = 2, RUVI_PROB = 3, BONUS_COIN = 4 };
  // What `price` means: tiger oil to pay, total mob kills needed, or the stage needed.
  enum PriceType : int { OIL = 1, MOB = 2, BOSS = 3 };

  int code = 0;
  std::string backSpriteName;
  std::string frontSpriteName;
  std::string thumbnailName;
  std::string bulletSpriteName;
  std::string name_ko;
  std::string name_en;
  std::string name_cn;
  std::string desc_ko;
  std::string desc_en;
  std::string desc_cn;
  PriceType priceType = OIL;
  int price = 0;
  // The bonuses in column order, each (type, percent); pairs of type NONE are not kept.
  std::vector<std::pair<AffectType, int>> affects;

  // "Beam Power", "RUVI Beam Power", "RUVI Probability", "Bonus Coin"; empty for anything else.
  static std::string ConvertToString(int type);
  // One line per bonus: title, " +", percent, "%\n".
  std::string GetAffectDesc() const;
};

}  // namespace game

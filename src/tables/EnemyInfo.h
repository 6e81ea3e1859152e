#pragma once
#include <string>

namespace game {

// One mob level: its names and descriptions, and the tiger oil its boss pays.
struct EnemyInfo {
  int code = 0;     // loaded, not used for lookups
  int level = 0;    // the row's position, 1 for the first data row
  int tigerOil = 0; // paid when the boss of this level is beaten
  std::string name_ko;
  std::string name_en;
  std::string name_cn;
  std::string desc_ko;
  std::string desc_en;
  std::string desc_cn;
};

}  // namespace game

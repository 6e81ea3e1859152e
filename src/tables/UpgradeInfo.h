#pragma once

namespace game {

// One line of "upgradeInfo". Row s describes stage s (mob and boss hit points, silver per kill,
// recommended attack); the same rows, one per 9 upgrade levels, give the attack values and prices.
struct UpgradeInfo {
  int hp = 0;                   // normal mob hit points at this stage
  int bossHp = 0;               // boss hit points at this stage
  int damgePerShot = 0;         // normal attack of these levels; the stage's recommended attack
  int coinPerKill = 0;          // silver for killing a whole normal mob of this stage
  int totalCoin = 0;            // price base of these levels
  float bonusMultiplyer = 0.0f; // kept; no rule uses it
  float ruviProbability = 0.0f; // Ruvi shot chance of these levels, in percent
  int ruviAttack = 0;           // Ruvi shot power of these levels
};

}  // namespace game

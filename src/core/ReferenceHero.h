#pragma once

namespace game {

// The heroine's three attack values, worked out the way the battle does: double power doubles the
// normal attack (the costume bonus is taken on the undoubled value), the Ruvi shot is scaled by the
// remote boostRuvyMultiplyer (1.25 unless changed) and then gets its costume bonus.
struct HeroPowers {
  int attackPower = 0;
  int ruviPower = 0;
  float ruviProbability = 0.0f;  // percent; a shot is a Ruvi shot when a draw in [0, 100] is not above it
};

class ReferenceHero {
 public:
  static constexpr float BOOST_RUVY_MULTIPLYER = 1.25f;

  // From the three upgrade levels and the owned costumes' bonus percents. The progression model and
  // the bot weigh upgrades with it.
  static HeroPowers Powers(int lvNormalShot, int lvRuviShot, int lvRuviProbability);
};

}  // namespace game

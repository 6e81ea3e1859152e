/*
 * Computes the heroine's attack values from table values and bonus percents; casts to int drop
 * fractions at each step, so the order of operations affects the result.
 */
#include "core/ReferenceHero.h"

#include "core/GameDataCenter.h"
#include "tables/UpgradeInfoParser.h"

namespace game {

HeroPowers ReferenceHero::Powers(int lvNormalShot, int lvRuviShot, int lvRuviProbability) {
  using U = UpgradeInfoParser;
  const U& rules = U::Instance();
  const GameDataCenter& bonus = GameDataCenter::Instance();
  HeroPowers out;

  int b = static_cast<int>(rules.GetUpgradeValue(U::NORMAL_ATTACK, lvNormalShot));
  // With b = 15 and a bonus of 10 percent, the bonus 1.5 is cut to 1 and the power is 30 + 1 = 31.
  out.attackPower = 2 * b + static_cast<int>(static_cast<float>(b * bonus.normalPlusPercent) * 0.01f);

  int r = static_cast<int>(rules.GetUpgradeValue(U::RUVI_ATTACK, lvRuviShot));
  int p = static_cast<int>(BOOST_RUVY_MULTIPLYER * static_cast<float>(r));
  out.ruviPower = p + static_cast<int>(static_cast<float>(p * bonus.ruviPlusPercent) * 0.01f);

  float v = rules.GetUpgradeValue(U::RUVI_PROBABILITY, lvRuviProbability);
  out.ruviProbability = v + v * static_cast<float>(bonus.ruviProbabilityPlusPercent) * 0.01f;
  return out;
}

}  // namespace game

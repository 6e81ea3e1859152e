/*
 * Estimates damage per second and bases the player's choices on it. HeroDps and TeamDps turn
 * powers into damage rates, and ExpectedDps adds them for the saved levels and the seated team.
 * BestPurchase compares those rates before and after one more level, while ChallengesBoss sets
 * them against a boss's hit points. The methods only read the shared game state and return a
 * decision; carrying it out is left to the caller, who must ask again after a change.
 */
#include "core/ReferencePlayer.h"

#include <algorithm>
#include <functional>

#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "tables/CostumeInfoParser.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

namespace game {
namespace {
using U = UpgradeInfoParser;

}  // namespace

double ReferencePlayer::HeroDps(const HeroPowers& p) const {
  // A costume bonus can lift the percentage above 100; without the clamp the weight of normal
  // shots would turn negative.
  const double chance = std::clamp(static_cast<double>(p.ruviProbability) / 100.0, 0.0, 1.0);
  const double perShot = (1.0 - chance) * p.attackPower + chance * p.ruviPower;
  // With attack 30, Ruvi power 60 and a chance of 20 percent, a shot averages 24 + 12 = 36. Four
  // auto shots and three taps a second make that 252.
  return (1.0 / autoShotTerm_ + tapsPerSecond_) * perShot;
}

double ReferencePlayer::TeamDps() {
  const GameDataCenter& doc = GameDataCenter::Instance();
  const TeamInfoParser& team = TeamInfoParser::Instance();
  double sum = 0;
  for (int code : doc.TeamCodes()) sum += doc.GetTeamPower(team.GetTeamInfo(code));
  return sum / TEAM_SHOT_TERM;
}

double ReferencePlayer::ExpectedDps() const {
  GameProperty& prop = GameProperty::Instance();
  return HeroDps(ReferenceHero::Powers(prop.GetLvNormalShot(), prop.GetLvRuviShot(), prop.GetLvRuviProbability())) +
         TeamDps();
}

Purchase ReferencePlayer::BestPurchase(long long coin, int teamMaxLevel) const {
  const U& rules = U::Instance();
  GameProperty& prop = GameProperty::Instance();
  const GameDataCenter& doc = GameDataCenter::Instance();
  const int n = prop.GetLvNormalShot(), rs = prop.GetLvRuviShot(), rp = prop.GetLvRuviProbability();
  const double hero = HeroDps(ReferenceHero::Powers(n, rs, rp));
  Purchase best;
  double bestValue = 0;
  auto consider = [&](Purchase p, double gain) {
    // Rejecting a price of zero or less also protects the division below.
    if (p.price <= 0 || p.price > coin) return;
    const double value = gain / p.price;
    // Since bestValue starts at 0 and the comparison is strict, a purchase without gain is passed
    // over and the first of equal values stays. A gain of 70 for 200 silver (0.35) beats 90 for
    // 300 (0.30).
    if (value > bestValue) {
      bestValue = value;
      best = p;
    }
  };
  auto upgrade = [&](U::UPGRADE_TYPE kind, int level, const HeroPowers& next) {
    consider({Purchase::Kind::Upgrade, kind, 0, rules.GetUpgradePrice(kind, level)}, HeroDps(next) - hero);
  };
  upgrade(U::NORMAL_ATTACK, n, ReferenceHero::Powers(n + 1, rs, rp));
  upgrade(U::RUVI_ATTACK, rs, ReferenceHero::Powers(n, rs + 1, rp));
  upgrade(U::RUVI_PROBABILITY, rp, ReferenceHero::Powers(n, rs, rp + 1));
  for (int code : doc.TeamCodes()) {
    const TeamInfo& info = TeamInfoParser::Instance().GetTeamInfo(code);
    const int level = doc.GetTeamLevel(code);
    if (level >= teamMaxLevel) continue;
    const double gain = (GameDataCenter::PowerOf(info, level + 1) - GameDataCenter::PowerOf(info, level)) / TEAM_SHOT_TERM;
    consider({Purchase::Kind::TeamLevel, 0, code, info.price}, gain);
  }
  return best;
}

std::vector<int> ReferencePlayer::WantedTeam(int highestStage) {
  const GameDataCenter& doc = GameDataCenter::Instance();
  std::vector<std::pair<int, int>> candidates;  // (power, code)
  for (const auto& [code, info] : TeamInfoParser::Instance().infos)
    if (info.constraintLV <= highestStage) candidates.emplace_back(doc.GetTeamPower(info), code);
  // Pairs compare by power first, then by code, so of two equally strong companions the higher
  // code comes first.
  std::sort(candidates.begin(), candidates.end(), std::greater<>());
  if (candidates.size() > static_cast<std::size_t>(GameDataCenter::MAX_TEAM_SLOT))
    candidates.resize(GameDataCenter::MAX_TEAM_SLOT);
  std::vector<int> wanted;
  for (const auto& c : candidates) wanted.push_back(c.second);
  return wanted;
}

// Returns the first match in the order of infos, not the cheapest, and one costume per call; 0
// means that there is none.
int ReferencePlayer::ClaimableCostume(int highestStage, long long totalKills, int tigerOil) {
  const GameDataCenter& owned = GameDataCenter::Instance();
  for (const auto& [code, info] : CostumeInfoParser::Instance().infos) {
    if (owned.ContainCostume(code)) continue;
    if (info.priceType == CostumeInfo::MOB && totalKills >= info.price) return code;
    if (info.priceType == CostumeInfo::BOSS && highestStage >= info.price) return code;
    // Tiger oil goes to costumes, but five are kept for the next continue.
    if (info.priceType == CostumeInfo::OIL && tigerOil >= info.price + CONTINUE_PRICE) return code;
  }
  return 0;
}

bool ReferencePlayer::ChallengesBoss(int stage) const {
  // The last stage is turned down before its hit points are looked up.
  if (stage >= GameCenter::MAX_STAGE) return false;
  // At 252 damage a second, ten seconds give 2520, enough for a boss with 2500 hit points but not
  // for one with 2600.
  return ExpectedDps() * BOSS_SECONDS >= static_cast<double>(U::Instance().GetUpgradeInfo(stage).bossHp);
}

}  // namespace game

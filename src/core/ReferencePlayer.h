#pragma once
#include <vector>

#include "core/ReferenceHero.h"

namespace game {

// One thing to buy with silver: an upgrade level or a companion's level.
struct Purchase {
  enum class Kind { Nothing, Upgrade, TeamLevel };
  Kind kind = Kind::Nothing;
  int upgrade = 0;   // UpgradeInfoParser::UPGRADE_TYPE, for an upgrade
  int teamCode = 0;  // the companion, for a team level
  int price = 0;
};

// The reference player's choices, read from the game's own state (the saved upgrade levels, the
// owned costumes, the seated team, the session's silver and tiger oil). The progression model and
// the bot both decide through it, so that a rule lives in one place:
//  - three taps a second beside the auto shot (every 0.25 s); each companion shoots once a second;
//  - after every kill, every claimable costume, then the purchase worth the most damage per second
//    per silver, again while one is affordable;
//  - the team is the strongest eight companions unlocked so far, strongest first;
//  - fever as soon as it is offered;
//  - the boss when the expected damage over its ten seconds reaches its hit points;
//  - the continue with tiger oil whenever five are held; the rest of the oil buys costumes.
class ReferencePlayer {
 public:
  static constexpr double TAPS_PER_SECOND = 3.0;
  static constexpr double AUTO_SHOT_TERM = 0.25;
  static constexpr double TEAM_SHOT_TERM = 1.0;
  static constexpr double BOSS_SECONDS = 10.0;
  static constexpr int CONTINUE_PRICE = 5;

  explicit ReferencePlayer(double tapsPerSecond = TAPS_PER_SECOND, double autoShotTerm = AUTO_SHOT_TERM)
      : tapsPerSecond_(tapsPerSecond), autoShotTerm_(autoShotTerm) {}

  // The heroine's expected damage per second with these powers (Ruvi shots by their chance).
  double HeroDps(const HeroPowers& powers) const;
  // The seated team's damage per second.
  static double TeamDps();
  // Heroine and team as they stand now.
  double ExpectedDps() const;

  // The best purchase affordable with this much silver, or Kind::Nothing. Companions are levelled
  // up to teamMaxLevel.
  Purchase BestPurchase(long long coin, int teamMaxLevel) const;
  // The companions to seat, strongest first, given the highest stage reached.
  static std::vector<int> WantedTeam(int highestStage);
  // A costume the player may take now (kills, stage or tiger oil beyond the continue's five), or 0.
  static int ClaimableCostume(int highestStage, long long totalKills, int tigerOil);
  // Whether to challenge the boss of this stage now.
  bool ChallengesBoss(int stage) const;
  static bool ContinuesWithOil(int tigerOil) { return tigerOil >= CONTINUE_PRICE; }

 private:
  double tapsPerSecond_;
  double autoShotTerm_;
};

}  // namespace game

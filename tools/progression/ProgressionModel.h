#pragma once
#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "core/ReferencePlayer.h"

// Plays the reference player through the tables at 60 frames a second: auto shot every 0.25 s,
// three taps a second, the team beside her, fever as soon as its button shows, the best upgrade
// it can afford after every kill, and a boss challenge whenever its expected damage over ten
// seconds beats the boss's hit points. Time stands still, as in the game, during count-ins and
// the result and continue panels; those seconds still count as play.
class ProgressionModel {
 public:
  struct Config {
    std::uint64_t seed = 1;
    double tapsPerSecond = 3.0;
    double autoShotTerm = 0.25;
    double bulletFlight = 0.75;   // seconds from the muzzle to the mob
    double respawn = 1.0;         // death and appear animations between two mobs
    double countIn = 2.25;        // 0.75 + 3 x 0.5 s of real time
    double resultPanel = 4.0;     // reading the success view and closing it
    double failPanel = 4.0;
    double continueChoice = 1.5;  // time spent on the continue offer before paying
    double continueDuration = 4.0;
    int teamUpgradeMaxLevel = 10;
    double maxHours = 60.0;
  };

  // One line of the time-to-stage table: the moment a stage was first reached.
  struct StageRecord {
    int stage = 0;
    double reachedAt = 0;  // seconds of play
    int lvNormalShot = 0, lvRuviShot = 0, lvRuviProbability = 0;
    int teamSize = 0;
    int costumes = 0;
    long long kills = 0;
    int bossAttempts = 0;  // challenges started at the stage before
    game::HeroPowers powers;
    double expectedDps = 0;
    double recommended = 1;  // damgePerShot of the stage's row
  };

  explicit ProgressionModel(Config config);
  // Plays until stage 100 or maxHours; returns one record per stage reached, in order.
  std::vector<StageRecord> Run();

 private:
  struct Bullet {
    double arrive;
    int power;
    bool ruvi;
    bool operator>(const Bullet& o) const { return arrive > o.arrive; }
  };
  enum class Mode { Normal, Boss };

  void Step(double dt);
  void Shoot();
  void Hit(int damage, bool ruvi);
  void OnNormalKill();
  void OnBossKill();
  void OnBossTimeout();
  void StartBoss();
  void BackToNormal();
  void RefillNormal();
  void Decide();
  void BuyUpgrades();
  void ClaimCostumes();
  void ArrangeTeam();
  void ResetTeamSlots();
  void Recompute();
  double ExpectedDps(const game::HeroPowers& p) const;
  void Record();

  Config cfg_;
  std::mt19937_64 rng_;
  game::ReferencePlayer player_;
  double gameTime_ = 0;
  double playTime_ = 0;
  Mode mode_ = Mode::Normal;

  // The session as the battle keeps it.
  int stage_ = 1;
  int lvNormal_ = 1, lvRuviShot_ = 0, lvRuviProb_ = 0;
  game::HeroPowers powers_;
  std::priority_queue<Bullet, std::vector<Bullet>, std::greater<Bullet>> bullets_;

  // The enemy on the field.
  long long hp_ = 0, maxHp_ = 1;
  int coinPerKill_ = 0;
  bool dead_ = false;
  double respawnAt_ = 0;

  double nextAuto_ = 0, nextTap_ = 0;
  std::vector<double> teamNext_;
  std::vector<int> teamPower_;

  bool fever_ = false;
  int feverHitsLeft_ = 0;
  double nextFeverHit_ = 0;

  double bossEnd_ = 0;
  bool usedContinue_ = false;
  int attempts_ = 0;

  std::vector<StageRecord> records_;
};

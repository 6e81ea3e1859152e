#pragma once
#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "BattleTimings.h"
#include "core/ReferencePlayer.h"

// Plays the reference player through the tables frame by frame (60 a second), with the battle's
// timings measured from the shipped scene (BattleTimings): the auto shot every 0.25 s, three taps a
// second (a tap within 0.33 s of game time after the last one is refused, as the heroine does), the
// team beside her, each bullet landing after its measured flight at the mob or the boss, the next
// mob after the measured death and appear animations (a bullet that reaches the shrinking mob late
// enough hits the next one, which takes no hit before it has grown in). Its hands are the bot's: it looks at the
// screen four times a second, decides after a kill, and a visit to the upgrade, team or costume
// screen keeps it from tapping while the screen slides in (0.75 s) and until it leaves. Time stands
// still, as in the game, during the count-in and the result and continue panels; those seconds
// still count as play.
class ProgressionModel {
 public:
  struct Config {
    std::uint64_t seed = 1;
    double tapsPerSecond = game::ReferencePlayer::TAPS_PER_SECOND;
    double autoShotTerm = game::ReferencePlayer::AUTO_SHOT_TERM;
    BattleTimings timings;          // from the shipped battle; BattleTimings::Measure
    double tapTerm = 0.33;          // the heroine refuses a tap this soon after the last (game time)
    double lookTerm = 0.25;         // how often the player looks for something to press
    double screenSlide = 0.75;      // a screen slides in before its buttons can be pressed
    double pressTerm = 0.25;        // between two presses on a screen, and before its back button
    double continueChoice = 0.25;   // from the continue press to its "Congratulation!" alert's OK
    double failSlide = 3.1;         // the fail view's face slides before its buttons show
    double continueDuration = 4.0;  // seconds of the continued challenge (remote configuration)
    int teamUpgradeMaxLevel = 10;
    double maxHours = 60.0;
    int untilStage = 100;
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

  // One challenge's first ten seconds, for comparing with the game.
  struct BossTry {
    double hpLeft = 0;  // share of the boss's hit points left at the time-out (0 if it fell)
    bool won = false;
  };

  explicit ProgressionModel(Config config);
  // Plays until untilStage or maxHours; returns one record per stage reached, in order.
  std::vector<StageRecord> Run();
  // Plays one challenge of the current stage with the saved levels and team, from the press of
  // the boss button to its first time-out, with taps and auto shots from the start.
  BossTry PlayBossTry();

 private:
  struct Bullet {
    double arrive;
    int power;
    bool ruvi;
    bool operator>(const Bullet& o) const { return arrive > o.arrive; }
  };
  enum class Mode { Normal, Boss };

  void Begin();
  void Frame();
  void Look();
  void Shoot(double flightNormal, double flightRuvi);
  void Hit(int damage, bool ruvi);
  void OnNormalKill();
  void OnBossKill();
  void OnBossTimeout();
  void StartBoss();
  void BackToNormal();
  void RefillNormal();
  void AfterKill();
  bool BuyOne(game::Purchase::Kind kind);
  void ArrangeTeam();
  void ResetTeamSlots();
  void Recompute();
  void Freeze(double seconds);
  void Busy(double seconds, bool decideAfter);
  double ExpectedDps(const game::HeroPowers& p) const;
  void Record();
  int ModeIndex() const { return mode_ == Mode::Boss ? 1 : 0; }

  Config cfg_;
  std::mt19937_64 rng_;
  game::ReferencePlayer player_;
  long frame_ = 0;
  double gameTime_ = 0;
  double playTime_ = 0;
  double frozenUntil_ = 0;  // play time until which the game clock stands still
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
  double killedAt_ = -1e9;

  // The heroine and her team.
  double nextAuto_ = 0;
  double shotLifeTime_ = 0;
  std::vector<double> teamNext_;
  std::vector<int> teamPower_;

  // The player's hands.
  double nextTap_ = 0, nextLook_ = 0;  // play time
  double busyUntil_ = 0;
  bool decideAfterBusy_ = false;
  long long lastKills_ = 0;

  bool fever_ = false;
  int feverHitsLeft_ = 0;
  double nextFeverHit_ = 0;

  bool counting_ = false;    // the count-in: the clock starts when it ends
  double bossEnd_ = 0;       // game time of the time-out
  bool usedContinue_ = false;
  int attempts_ = 0;
  bool trying_ = false;      // PlayBossTry: stop at the first time-out
  BossTry lastTry_;

  std::vector<StageRecord> records_;
};

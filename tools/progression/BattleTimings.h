#pragma once
#include <filesystem>
#include <string>
#include <vector>

// How long the shipped battle takes between a shot and its hit, and between a kill and the next
// mob, measured by playing the battle scene (data/scenes/battle.json with its bullets, its team
// slots and the enemy's animator controller) headless with the tables of the same folder: one
// bullet at a time from each shooter at the mob and at the boss, counted in 60 Hz frames. The
// progression model plays with these, so a changed speed, place or animation moves its curve.
struct BattleTimings {
  // Seconds from a shot to its hit: a normal bullet, a Ruvi shot (its charge included) and each
  // companion slot's bullet, at the mob ([0]) and at the boss ([1]). A slot whose bullet never
  // reaches the enemy has a negative time.
  double heroShot[2] = {0, 0};
  double ruviShot[2] = {0, 0};
  std::vector<double> teamShot[2];
  // Seconds from the killing hit to the next mob's refill (its appear animation begins).
  double nextMob = 0;
  // Around a kill the mob's box shrinks away (mob_boom) and the next one grows in from above
  // (mob_appear): a bullet that would reach the dying mob this long after the kill or later flies
  // past it and hits the next mob, and no bullet hits the next mob before nextMobHit.
  double carryFrom = 0;
  double nextMobHit = 0;
  // Seconds the boss's challenge counts in before the clock runs (real time, the game stands still).
  double countIn = 0;

  // Plays the battle in a child process (the battle leaves its marks on the game's singletons) and
  // returns what it measured; throws std::runtime_error with the reason when it cannot.
  static BattleTimings Measure(const std::filesystem::path& resourceDir, const std::filesystem::path& streamingAssets = {});
  // The measurement in this process; it changes the session and the save of a fresh engine.
  static BattleTimings MeasureHere(const std::filesystem::path& resourceDir, const std::filesystem::path& streamingAssets);

  std::string Describe() const;
};

#pragma once
#include <string>

#include "foundation/Singleton.h"

namespace game {

// The live copy of the player's progress for the running session. Loaded from the saved
// properties on creation, changed in memory by the battle many times a second, and written back by
// Save() when the app loses focus or quits. The setters refresh what shows their value (the HUD's
// counters, the stage badge, the fever label) through core/Hooks.h; until the battle scene fills
// those slots they only store.
class GameCenter : public Singleton<GameCenter> {
 public:
  static constexpr int MAX_STAGE = 100;
  static constexpr int MAX_KILLMOB_ONFEVER = 20;

  enum GAME_PHASE : int { INTRO = 0, GAME = 1 };

  void Initialize() override;

  // Reloads the values behind the properties from the saved properties; refreshes no screen.
  void Refresh();
  // Writes silver, tiger oil, ranking points and the two kill counters, then flushes to disk.
  void Save();

  int Stage() const { return stage; }
  void SetStage(int value);
  int Coin() const { return coin; }
  void SetCoin(int value);
  // Coin + delta through the setter, stopping at the int limits instead of wrapping: late stages
  // pay millions a kill, and silver left unspent for long would otherwise turn negative.
  void AddCoin(int delta);
  int TigerOil() const { return tigerOil; }
  void SetTigerOil(int value);
  int RankingPoint() const { return rankingPoint; }
  void SetRankingPoint(int value);
  // Adds to the ranking point, stopping at the int limit (an edited save's points do not wrap).
  void AddRankingPoint(int delta);
  int NumKillMobOnFever() const { return numKillmobOnFever; }
  void SetNumKillMobOnFever(int value);
  // Kills toward the next fever over 20; not clamped, so it can pass 1.
  float FeverProgress() const;

  // The three boosts are always in effect; the setters only record what was asked.
  bool IsDoubleCoin() const { return true; }
  void SetIsDoubleCoin(bool value) { bDoubleCoin = value; }
  bool IsDoublePower() const { return true; }
  void SetIsDoublePower(bool value) { bDoublePower = value; }
  bool IsAutoShot() const { return true; }
  void SetIsAutoShot(bool value);

  // The fever progress text for a kill count: "35%" for 7 kills, "tap!" from 20 on.
  static std::string FeverProgressText(int numKillmobOnFever);

  GAME_PHASE phase = GAME_PHASE::INTRO;
  int totalKillMob = 0;
  bool bDoubleCoin = false;
  bool bDoublePower = false;
  bool bAutoShot = false;
  // The current enemy has died and its successor has not appeared yet; hits are ignored.
  bool bDeadEnemy = false;
  // Boss challenges started since the last boss win.
  int retryBossCount = 0;
  int tipIndex = 0;
  // The next normal mob takes the current stage as its level (set after a boss win).
  bool bHuntBossMob = false;

 private:
  friend class Singleton<GameCenter>;
  GameCenter() = default;

  int stage = 1;
  int coin = 0;
  int tigerOil = 0;
  int numKillmobOnFever = 0;
  int rankingPoint = 0;
};

}  // namespace game

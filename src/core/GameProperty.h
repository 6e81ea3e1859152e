#pragma once
#include <string>
#include <vector>

#include "foundation/Singleton.h"

namespace game {

// The one place that knows the keys under which progress and settings are saved. Keeps no copy:
// every getter reads the stored settings and checks the digest again, every setter writes at once.
// Flushing to disk is the caller's business.
class GameProperty : public Singleton<GameProperty> {
 public:
  static constexpr const char* ACHIVEMENTS_JSONSTRING = "achivements_jsonstring";

  // Installs the protected store's key strings from settings.json.
  void Initialize() override;

  int GetMaxLevel();
  void SetMaxLevel(int lv);

  int GetSilver();
  void SetSilver(int silver);

  int GetRuviOil();
  void SetRuviOil(int oil);
  void AddRuviOil(int oil);

  int GetLvNormalShot();
  void AddLvNormalShot();
  void SetLvNormalShot(int val);

  // Stored under "lv_ruvi_host" (sic), as every save ever written has it.
  int GetLvRuviShot();
  void AddLvRuviShot();
  void SetLvRuviShot(int val);

  int GetLvRuviProbability();
  void AddLvRuviProbability();
  void SetLvRuviProbability(int val);

  std::string GameDataJsonString();
  void SetGameDataJsonString(const std::string& val);

  int GetAvatorCode();
  void SetAvatorCode(int val);

  void SetCheckedMobLevel(int val);
  int GetCheckedMobLevel();

  int GetSessionCount();
  void AddSessionCount();

  int GetRankingPoint();
  void SetRankingPoint(int val);

  bool GetBanGpgLogin();
  void SetBanGpgLogin(bool val);

  void SetAchivementsJsonstring(const std::string& val);
  std::string GetAchivementsJsonstring();

  // All 31 low bits set by default: on a fresh install every tip counts as already shown.
  void SetTipIndex(int val);
  int GetTipIndex();

  bool GetSoundOn();
  void SetSoundOn(bool val);

  // The options' two volumes, in percent (0 to 100, 100 by default; anything else reads as the
  // nearest end), and the reduced-flashes switch (off by default).
  int GetMusicVolume();
  void SetMusicVolume(int percent);
  int GetEffectVolume();
  void SetEffectVolume(int percent);
  bool GetReducedFlashes();
  void SetReducedFlashes(bool val);

  int GetViewedRateCount();
  void SetViewedRateCount(int val);

  void SetMigrationNumber(int val);
  int GetMigrationNumber();

  int GetNumKillMobOnFever();
  void SetNumKillMobOnFever(int val);

  int GetTotalKillMob();
  void SetTotalKillMob(int val);

  bool GetShowPrologue();
  void SetShowPrologue(bool val);

  // Every key the game keeps its properties under, in declared order.
  static const std::vector<std::string>& Keys();

 private:
  friend class Singleton<GameProperty>;
  GameProperty() = default;

  static constexpr const char* MAX_LEVEL = "max_level";
  static constexpr const char* SILVER = "silver";
  static constexpr const char* RUVI_OIL = "ruvi_oil";
  static constexpr const char* LV_NORMAL_SHOT = "lv_normal_shot";
  static constexpr const char* LV_RUVI_SHOT = "lv_ruvi_host";
  static constexpr const char* LV_RUVI_PROBABILITY = "lv_ruvi_probability";
  static constexpr const char* GAME_DATA_JSONSTRING = "game_data_jsonstring";
  static constexpr const char* AVATOR_CODE = "avator_code";
  static constexpr const char* CHECKED_MOB_LEVEL = "checked_mob_level";
  static constexpr const char* SESSION_COUNT = "session_count";
  static constexpr const char* RANKING_POINT = "ranking_point";
  static constexpr const char* BAN_GPG_LOGIN = "ban_gpg_login";
  static constexpr const char* TIP_INDEX = "tip_index";
  static constexpr const char* OPTION_SOUND = "option_sound";
  static constexpr const char* VIEWED_RATE_COUNT = "viewed_rate_count";
  static constexpr const char* OPTION_MUSIC_VOLUME = "option_music_volume";
  static constexpr const char* OPTION_EFFECT_VOLUME = "option_effect_volume";
  static constexpr const char* OPTION_REDUCED_FLASHES = "option_reduced_flashes";
  static constexpr const char* MIGRATION_NUMBER = "migration_number";
  static constexpr const char* NUM_KILLMOB_ONFEVER = "num_killmob_onfever";
  static constexpr const char* TOTAL_KILLMOB = "total_killmob";
  static constexpr const char* SHOW_PROLOGUE = "show_prologue";
};

}  // namespace game

/*
 * Gives each saved value a typed getter and setter with its own key and default, all going through
 * EncryptedPrefs. Nothing is cached here: a getter reads the settings and checks the digest on
 * each call, and a setter writes the value with a new digest but does not flush. A default
 * therefore stands in for a value that is missing and also for one whose digest does not match.
 * GameCenter and GameDataCenter keep live copies of some of these values, so a change made here
 * does not show in them until they load again.
 */
#include "core/GameProperty.h"

#include <algorithm>

#include "core/EncryptedPrefs.h"
#include "core/ProtectedStoreSettings.h"

namespace game {

using P = EncryptedPrefs;

void GameProperty::Initialize() {
  Singleton<GameProperty>::Initialize();
  // Replaces all five key strings. They have to be the ones the save was written with, or its
  // digests no longer match and the values read as defaults. The private key is not set here;
  // EncryptedPrefs loads it when it makes its first digest.
  P::keys = ProtectedStoreSettings::Load().keyStrings;
}

// Holds the value keys only; the digest and key-index entries beside them are named by suffix, and
// EncryptedPrefs::DeleteKey() removes all three. The list is kept by hand, so a new property needs
// its key added here. It is built on the first call and shared afterwards.
const std::vector<std::string>& GameProperty::Keys() {
  static const std::vector<std::string> keys = {
      MAX_LEVEL,     SILVER,           RUVI_OIL,        LV_NORMAL_SHOT,      LV_RUVI_SHOT,       LV_RUVI_PROBABILITY,
      GAME_DATA_JSONSTRING, AVATOR_CODE, CHECKED_MOB_LEVEL, SESSION_COUNT,   RANKING_POINT,      BAN_GPG_LOGIN,
      TIP_INDEX,     OPTION_SOUND,     VIEWED_RATE_COUNT, MIGRATION_NUMBER,  NUM_KILLMOB_ONFEVER, TOTAL_KILLMOB,
      SHOW_PROLOGUE, ACHIVEMENTS_JSONSTRING, OPTION_MUSIC_VOLUME, OPTION_EFFECT_VOLUME, OPTION_REDUCED_FLASHES};
  return keys;
}

int GameProperty::GetMaxLevel() { return P::GetInt(MAX_LEVEL, 1); }
void GameProperty::SetMaxLevel(int lv) { P::SetInt(MAX_LEVEL, lv); }

// A new player starts with 1600, and a silver entry that fails its digest falls back to the same
// amount.
int GameProperty::GetSilver() { return P::GetInt(SILVER, 1600); }
void GameProperty::SetSilver(int silver) { P::SetInt(SILVER, silver); }

int GameProperty::GetRuviOil() { return P::GetInt(RUVI_OIL, 0); }
void GameProperty::SetRuviOil(int oil) { P::SetInt(RUVI_OIL, oil); }
// Works on the saved value, not on GameCenter's tigerOil. GameCenter::Save() writes its own copy
// over this entry, so an amount added here during a session is lost unless that copy takes it too.
void GameProperty::AddRuviOil(int oil) { SetRuviOil(GetRuviOil() + oil); }

int GameProperty::GetLvNormalShot() { return P::GetInt(LV_NORMAL_SHOT, 1); }
// Counts up from the getter's default, so the first raise on a new save stores 2; the two ruvi
// levels start at 0 and store 1.
void GameProperty::AddLvNormalShot() { SetLvNormalShot(GetLvNormalShot() + 1); }
void GameProperty::SetLvNormalShot(int val) { P::SetInt(LV_NORMAL_SHOT, val); }

int GameProperty::GetLvRuviShot() { return P::GetInt(LV_RUVI_SHOT, 0); }
void GameProperty::AddLvRuviShot() { SetLvRuviShot(GetLvRuviShot() + 1); }
void GameProperty::SetLvRuviShot(int val) { P::SetInt(LV_RUVI_SHOT, val); }

int GameProperty::GetLvRuviProbability() { return P::GetInt(LV_RUVI_PROBABILITY, 0); }
void GameProperty::AddLvRuviProbability() { SetLvRuviProbability(GetLvRuviProbability() + 1); }
void GameProperty::SetLvRuviProbability(int val) { P::SetInt(LV_RUVI_PROBABILITY, val); }

// The empty default tells GameDataCenter::Initialize() that there is no collection to load.
std::string GameProperty::GameDataJsonString() { return P::GetString(GAME_DATA_JSONSTRING, ""); }
void GameProperty::SetGameDataJsonString(const std::string& val) { P::SetString(GAME_DATA_JSONSTRING, val); }

// The default matches GameDataCenter::FIRST_COSTUME, the costume a fresh collection owns.
int GameProperty::GetAvatorCode() { return P::GetInt(AVATOR_CODE, 1001); }
void GameProperty::SetAvatorCode(int val) { P::SetInt(AVATOR_CODE, val); }

void GameProperty::SetCheckedMobLevel(int val) { P::SetInt(CHECKED_MOB_LEVEL, val); }
int GameProperty::GetCheckedMobLevel() { return P::GetInt(CHECKED_MOB_LEVEL, 1); }

int GameProperty::GetSessionCount() { return P::GetInt(SESSION_COUNT, 0); }
void GameProperty::AddSessionCount() { P::SetInt(SESSION_COUNT, GetSessionCount() + 1); }

int GameProperty::GetRankingPoint() { return P::GetInt(RANKING_POINT, 1); }
void GameProperty::SetRankingPoint(int val) { P::SetInt(RANKING_POINT, val); }

bool GameProperty::GetBanGpgLogin() { return P::GetBool(BAN_GPG_LOGIN, false); }
void GameProperty::SetBanGpgLogin(bool val) { P::SetBool(BAN_GPG_LOGIN, val); }

void GameProperty::SetAchivementsJsonstring(const std::string& val) { P::SetString(ACHIVEMENTS_JSONSTRING, val); }
// The default is an empty JSON object, so the text can be parsed even when nothing was saved.
std::string GameProperty::GetAchivementsJsonstring() { return P::GetString(ACHIVEMENTS_JSONSTRING, "{}"); }

void GameProperty::SetTipIndex(int val) { P::SetInt(TIP_INDEX, val); }
int GameProperty::GetTipIndex() { return P::GetInt(TIP_INDEX, 2147483647); }

// Flags are stored as the ints 1 and 0 under the int tag, and any nonzero value that passes its
// digest reads as true.
bool GameProperty::GetSoundOn() { return P::GetBool(OPTION_SOUND, true); }
void GameProperty::SetSoundOn(bool val) { P::SetBool(OPTION_SOUND, val); }

namespace {
// Applied on writing and again on reading, so callers get 0 to 100 whatever the entry holds: 150
// becomes 100 and -5 becomes 0.
int percent(int v) { return std::clamp(v, 0, 100); }
}  // namespace

int GameProperty::GetMusicVolume() { return percent(P::GetInt(OPTION_MUSIC_VOLUME, 100)); }
void GameProperty::SetMusicVolume(int val) { P::SetInt(OPTION_MUSIC_VOLUME, percent(val)); }

int GameProperty::GetEffectVolume() { return percent(P::GetInt(OPTION_EFFECT_VOLUME, 100)); }
void GameProperty::SetEffectVolume(int val) { P::SetInt(OPTION_EFFECT_VOLUME, percent(val)); }

bool GameProperty::GetReducedFlashes() { return P::GetBool(OPTION_REDUCED_FLASHES, false); }
void GameProperty::SetReducedFlashes(bool val) { P::SetBool(OPTION_REDUCED_FLASHES, val); }

int GameProperty::GetViewedRateCount() { return P::GetInt(VIEWED_RATE_COUNT, 0); }
void GameProperty::SetViewedRateCount(int val) { P::SetInt(VIEWED_RATE_COUNT, val); }

void GameProperty::SetMigrationNumber(int val) { P::SetInt(MIGRATION_NUMBER, val); }
int GameProperty::GetMigrationNumber() { return P::GetInt(MIGRATION_NUMBER, 0); }

// The battle changes GameCenter's copy of this counter and of the total below; these entries
// follow when GameCenter::Save() runs.
int GameProperty::GetNumKillMobOnFever() { return P::GetInt(NUM_KILLMOB_ONFEVER, 0); }
void GameProperty::SetNumKillMobOnFever(int val) { P::SetInt(NUM_KILLMOB_ONFEVER, val); }

int GameProperty::GetTotalKillMob() { return P::GetInt(TOTAL_KILLMOB, 0); }
void GameProperty::SetTotalKillMob(int val) { P::SetInt(TOTAL_KILLMOB, val); }

bool GameProperty::GetShowPrologue() { return P::GetBool(SHOW_PROLOGUE, false); }
void GameProperty::SetShowPrologue(bool val) { P::SetBool(SHOW_PROLOGUE, val); }

}  // namespace game

/*
 * Checks the saved player state behind the GameProperty singleton: fresh defaults, the settings
 * key behind each accessor, the fallback for altered values, and what survives a restart. A
 * StateTestEnv empties its save folder when built, and each test starts its engine before using
 * the singleton. Writes go in through the setters and are then compared both with the getters and
 * with the raw entries in the engine's settings. The same GameProperty reference stays in use
 * across stop() and start(), so its getters follow whichever engine is running.
 */
#include "core/GameProperty.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/EncryptedPrefs.h"
#include "core/StateTestEnv.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

// Shared by the fresh-install test and the damaged-file test, so a rejected save has to read
// exactly like a new install. EXPECT rather than ASSERT lets one run list every default that
// differs.
void expectFreshDefaults(GameProperty& p) {
  EXPECT_EQ(p.GetMaxLevel(), 1);
  EXPECT_EQ(p.GetSilver(), 1600);
  EXPECT_EQ(p.GetRuviOil(), 0);
  EXPECT_EQ(p.GetRankingPoint(), 1);
  EXPECT_EQ(p.GetLvNormalShot(), 1);
  EXPECT_EQ(p.GetLvRuviShot(), 0);
  EXPECT_EQ(p.GetLvRuviProbability(), 0);
  EXPECT_EQ(p.GetAvatorCode(), 1001);
  EXPECT_EQ(p.GetCheckedMobLevel(), 1);
  EXPECT_TRUE(p.GetSoundOn());
  EXPECT_FALSE(p.GetShowPrologue());
  EXPECT_FALSE(p.GetBanGpgLogin());
  EXPECT_EQ(p.GetTipIndex(), 2147483647);
  EXPECT_EQ(p.GetAchivementsJsonstring(), "{}");
  EXPECT_EQ(p.GameDataJsonString(), "");
  EXPECT_EQ(p.GetSessionCount(), 0);
  EXPECT_EQ(p.GetViewedRateCount(), 0);
  EXPECT_EQ(p.GetMigrationNumber(), 0);
  EXPECT_EQ(p.GetNumKillMobOnFever(), 0);
  EXPECT_EQ(p.GetTotalKillMob(), 0);
  EXPECT_EQ(p.GetMusicVolume(), 100);
  EXPECT_EQ(p.GetEffectVolume(), 100);
  EXPECT_FALSE(p.GetReducedFlashes());
}

TEST(GameProperty, FreshInstallDefaults) {
  StateTestEnv env;
  env.start();
  expectFreshDefaults(GameProperty::Instance());
}

// A setter and getter that agreed on a wrong key would still pass a plain round trip, so each row
// also names the key and the raw entry is read back.
TEST(GameProperty, EveryAccessorRoundTripsThroughItsOwnKey) {
  StateTestEnv env;
  auto& s = env.start().settings();
  auto& p = GameProperty::Instance();
  struct IntCase {
    const char* key;
    void (GameProperty::*set)(int);
    int (GameProperty::*get)();
  } ints[] = {
      {"max_level", &GameProperty::SetMaxLevel, &GameProperty::GetMaxLevel},
      {"silver", &GameProperty::SetSilver, &GameProperty::GetSilver},
      {"ruvi_oil", &GameProperty::SetRuviOil, &GameProperty::GetRuviOil},
      {"lv_normal_shot", &GameProperty::SetLvNormalShot, &GameProperty::GetLvNormalShot},
      {"lv_ruvi_host", &GameProperty::SetLvRuviShot, &GameProperty::GetLvRuviShot},
      {"lv_ruvi_probability", &GameProperty::SetLvRuviProbability, &GameProperty::GetLvRuviProbability},
      {"avator_code", &GameProperty::SetAvatorCode, &GameProperty::GetAvatorCode},
      {"checked_mob_level", &GameProperty::SetCheckedMobLevel, &GameProperty::GetCheckedMobLevel},
      {"ranking_point", &GameProperty::SetRankingPoint, &GameProperty::GetRankingPoint},
      {"tip_index", &GameProperty::SetTipIndex, &GameProperty::GetTipIndex},
      {"viewed_rate_count", &GameProperty::SetViewedRateCount, &GameProperty::GetViewedRateCount},
      {"migration_number", &GameProperty::SetMigrationNumber, &GameProperty::GetMigrationNumber},
      {"num_killmob_onfever", &GameProperty::SetNumKillMobOnFever, &GameProperty::GetNumKillMobOnFever},
      {"total_killmob", &GameProperty::SetTotalKillMob, &GameProperty::GetTotalKillMob},
  };
  // The fourteen rows get 7, 18, 29 and so on up to 150. No value repeats or equals a default, so
  // a getter reading some other key cannot match by chance.
  int value = 7;
  for (const auto& c : ints) {
    (p.*c.set)(value);
    // The -1 comes back when the key is absent, and no row writes it, so a setter that used
    // another key fails here.
    EXPECT_EQ(s.getInt(c.key, -1), value) << c.key;
    EXPECT_EQ((p.*c.get)(), value) << c.key;
    // Each protected value has a companion entry under its key plus this suffix; without it the
    // value was stored unprotected.
    EXPECT_TRUE(s.hasKey(std::string(c.key) + "_encryption_check")) << c.key;
    value += 11;
  }
  struct BoolCase {
    const char* key;
    void (GameProperty::*set)(bool);
    bool (GameProperty::*get)();
  } bools[] = {{"ban_gpg_login", &GameProperty::SetBanGpgLogin, &GameProperty::GetBanGpgLogin},
               {"option_sound", &GameProperty::SetSoundOn, &GameProperty::GetSoundOn},
               {"show_prologue", &GameProperty::SetShowPrologue, &GameProperty::GetShowPrologue},
               {"option_reduced_flashes", &GameProperty::SetReducedFlashes, &GameProperty::GetReducedFlashes}};
  for (const auto& c : bools) {
    // Starting from the current value makes the write a real change whether the default is true,
    // as for option_sound, or false. The settings hold the flag as 1 or 0.
    bool flipped = !(p.*c.get)();
    (p.*c.set)(flipped);
    EXPECT_EQ(s.getInt(c.key, -1), flipped ? 1 : 0) << c.key;
    EXPECT_EQ((p.*c.get)(), flipped) << c.key;
  }
  p.SetGameDataJsonString(R"({"costume":[1001]})");
  EXPECT_EQ(s.getString("game_data_jsonstring"), R"({"costume":[1001]})");
  EXPECT_EQ(p.GameDataJsonString(), R"({"costume":[1001]})");
  p.SetAchivementsJsonstring(R"({"a":1})");
  EXPECT_EQ(s.getString(GameProperty::ACHIVEMENTS_JSONSTRING), R"({"a":1})");
  EXPECT_EQ(p.GetAchivementsJsonstring(), R"({"a":1})");
}

TEST(GameProperty, AddAccessorsStoreTheGetterPlusOne) {
  StateTestEnv env;
  env.start();
  auto& p = GameProperty::Instance();
  p.AddLvNormalShot();
  EXPECT_EQ(p.GetLvNormalShot(), 2);
  p.AddLvRuviShot();
  EXPECT_EQ(p.GetLvRuviShot(), 1);
  // The key is spelled differently from the accessor. Saved levels sit under this spelling, so
  // changing it would leave them unread.
  EXPECT_EQ(env.engine().settings().getInt("lv_ruvi_host", -1), 1);
  p.AddLvRuviProbability();
  p.AddLvRuviProbability();
  EXPECT_EQ(p.GetLvRuviProbability(), 2);
  p.AddSessionCount();
  EXPECT_EQ(p.GetSessionCount(), 1);
  // The amount is signed: 0 + 5 - 2 leaves 3.
  p.AddRuviOil(5);
  p.AddRuviOil(-2);
  EXPECT_EQ(p.GetRuviOil(), 3);
}

TEST(GameProperty, TamperedValueFallsBackToItsNonZeroDefault) {
  StateTestEnv env;
  auto& s = env.start().settings();
  auto& p = GameProperty::Instance();
  p.SetSilver(90000);
  p.SetMaxLevel(42);
  // Writing to the raw settings changes the number but leaves the companion entries made for
  // 90000, so the getter gives up both numbers and returns 1600.
  s.setInt("silver", 99999999);
  // Here the value 42 stays and only its key index moves. Adding 2 modulo 5 always gives another
  // index within 0..4, for example 4 becomes 1, so the check can no longer match.
  s.setInt("max_level_used_key", (s.getInt("max_level_used_key") + 2) % 5);
  EXPECT_EQ(p.GetSilver(), 1600);
  EXPECT_EQ(p.GetMaxLevel(), 1);
}

TEST(GameProperty, WrittenValuesSurviveARestartOnlyAfterAFlush) {
  StateTestEnv env;
  env.start();
  auto& p = GameProperty::Instance();
  p.SetSilver(777);
  p.SetMaxLevel(12);
  env.engine().settings().flush();
  p.SetSilver(888);  // never flushed: lost with the process
  env.stop();
  env.start();
  EXPECT_EQ(p.GetSilver(), 777);
  EXPECT_EQ(p.GetMaxLevel(), 12);
}

// A settings file cut off mid-write or overwritten with junk: the game starts from defaults, warns
// once, and the damaged file is kept beside the new one instead of being overwritten.
TEST(GameProperty, DamagedSaveFileRestartsFromDefaultsAndIsKept) {
  // The variants differ in kind: one object breaks off inside a value, one text is no JSON, and
  // [1,2,3] is well-formed JSON of the wrong shape.
  const std::string damaged[] = {"", "{\"silver\": {\"int\": 5", "not json at all", "[1,2,3]"};
  for (const auto& text : damaged) {
    StateTestEnv env;
    env.start();
    auto& p = GameProperty::Instance();
    p.SetSilver(5555);
    // Without a file on disk there would be nothing to cut in half below, so a failed flush ends
    // the test.
    ASSERT_TRUE(env.engine().settings().flush());
    env.stop();
    // The inner block closes the reading stream before the same path is opened for truncation.
    std::string good;
    {
      std::ifstream in(env.prefsFile(), std::ios::binary);
      good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Truncate the real file, or replace it with junk.
    std::string broken = text.empty() ? good.substr(0, good.size() / 2) : text;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // engine starts.
    std::ofstream(env.prefsFile(), std::ios::binary | std::ios::trunc) << broken;

    int warnings = 0;
    // Installed before start() because the file is loaded there, and removed right after, since
    // the lambda refers to the local counter.
    engine::log::setSink([&](engine::log::Level level, std::string_view) {
      if (level == engine::log::Level::Warning) ++warnings;
    });
    env.start();
    engine::log::setSink({});
    EXPECT_EQ(warnings, 1) << broken;
    expectFreshDefaults(p);

    auto kept = env.engine().settings().quarantined();
    ASSERT_FALSE(kept.empty()) << broken;
    // Binary mode keeps the bytes unconverted, so the comparison proves the kept copy is identical
    // to the damaged text.
    std::ifstream in(kept, std::ios::binary);
    std::string keptText(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(keptText, broken);
  }
}

}  // namespace

// The two volumes are percents: what is written lies in 0..100, and a stored value outside (an
// edited save with its digest) reads as the nearest end.
TEST(GameProperty, VolumesArePercentsKeptWithinTheirRange) {
  StateTestEnv env;
  auto& s = env.start().settings();
  auto& p = GameProperty::Instance();
  struct Case {
    int written, stored;
  } cases[] = {{0, 0}, {35, 35}, {100, 100}, {-5, 0}, {250, 100}};
  for (const Case& c : cases) {
    p.SetMusicVolume(c.written);
    p.SetEffectVolume(c.written);
    // Reading the raw entry shows that the setter itself limits the value: 250 is stored as 100,
    // not merely reported as 100.
    EXPECT_EQ(s.getInt("option_music_volume", -1), c.stored) << c.written;
    EXPECT_EQ(p.GetMusicVolume(), c.stored) << c.written;
    EXPECT_EQ(p.GetEffectVolume(), c.stored) << c.written;
    EXPECT_TRUE(s.hasKey("option_effect_volume_encryption_check"));
  }
  // This bypasses the limit in SetMusicVolume, so 900 really is stored and the getter has to bring
  // it into range.
  EncryptedPrefs::SetInt("option_music_volume", 900);
  EXPECT_EQ(p.GetMusicVolume(), 100);
}

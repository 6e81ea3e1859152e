/*
 * Runs the game's remote config on a real engine: defaults at Initialize, a fetch from a file or a
 * loopback server, the check of each value, and the values kept for the next run. The engine is
 * built before the config, Initialize comes before a fetch, and the answer arrives only while the
 * engine is stepped. Whole sets of fields are compared as JSON: fields() reads them from the
 * config and expected() puts a remote document into the same form.
 */
#include "services/BrisvaleRemoteConfig.h"

#include <gtest/gtest.h>

#include <climits>

#include "TestFiles.h"
#include "services/LoopbackHttpServer.h"
#include "services/ServicesTestSupport.h"
#include "sdk/LocalRemoteConfig.h"

using namespace game;

using nlohmann::json;
using services_test::EngineOnTempDirs;
using services_test::LogCapture;
using services_test::stepUntil;
using services_test::writeText;

namespace {

const json kFileSource = {{"url", "file://remote_config.json"}, {"timeout_seconds", 5}};

// Non-default values everywhere, one set for a first fetch and one for a second.
const json kFirst = {{"boost_duration", 120},        {"continue_duration", 6.5},
                     {"boost_ruvy_multiplyer", 2.0}, {"team_upgrade_max_level", 15},
                     {"review_terms", json::array({5, 10})}, {"boss_tip_term", 7},
                     {"upgrade_tip_term", 8}};
// Each value differs from the one in kFirst, so a kept value can be told from a refreshed one. The
// review_terms are text here and an array in kFirst, which covers both accepted forms.
const json kSecond = {{"boost_duration", 90},        {"continue_duration", 3},
                      {"boost_ruvy_multiplyer", 1.5}, {"team_upgrade_max_level", 20},
                      {"review_terms", "[1]"},        {"boss_tip_term", 9},
                      {"upgrade_tip_term", 11}};

// The fields as one JSON object, so whole sets compare in one line.
json fields(const BrisvaleRemoteConfig& c) {
  // Review_terms is read through its pointer, so call this only once that is set; the tests run
  // Initialize first.
  return {{"boost_duration", c.BoostDuration},        {"continue_duration", c.continueDuration},
          {"boost_ruvy_multiplyer", c.boostRuvyMultiplyer}, {"team_upgrade_max_level", c.teamUpgradeMaxLevel},
          {"review_terms", *c.Review_terms},           {"boss_tip_term", c.bossTipTerm},
          {"upgrade_tip_term", c.upgradeTipTerm}};
}

// What fields() gives for a remote set (review_terms always as the parsed array).
json expected(json remote) {
  // Text is parsed into the array it holds: "[1]" becomes [1]. Pass only sets whose terms are
  // valid JSON, since parse throws on anything else.
  if (remote["review_terms"].is_string()) remote["review_terms"] = json::parse(remote["review_terms"].get<std::string>());
  // The config holds these three as floats, so the expected number is narrowed the same way.
  // Without that, a value a float cannot hold exactly, such as 0.1, would differ from its double.
  for (const char* k : {"boost_duration", "continue_duration", "boost_ruvy_multiplyer"})
    remote[k] = static_cast<float>(remote[k].get<double>());
  return remote;
}

const json kDefaults = {{"boost_duration", 300.0f},     {"continue_duration", 4.0f},
                        {"boost_ruvy_multiplyer", 1.25f}, {"team_upgrade_max_level", 10},
                        {"review_terms", json::array({3, 6, 9, 12, 20, 30, 40})},
                        {"boss_tip_term", 3},           {"upgrade_tip_term", 2}};

// A failed fetch also ends the pending state, so this serves the failure tests too. The ASSERT
// leaves only this helper; after a timeout the caller's own checks still run.
void fetchNow(EngineOnTempDirs& env, BrisvaleRemoteConfig& config) {
  config.FetchAndActivate();
  ASSERT_TRUE(stepUntil(*env.eng, [&] { return !config.FetchPending(); })) << "the fetch never finished";
}

TEST(BrisvaleRemoteConfigTest, StartsWithTheDefaults) {
  LogCapture log;
  EngineOnTempDirs env(kFileSource);
  BrisvaleRemoteConfig config;
  config.Initialize();
  EXPECT_EQ(fields(config), kDefaults);
  EXPECT_EQ(config.BoostDurationMinute(), 5);
  EXPECT_TRUE(log.warnings().empty());
}

TEST(BrisvaleRemoteConfigTest, BoostDurationMinuteTruncatesTowardZero) {
  EngineOnTempDirs env(kFileSource);
  BrisvaleRemoteConfig config;
  config.Initialize();
  // The fraction is dropped: 119.9 s gives 1, and -90 s gives -1, not -2. Results too large for an
  // int are held at its limits, because converting such a float directly is undefined in C++.
  const std::pair<float, int> cases[] = {{300, 5},     {90, 1},      {59, 0},          {60, 1}, {119.9f, 1},
                                         {0, 0},       {-90, -1},    {1e30f, INT_MAX}, {-1e30f, INT_MIN}};
  for (auto [seconds, minutes] : cases) {
    config.BoostDuration = seconds;
    EXPECT_EQ(config.BoostDurationMinute(), minutes) << seconds << " s";
  }
}

TEST(BrisvaleRemoteConfigTest, AFetchFromAFileNextToTheResourcesRefreshesEveryField) {
  EngineOnTempDirs env(kFileSource);
  json remote = kFirst;
  remote["boost_duration"] = 90;
  // An empty list, sent as text, is a valid value: it must arrive as an empty array and not bring
  // back the default terms.
  remote["review_terms"] = "[]";
  remote["boss_tip_term"] = 4294967301LL;  // 2^32 + 5: only the low 32 bits count
  writeText(env.resources / "remote_config.json", remote.dump());
  BrisvaleRemoteConfig config;
  config.Initialize();

  // Called directly and not through fetchNow, so the fields can be looked at before the engine
  // takes its first step.
  config.FetchAndActivate();
  EXPECT_EQ(fields(config), kDefaults) << "the fields change only once the fetch has come back";
  ASSERT_TRUE(stepUntil(*env.eng, [&] { return !config.FetchPending(); }));

  EXPECT_EQ(config.BoostDurationMinute(), 1);
  EXPECT_TRUE(config.Review_terms->is_array());
  EXPECT_TRUE(config.Review_terms->empty());
  EXPECT_EQ(config.bossTipTerm, 5);
  EXPECT_EQ(config.teamUpgradeMaxLevel, 15);
  EXPECT_FLOAT_EQ(config.continueDuration, 6.5f);
  EXPECT_FLOAT_EQ(config.boostRuvyMultiplyer, 2.0f);
  EXPECT_EQ(config.upgradeTipTerm, 8);
}

TEST(BrisvaleRemoteConfigTest, AFetchFromALoopbackServerRefreshesTheFields) {
  // Declared before the engine, so it is destroyed after it and is still there for as long as the
  // engine runs.
  LoopbackHttpServer server(kFirst.dump());
  EngineOnTempDirs env({{"url", server.url()}, {"timeout_seconds", 5}});
  BrisvaleRemoteConfig config;
  config.Initialize();
  fetchNow(env, config);
  EXPECT_EQ(fields(config), expected(kFirst));
  // One fetch makes exactly one request.
  EXPECT_EQ(server.requests(), 1);
}

TEST(BrisvaleRemoteConfigTest, AFetchThatFailsLeavesEveryFieldUnchanged) {
  struct Case {
    const char* what;
    json source;
    bool stall = false;
  };
  // Four ways for a fetch to fail. The null source makes EngineOnTempDirs leave the remote_config
  // entry out, and the timeout of 0.3 s ends the stalled request well within the 10 s that
  // stepUntil allows.
  for (const Case& c : {Case{"remote file missing", kFileSource},
                        Case{"server off this machine", {{"url", "http://example.com/remote_config.json"}}},
                        Case{"no remote_config entry", nullptr},
                        Case{"server does not answer", {{"timeout_seconds", 0.3}}, true}}) {
    SCOPED_TRACE(c.what);
    // Built for every case but used only by the stalling one, whose url is not known until the
    // server exists.
    LoopbackHttpServer stalled("", 200, LoopbackHttpServer::Mode::Stall);
    json source = c.source;
    if (c.stall) source["url"] = stalled.url();
    EngineOnTempDirs env(source);
    BrisvaleRemoteConfig config;
    config.Initialize();
    fetchNow(env, config);
    EXPECT_EQ(fields(config), kDefaults);
  }
}

TEST(BrisvaleRemoteConfigTest, ABadRemoteValueKeepsThePreviousValueWithOneWarning) {
  struct Case {
    const char* key;
    json bad;
  };
  // Each row spoils one key, by a wrong kind, by text that does not parse to a list of whole
  // numbers, or by a value out of range. The last row is 300 arrays nested in each other:
  // well-formed JSON, but still no list of numbers.
  const Case cases[] = {
      {"boost_duration", "abc"},
      {"boost_duration", 1e300},
      {"continue_duration", true},
      {"boost_ruvy_multiplyer", json::object()},
      {"team_upgrade_max_level", 12.5},
      {"boss_tip_term", "x"},
      {"upgrade_tip_term", nullptr},
      {"review_terms", "not json"},
      {"review_terms", "[1,\"a\"]"},
      {"review_terms", "[1.5]"},
      {"review_terms", "{\"a\":1}"},
      {"review_terms", 5},
      // Outside the range: a continue of no time, a multiplier that overflows the shot's power.
      {"continue_duration", -1},
      {"continue_duration", 0},
      {"continue_duration", 61},
      {"boost_duration", 0},
      {"boost_duration", 1e6},
      {"boost_ruvy_multiplyer", 1e30},
      {"boost_ruvy_multiplyer", -2},
      {"team_upgrade_max_level", 0},
      {"team_upgrade_max_level", 101},
      {"team_upgrade_max_level", 4294967296LL},  // low 32 bits: 0
      {"boss_tip_term", -1},
      {"upgrade_tip_term", 0},
      {"review_terms", "[0]"},
      {"review_terms", "[3, 101]"},
      {"review_terms", std::string(300, '[') + std::string(300, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.bad.dump());
    // Fresh folders for each row, so values stored by one row cannot be the starting point of the
    // next.
    EngineOnTempDirs env(kFileSource);
    BrisvaleRemoteConfig config;
    config.Initialize();
    writeText(env.resources / "remote_config.json", kFirst.dump());
    fetchNow(env, config);
    // The first set must be active before the bad one arrives. The previous value is then kFirst's
    // and not the default, so keeping a value can be told from falling back.
    ASSERT_EQ(fields(config), expected(kFirst));

    json remote = kSecond;
    remote[c.key] = c.bad;
    writeText(env.resources / "remote_config.json", remote.dump());
    // Capturing starts after the first fetch, so the single warning expected below belongs to the
    // second.
    LogCapture log;
    fetchNow(env, config);

    json want = expected(kSecond);
    // Only the bad key keeps its old value; the other six move on. With boss_tip_term "x", for
    // example, that field stays 7 while upgrade_tip_term goes from 8 to 11.
    want[c.key] = expected(kFirst)[c.key];
    EXPECT_EQ(fields(config), want);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find(c.key), std::string::npos) << log.warnings()[0];
    // What the next run starts from holds the value active before, never the refused one.
    const json active = json::parse(testsupport::readAll(env.data / sdk::LocalRemoteConfig::kActiveFileName));
    EXPECT_EQ(active[c.key], kFirst[c.key]);
  }
}

TEST(BrisvaleRemoteConfigTest, ActivatedValuesAreThereAtTheNextStart) {
  EngineOnTempDirs env(kFileSource);
  writeText(env.resources / "remote_config.json", kFirst.dump());
  {
    // The inner scope ends this config before restart() replaces the engine it worked with.
    BrisvaleRemoteConfig config;
    config.Initialize();
    fetchNow(env, config);
  }
  EXPECT_TRUE(std::filesystem::exists(env.data / sdk::LocalRemoteConfig::kActiveFileName));

  // With the remote file gone, the values of the next run can only come from the active file in
  // the data folder.
  std::filesystem::remove(env.resources / "remote_config.json");
  env.restart();
  BrisvaleRemoteConfig config;
  config.Initialize();
  EXPECT_EQ(fields(config), expected(kFirst)) << "before any fetch of the new run";
  fetchNow(env, config);  // fails: the remote file is gone
  EXPECT_EQ(fields(config), expected(kFirst));
}

TEST(BrisvaleRemoteConfigTest, BadValuesKeptFromAnEarlierRunStartAsTheDefaultsAndAreLetGo) {
  EngineOnTempDirs env(kFileSource);
  // What an earlier version stored, bad values and all.
  json stored = kFirst;
  // This is not JSON, so it is refused as terms; the -1 below is a number but out of range.
  stored["review_terms"] = "3,6,9";
  stored["continue_duration"] = -1;
  writeText(env.data / sdk::LocalRemoteConfig::kActiveFileName, stored.dump());
  // The stored file was written while the first engine was running; the restart gives a run that
  // finds it from the beginning.
  env.restart();
  LogCapture log;
  BrisvaleRemoteConfig config;
  config.Initialize();
  json want = expected(kFirst);
  want["review_terms"] = kDefaults["review_terms"];
  want["continue_duration"] = kDefaults["continue_duration"];
  EXPECT_EQ(fields(config), want);
  ASSERT_EQ(log.warnings().size(), 2u);
  // The order is checked as well: continue_duration is reported before review_terms.
  EXPECT_NE(log.warnings()[0].find("continue_duration"), std::string::npos) << log.warnings()[0];
  EXPECT_NE(log.warnings()[1].find("review_terms"), std::string::npos) << log.warnings()[1];
  const json active = json::parse(testsupport::readAll(env.data / sdk::LocalRemoteConfig::kActiveFileName));
  // Refused keys are taken out of the file and not overwritten with their defaults, while accepted
  // ones such as boss_tip_term stay.
  EXPECT_FALSE(active.contains("review_terms"));
  EXPECT_FALSE(active.contains("continue_duration"));
  EXPECT_EQ(active["boss_tip_term"], kFirst["boss_tip_term"]);
}

}  // namespace

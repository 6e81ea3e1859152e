/*
 * Checks which analytics events GACenter sends, with which parameters, and at what moment.
 * CheckDependency() is answered over later frames; when it passes, the session is counted, the
 * "LV" user property and the session start events go out, and the remote config fetch begins.
 * Events logged before that point are lost. The tests read events from LocalAnalytics in memory,
 * or from its file once a batch is written. GameProperty and BrisvaleRemoteConfig are singletons,
 * so tests that pass the check let the fetch finish before their engine is destroyed.
 */
#include "services/GACenter.h"

#include <gtest/gtest.h>

#include "services/ServicesTestSupport.h"
#include "core/GameProperty.h"
#include "sdk/LocalAnalytics.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GAProxy.h"

using namespace game;

using Brisvale::GACenter;
using nlohmann::json;
using sdk::AnalyticsParameter;
using services_test::EngineOnTempDirs;
using services_test::LogCapture;
using services_test::readJsonLines;
using services_test::stepUntil;
using services_test::writeText;

namespace {

const json kFileSource = {{"url", "file://remote_config.json"}, {"timeout_seconds", 5}};

// Casting to a reference throws std::bad_cast if the service is of another type, so the test fails
// there instead of reading a wrong object.
sdk::LocalAnalytics& local(GACenter& ga) { return dynamic_cast<sdk::LocalAnalytics&>(ga.Service()); }

std::vector<std::string> names(GACenter& ga) {
  std::vector<std::string> out;
  for (const auto& e : local(ga).events()) out.push_back(e.name);
  return out;
}

// Lets the once-per-run fetch that a passed check starts come back before the engine goes.
void settleFetch(engine::Engine& eng) {
  // The result is ignored on purpose of cleanup only: with nothing pending this returns after one
  // frame, and a fetch that hangs ends the wait after 10 s without failing the test.
  stepUntil(eng, [] { return !BrisvaleRemoteConfig::Instance().FetchPending(); });
}

// Passing the check also logs the session start, so events().front() is never the test's own event
// after this call.
void passCheck(EngineOnTempDirs& env, GACenter& ga) {
  ga.CheckDependency();
  ASSERT_TRUE(stepUntil(*env.eng, [&] { return ga.passDependency; })) << "the check never passed";
}

TEST(GACenterTest, EventNamesAreTheCategoryThenTheAction) {
  EngineOnTempDirs env(kFileSource);
  GACenter ga;
  ga.Initialize();
  passCheck(env, ga);
  using P = std::vector<AnalyticsParameter>;
  struct Case {
    std::string name;
    std::function<void()> log;
    P parameters;
  };
  // Parameter types count as well as values: code_s is the string "3", while upgradeLv is the
  // 64-bit integer 4. The last two entries go out without a category in front, unlike the rest.
  const Case cases[] = {
      {"GAME_kill_mob", [&] { ga.LogEventWithString(GACenter::GAME, "kill_mob", "code_s", "3"); }, {{"code_s", "3"}}},
      {"ADS_rewarded_5min_continue", [&] { ga.LogEvent(GACenter::ADS, "rewarded_5min_continue"); }, {}},
      {"ADS_rewarded", [&] { ga.LogEventWithString(GACenter::ADS, "rewarded", "rewardType", "continue"); },
       {{"rewardType", "continue"}}},
      {"UI_tap_boss", [&] { ga.LogEvent(GACenter::UI, "tap_boss"); }, {}},
      {"GAME_fever", [&] { ga.LogEvent(GACenter::GAME, "fever"); }, {}},
      {"GAME_up_nattack", [&] { ga.LogEventWithValue(GACenter::GAME, "up_nattack", "upgradeLv", 4); },
       {{"upgradeLv", std::int64_t{4}}}},
      {"FIRST_equip_costume", [&] { ga.LogEvent(GACenter::FIRST, "equip_costume"); }, {}},
      {"RATE_dont_show", [&] { ga.LogEvent(GACenter::RATE, "dont_show"); }, {}},
      {"TEAM_join", [&] { ga.LogEventWithString(GACenter::TEAM, "join", "code", "2004"); }, {{"code", "2004"}}},
      {"PROLOGUE_success", [&] { ga.LogEvent(GACenter::PROLOGUE, "success"); }, {}},
      {"SESSION_7_DETAIL",
       [&] { ga.LogEventWithParams(GACenter::SESSION, "7_DETAIL", {{"maxStage", std::int64_t{3}}}); },
       {{"maxStage", std::int64_t{3}}}},
      {"ITEM_a", [&] { ga.LogEvent(GACenter::ITEM, "a"); }, {}},
      {"SYSTEM_b", [&] { ga.LogEvent(GACenter::SYSTEM, "b"); }, {}},
      {"PROGRESS_c", [&] { ga.LogEvent(GACenter::PROGRESS, "c"); }, {}},
      {"GPG_d", [&] { ga.LogEvent(GACenter::GPG, "d"); }, {}},
      {"tutorial_complete", [&] { ga.LogEmbededEvent("tutorial_complete"); }, {}},
      {"unlock_achievement", [&] { ga.LogUnlockAchivementEvent("ach_first_boss"); },
       {{"achievement_id", "ach_first_boss"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The session start event is already in the list, so each case is measured by growth: exactly
    // one new event, which must be the last.
    auto before = local(ga).events().size();
    c.log();
    ASSERT_EQ(local(ga).events().size(), before + 1);
    EXPECT_EQ(local(ga).events().back().name, c.name);
    EXPECT_EQ(local(ga).events().back().parameters, c.parameters);
  }
  settleFetch(*env.eng);
}

TEST(GACenterTest, SessionStartEventsDependOnTheSessionCount) {
  using P = std::vector<AnalyticsParameter>;
  struct Case {
    int run;
    std::vector<std::pair<std::string, P>> events;
  };
  // The same level 7 appears as the string level_s in the start event and as the integer maxStage
  // in the detail event.
  const P start = {{"level_s", "7"}, {"tigerOil", std::int64_t{42}}, {"rankingPoint", std::int64_t{1234}}};
  const P detail = {{"maxStage", std::int64_t{7}}, {"tigerOil", std::int64_t{42}}, {"rankingPoint", std::int64_t{1234}}};
  // Vectors compare in order, so the session number must come first: startOf(2) is session 2,
  // level_s "7", tigerOil 42, rankingPoint 1234.
  auto startOf = [&](int n) {
    P p = start;
    p.insert(p.begin(), AnalyticsParameter("session", std::int64_t{n}));
    return p;
  };
  // The first run sends one bare event. Runs 2, 4 and 9 add a detail event with the run number in
  // its name, and run 10 no longer does.
  const Case cases[] = {
      {1, {{"SESSION_FIRST_START", {}}}},
      {2, {{"SESSION_START", startOf(2)}, {"SESSION_2_DETAIL", detail}}},
      {4, {{"SESSION_START", startOf(4)}, {"SESSION_4_DETAIL", detail}}},
      {9, {{"SESSION_START", startOf(9)}, {"SESSION_9_DETAIL", detail}}},
      {10, {{"SESSION_START", startOf(10)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("run " + std::to_string(c.run));
    EngineOnTempDirs env(kFileSource);
    // These values have to be set before the check, because the start events pick them up at the
    // moment it passes.
    auto& property = GameProperty::Instance();
    property.SetMaxLevel(7);
    property.SetRuviOil(42);
    property.SetRankingPoint(1234);
    // Adds one less than the wanted count, since the passed check adds the last one: for run 4
    // this loop runs three times and the check makes it 4.
    for (int i = 1; i < c.run; ++i) property.AddSessionCount();
    GACenter ga;
    ga.Initialize();
    passCheck(env, ga);

    EXPECT_EQ(property.GetSessionCount(), c.run);
    std::vector<std::pair<std::string, P>> got;
    for (const auto& e : local(ga).events()) got.emplace_back(e.name, e.parameters);
    EXPECT_EQ(got, c.events);
    EXPECT_EQ(local(ga).userProperties().at("LV"), "7");

    // "LV" is set before the first event goes out.
    ga.OnFocusLost();
    auto lines = readJsonLines(env.data / sdk::LocalAnalytics::kFileName);
    // The focus loss wrote the batch out: one line for the user property and one for each event,
    // so run 2 gives three lines.
    ASSERT_EQ(lines.size(), c.events.size() + 1);
    EXPECT_EQ(lines[0]["user_property"], "LV");
    settleFetch(*env.eng);
  }
}

TEST(GACenterTest, EventsBeforeThePassAreDroppedForGood) {
  EngineOnTempDirs env(kFileSource);
  GACenter ga;
  ga.Initialize();
  ga.LogEvent(GACenter::GAME, "fever");
  ga.LogEventWithString(GACenter::GAME, "kill_mob", "code_s", "1");
  ga.LogEmbededEvent("tutorial_complete");
  ga.LogUnlockAchivementEvent("x");
  // Asking for the session log too early must not use up the once-per-run announcement; the pass
  // below still sends it.
  ga.SendStartSessionLog();
  EXPECT_TRUE(local(ga).events().empty());

  passCheck(env, ga);
  // An exact list, so an event that had been queued and sent late would show up here.
  EXPECT_EQ(names(ga), std::vector<std::string>{"SESSION_FIRST_START"});
  settleFetch(*env.eng);
}

TEST(GACenterTest, TheSessionIsCountedAndAnnouncedOncePerRun) {
  EngineOnTempDirs env(kFileSource);
  GACenter ga;
  ga.Initialize();
  ga.CheckDependency();
  ga.CheckDependency();  // asked again before the first answer came
  ASSERT_TRUE(stepUntil(*env.eng, [&] { return ga.passDependency; }));
  EXPECT_TRUE(BrisvaleRemoteConfig::Instance().FetchPending()) << "a passed check starts the remote fetch";
  // The first fetch has to be over before the second round; otherwise the final FetchPending()
  // check could not tell a new fetch from the old one.
  settleFetch(*env.eng);

  // A second battle scene start in the same run.
  ga.CheckDependency();
  ga.SendStartSessionLog();
  // A few frames give a repeated check time to answer, so a second count or a second event would
  // be seen.
  for (int i = 0; i < 5; ++i) env.eng->step(1.0 / 60.0);
  EXPECT_EQ(GameProperty::Instance().GetSessionCount(), 1);
  EXPECT_EQ(names(ga), std::vector<std::string>{"SESSION_FIRST_START"});
  EXPECT_FALSE(BrisvaleRemoteConfig::Instance().FetchPending());
}

TEST(GACenterTest, AFailedCheckLeavesAnalyticsSilentForTheRun) {
  LogCapture log;
  services_test::TempDir blocker;
  // A plain file stands where a parent folder is needed, so the data folder below it cannot be
  // created and the check fails.
  writeText(blocker / "file", "the data folder cannot be made here");
  EngineOnTempDirs env(kFileSource, blocker / "file" / "data");
  GACenter ga;
  ga.Initialize();
  ga.CheckDependency();
  // A fixed number of frames, because waiting for a pass that never comes would take the full 10 s
  // of stepUntil().
  for (int i = 0; i < 5; ++i) env.eng->step(1.0 / 60.0);

  EXPECT_FALSE(ga.passDependency);
  ga.LogEvent(GACenter::GAME, "fever");
  EXPECT_TRUE(local(ga).events().empty());
  // A failed check leaves the session uncounted and, as the next line shows, starts no remote
  // fetch.
  EXPECT_EQ(GameProperty::Instance().GetSessionCount(), 0);
  EXPECT_FALSE(BrisvaleRemoteConfig::Instance().FetchPending());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("analytics"), std::string::npos);
}

TEST(GACenterTest, FocusLossAndQuitWriteOutTheBatch) {
  EngineOnTempDirs env(kFileSource);
  GACenter ga;
  ga.Initialize();
  passCheck(env, ga);
  auto file = env.data / sdk::LocalAnalytics::kFileName;
  ga.LogEvent(GACenter::GAME, "fever");
  // readJsonLines() returns an empty list for a missing file too, so this holds whether or not the
  // file has been created yet.
  EXPECT_TRUE(readJsonLines(file).empty()) << "a few events stay batched";

  // Goes through the engine and not through OnFocusLost(), which shows that Initialize() is enough
  // for GACenter to hear of focus changes.
  env.eng->setFocus(false);
  auto lines = readJsonLines(file);
  ASSERT_EQ(lines.size(), 3u);  // "LV", SESSION_FIRST_START, GAME_fever
  EXPECT_EQ(lines[2]["name"], "GAME_fever");

  env.eng->setFocus(true);
  ga.LogEvent(GACenter::RATE, "show");
  // Regaining focus writes nothing, so RATE_show is still only in the batch.
  EXPECT_EQ(readJsonLines(file).size(), 3u);
  env.eng->requestQuit();
  lines = readJsonLines(file);
  // Quitting appends to the file: the three earlier lines stay and the new event becomes the
  // fourth.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3]["name"], "RATE_show");
  settleFetch(*env.eng);
}

TEST(GACenterTest, LoggedEventsListTheRunForTheDump) {
  EngineOnTempDirs env(kFileSource);
  GACenter ga;
  ga.Initialize();
  passCheck(env, ga);
  ga.LogEventWithString(GACenter::UI, "book_select", "code_s", "12");
  json events = ga.LoggedEvents();
  // The list holds events only; the "LV" user property, which does take a line in the file, is not
  // among them.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "SESSION_FIRST_START");
  EXPECT_EQ(events[1]["name"], "UI_book_select");
  EXPECT_EQ(events[1]["parameters"], json({{"code_s", "12"}}));
  settleFetch(*env.eng);
}

// These reach the process-wide singletons, which ctest gives a fresh process for each case.
TEST(GACenterTest, ThePassFetchesTheRemoteConfigurationOnce) {
  // An instance left by an earlier case may already have passed its check or fetched, which would
  // spoil the counts, so the case is skipped.
  if (GACenter::HasInstance() || BrisvaleRemoteConfig::HasInstance())
    GTEST_SKIP() << "needs fresh singletons: run through ctest (one process per case)";
  EngineOnTempDirs env(kFileSource);
  writeText(env.resources / "remote_config.json", R"({"team_upgrade_max_level": 15})");
  BrisvaleRemoteConfig::Instance().EmptyFunction();
  // Read before the check to show that the file alone changes nothing. The test never calls
  // FetchAndActivate() itself, so the 15 seen at the end must come from the fetch that the pass
  // started.
  EXPECT_EQ(BrisvaleRemoteConfig::Instance().teamUpgradeMaxLevel, 10);

  GACenter::Instance().CheckDependency();
  ASSERT_TRUE(stepUntil(*env.eng, [] { return GACenter::Instance().passDependency; }));
  settleFetch(*env.eng);
  EXPECT_EQ(BrisvaleRemoteConfig::Instance().teamUpgradeMaxLevel, 15);
}

TEST(GACenterTest, AProxyReportsItsWidgetsActionUnderUI) {
  if (GACenter::HasInstance() || BrisvaleRemoteConfig::HasInstance())
    GTEST_SKIP() << "needs fresh singletons: run through ctest (one process per case)";
  EngineOnTempDirs env(kFileSource);
  auto& scene = env.eng->scenes().activateEmptyScene("battle");
  auto& proxy = scene.createObject("leaderboardButton").addComponent<Brisvale::GAProxy>();
  // The proxy is given no GACenter, so this test has to pass the check on the shared instance and
  // not on a local one.
  GACenter::Instance().CheckDependency();
  ASSERT_TRUE(stepUntil(*env.eng, [] { return GACenter::Instance().passDependency; }));
  proxy.ReportUIAction("result_leaderboard");
  // Only the last name is compared, because the session start event comes before it.
  EXPECT_EQ(names(GACenter::Instance()).back(), "UI_result_leaderboard");
  settleFetch(*env.eng);
}

}  // namespace

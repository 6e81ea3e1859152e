/*
 * Checks the analytics service that writes events and user properties as JSON lines to a file and
 * keeps recent events in memory. Harness supplies the clock, the batch size and a queue that plays
 * the main thread. A logged line waits in a batch until the batch fills, flush() is called or the
 * service is destroyed, and a failed write leaves it waiting. The tests compare what the service
 * holds with what is read back from disk, including file rollover, blocked paths, odd text and the
 * limits on memory.
 */
#include "sdk/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <optional>

#include "services/ServicesTestSupport.h"
#include "engine/core/MainThreadQueue.h"

using nlohmann::json;
using sdk::AnalyticsParameter;
using sdk::AnalyticsService;
using sdk::LocalAnalytics;
using services_test::LogCapture;
using services_test::readJsonLines;
using services_test::readText;
using services_test::TempDir;
using services_test::writeText;
namespace fs = std::filesystem;

namespace {

// The service calls back into queue and clock through this, so it is declared after them and
// destroyed before them. A Harness must not be moved.
struct Harness {
  TempDir dir;
  engine::MainThreadQueue queue;
  double clock = 0.0;
  std::unique_ptr<LocalAnalytics> analytics;

  explicit Harness(std::size_t batch = 32, std::optional<std::filesystem::path> file = {}) {
    LocalAnalytics::Config config;
    // This tests whether a path was given, not whether it is empty. An empty path passed in
    // therefore reaches the service, which then keeps its events in memory, while leaving the
    // argument out picks the file in the temporary folder.
    config.file = file ? *file : dir / "data" / LocalAnalytics::kFileName;
    config.post = [this](std::function<void()> work) { queue.post(std::move(work)); };
    config.clock = [this] { return clock; };
    config.batchSize = batch;
    analytics = std::make_unique<LocalAnalytics>(std::move(config));
  }
  const std::filesystem::path& file() const { return analytics->config().file; }
  // Reads and parses the file afresh on each call, so it counts what was written and not what the
  // service believes it wrote.
  std::size_t linesOnDisk() const { return readJsonLines(file()).size(); }
};

TEST(LocalAnalyticsTest, KeepsLinesInMemoryUntilTheBatchIsFull) {
  Harness h(3);
  h.analytics->logEvent("GAME_fever");
  h.analytics->setUserProperty("LV", "4");
  EXPECT_EQ(h.linesOnDisk(), 0u);
  EXPECT_EQ(h.analytics->pendingLines(), 2u);
  // The third line fills the batch of three. The user property took a place in it as well, so one
  // write puts two events and one property on disk.
  h.analytics->logEvent("GAME_kill_mob", "code_s", "3");
  EXPECT_EQ(h.linesOnDisk(), 3u);
  EXPECT_EQ(h.analytics->pendingLines(), 0u);

  h.analytics->logEvent("UI_tap_boss");
  EXPECT_EQ(h.linesOnDisk(), 3u);
  h.analytics->flush();
  EXPECT_EQ(h.linesOnDisk(), 4u);
  h.analytics->flush();  // nothing new: nothing written twice
  EXPECT_EQ(h.linesOnDisk(), 4u);
}

TEST(LocalAnalyticsTest, EachLineHoldsNameParametersAndTime) {
  Harness h;
  h.clock = 12.5;
  h.analytics->logEvent("SESSION_START", std::vector<AnalyticsParameter>{
                                             {"session", std::int64_t{4}}, {"level_s", "7"},
                                             {"tigerOil", std::int64_t{42}}, {"rankingPoint", std::int64_t{1234}}});
  h.clock = 13.0;
  h.analytics->logEvent("GAME_up_nattack", "upgradeLv", 5);
  h.analytics->setUserProperty("LV", "7");
  h.analytics->flush();

  auto lines = readJsonLines(h.file());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "SESSION_START");
  EXPECT_EQ(lines[0]["time"], 12.5);
  EXPECT_EQ(lines[0]["parameters"],
            json({{"session", 4}, {"level_s", "7"}, {"tigerOil", 42}, {"rankingPoint", 1234}}));
  EXPECT_EQ(lines[1]["name"], "GAME_up_nattack");
  EXPECT_EQ(lines[1]["parameters"], json({{"upgradeLv", 5}}));
  EXPECT_EQ(lines[1]["time"], 13.0);
  EXPECT_EQ(lines[2]["user_property"], "LV");
  EXPECT_EQ(lines[2]["value"], "7");

  // The file keeps the parameters in the order they were given.
  std::string text = readText(h.file());
  // Parsed JSON objects compare equal whatever the order of their keys, so order has to be checked
  // in the raw text. The quotes around the key stop a match inside a longer name.
  auto at = [&](const char* key) { return text.find(std::string("\"") + key + "\""); };
  EXPECT_LT(at("session"), at("level_s"));
  EXPECT_LT(at("level_s"), at("tigerOil"));
  EXPECT_LT(at("tigerOil"), at("rankingPoint"));
}

TEST(LocalAnalyticsTest, ListsTheEventsOfThisRunForTheDump) {
  Harness h;
  h.clock = 2.0;
  h.analytics->logEvent("UI_select_costume", "code_s", "1003");
  h.analytics->logEvent("GAME_fever");
  h.analytics->setUserProperty("LV", "2");
  // The user property is left out of this list and read through userProperties() instead. An event
  // without parameters still shows an empty object.
  EXPECT_EQ(h.analytics->loggedEvents(),
            json::parse(R"([{"name":"UI_select_costume","parameters":{"code_s":"1003"},"time":2.0},
                            {"name":"GAME_fever","parameters":{},"time":2.0}])"));
  EXPECT_EQ(h.analytics->userProperties().at("LV"), "2");
}

TEST(LocalAnalyticsTest, MemoryKeepsTheLatestEventsTheFileKeepsThemAll) {
  Harness h(64);
  // Ten events more than memory keeps, numbered from 0: numbers 0 to 9 are dropped, so the front
  // holds 10 and the back holds total - 1, while the file has every one.
  const std::size_t total = LocalAnalytics::kKeptEvents + 10;
  for (std::size_t i = 0; i < total; ++i) h.analytics->logEvent("GAME_kill_mob", "n", static_cast<std::int32_t>(i));
  h.analytics->flush();
  ASSERT_EQ(h.analytics->events().size(), LocalAnalytics::kKeptEvents);
  EXPECT_EQ(h.analytics->eventsDropped(), 10u);
  EXPECT_EQ(h.analytics->events().front().parameters, (std::vector<AnalyticsParameter>{{"n", 10}}));
  EXPECT_EQ(h.analytics->events().back().parameters,
            (std::vector<AnalyticsParameter>{{"n", static_cast<int>(total - 1)}}));
  EXPECT_EQ(h.linesOnDisk(), total);
}

TEST(LocalAnalyticsTest, TheDependencyCheckPassesWhenTheLogCanBeWritten) {
  TempDir other;
  // A plain file in the folder's place blocks the path even for a user whom permission bits would
  // not stop.
  writeText(other / "blocker", "a file where the data folder should be");
  struct Case {
    const char* what;
    std::filesystem::path file;
    AnalyticsService::DependencyStatus status;
  };
  const Case cases[] = {
      {"writable folder", other / "fresh" / "data" / "analytics.jsonl", AnalyticsService::DependencyStatus::Available},
      {"folder is a file", other / "blocker" / "analytics.jsonl", AnalyticsService::DependencyStatus::Unavailable},
      {"no data folder: kept in memory", {}, AnalyticsService::DependencyStatus::Available},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(32, c.file);
    int answers = 0;
    AnalyticsService::DependencyStatus status{};
    std::string detail;
    h.analytics->checkAndFixDependencies([&](AnalyticsService::DependencyStatus s, const std::string& d) {
      ++answers;
      status = s;
      detail = d;
    });
    // The answer must wait for drain(), so a caller can finish its own setup before the callback
    // runs.
    EXPECT_EQ(answers, 0) << "the answer comes through the main-thread queue";
    h.queue.drain();
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(status, c.status);
    // After a passing check the log file exists though no event was logged; the case with an empty
    // path has no file to look for. A failing check has to name the path that is in the way.
    if (c.status == AnalyticsService::DependencyStatus::Available)
      EXPECT_TRUE(c.file.empty() || std::filesystem::exists(c.file));
    else
      EXPECT_NE(detail.find("blocker"), std::string::npos) << detail;
  }
}

TEST(LocalAnalyticsTest, AFailedWriteKeepsTheLinesForTheNextTry) {
  LogCapture log;
  TempDir dir;
  auto folder = dir / "data";
  Harness h(32, folder / "analytics.jsonl");
  h.analytics->logEvent("GAME_fever");
  h.analytics->logEvent("RATE_show");
  // This can only be written while the service has not yet made its folder. Creating the folder at
  // construction or in logEvent() would break the setup here.
  writeText(folder, "not a folder");
  h.analytics->flush();
  h.analytics->flush();
  EXPECT_EQ(h.analytics->pendingLines(), 2u);
  EXPECT_EQ(log.warnings().size(), 1u) << "one warning, not one per try";

  // With the obstacle gone the same two lines go out once and in their first order, though two
  // flushes failed before.
  std::filesystem::remove(folder);
  h.analytics->flush();
  auto lines = readJsonLines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "GAME_fever");
  EXPECT_EQ(lines[1]["name"], "RATE_show");
}

TEST(LocalAnalyticsTest, LinesStillBatchedGoOutWhenTheServiceCloses) {
  Harness h;
  h.analytics->logEvent("PROLOGUE_next");
  // The path is copied first, because file() reads it through the service that the next line
  // destroys.
  auto file = h.file();
  h.analytics.reset();
  auto lines = readJsonLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "PROLOGUE_next");
}

TEST(LocalAnalyticsTest, AppendsToTheLogOfEarlierRuns) {
  TempDir dir;
  auto file = dir / "analytics.jsonl";
  // Each pass is one run: the Harness ends with the loop body and its service writes the waiting
  // line. The file lies in the outer folder, so it outlives both runs.
  for (const char* name : {"SESSION_FIRST_START", "SESSION_START"}) {
    Harness h(32, file);
    h.analytics->logEvent(name);
  }
  auto lines = readJsonLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "SESSION_FIRST_START");
  EXPECT_EQ(lines[1]["name"], "SESSION_START");
}

}  // namespace

namespace {

// With a batch of one each event is written as it is logged, so tests see the effect of the size
// limit or of a blocked path without a flush.
LocalAnalytics::Config smallLog(const std::filesystem::path& file, std::uint64_t maxBytes, std::size_t kept) {
  LocalAnalytics::Config config;
  config.file = file;
  config.batchSize = 1;
  config.maxFileBytes = maxBytes;
  config.keptFiles = kept;
  return config;
}

TEST(LocalAnalyticsTest, TheLogStartsAfreshAtItsSizeLimitKeepingTheLastFewFiles) {
  TempDir dir;
  const auto file = dir / "analytics.jsonl";
  {
    LocalAnalytics analytics(smallLog(file, 2000, 2));
    // Each line takes over 40 bytes, so 300 of them pass 12000 bytes, while three files of 2000
    // hold 6000 at most. The early events must therefore be gone by the end.
    for (int i = 0; i < 300; ++i) analytics.logEvent("GAME_kill_mob", "n", i);
  }
  // The files from the oldest kept to the newest hold consecutive events, and the newest ends
  // with the last one.
  std::vector<int> seen;
  // A higher suffix means an older file, so reading .2, then .1, then the plain name gives the
  // events in the order they were logged.
  for (const auto& f : {fs::path(file.string() + ".2"), fs::path(file.string() + ".1"), file}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    EXPECT_LE(fs::file_size(f), 2000u) << f;
    for (const auto& line : readJsonLines(f)) seen.push_back(line["parameters"]["n"].get<int>());
  }
  EXPECT_FALSE(fs::exists(file.string() + ".3"));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 299);
  // A step of one across the file borders shows that no line was lost or written twice when a new
  // file was started.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);
}

TEST(LocalAnalyticsTest, WhatIsNotARegularFileUnderTheLogsNameIsNeverWrittenThrough) {
  TempDir dir;
  const auto target = dir / "elsewhere.txt";
  writeText(target, "keep me\n");
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
  } cases[] = {
      {"a planted link", [&](const fs::path& f) { fs::create_symlink(target, f); }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // substr(2) cuts the leading "a ", which gives "planted link.jsonl" and "FIFO.jsonl", so each
    // case plants its own file.
    const auto file = dir / (std::string(c.what).substr(2) + ".jsonl");
    c.plant(file);
    LogCapture log;
    LocalAnalytics analytics(smallLog(file, 0, 3));
    analytics.logEvent("GAME_fever");  // returns: a FIFO is not waited on
    // With a batch of one this line would have gone out at once, so its still waiting shows that
    // the write was refused and the event kept.
    EXPECT_EQ(analytics.pendingLines(), 1u);
    EXPECT_EQ(log.warnings().size(), 1u);
    // A second try must return as well, and must leave the link's target alone, which the last
    // check of this test reads.
    analytics.flush();
  }
  EXPECT_EQ(readText(target), "keep me\n");
}

}  // namespace

// Names and values go into the line as JSON strings whatever they hold: quotes, back-slashes,
// control characters and UTF-8 come back as they were, a byte that is not UTF-8 as U+FFFD, and
// numbers at the ends of their range as the same numbers.
TEST(LocalAnalyticsTest, AnyTextComesBackFromTheFileAsItWas) {
  struct Case {
    std::string text, back;
  };
  // Each byte that cannot be decoded gets its own U+FFFD: the cut tail \xe2\x82 comes back as two
  // of them, and so does the overlong pair \xc0\xaf.
  const Case cases[] = {
      {"plain", "plain"},
      {"say \"hi\" \\ there", "say \"hi\" \\ there"},
      {"tab\there\nnew line\x01\x1f", "tab\there\nnew line\x01\x1f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},
      {"bad \xff byte, cut \xe2\x82", "bad \xef\xbf\xbd byte, cut \xef\xbf\xbd\xef\xbf\xbd"},
      {"long \xc0\xaf form", "long \xef\xbf\xbd\xef\xbf\xbd form"},
  };
  Harness h(1);
  // 0.1 has no exact binary form, so the exact comparison below holds only if the time is written
  // with enough digits to read back the same double.
  h.clock = 0.1;
  // The same text serves as event name, parameter name and parameter value, so all three places
  // are tested for escaping.
  for (const auto& c : cases) h.analytics->logEvent(c.text, c.text, c.text);
  h.clock = 12345.0;
  // A double has 53 bits of precision and would round the largest of these, so the numbers have to
  // stay integers on the way to the file and back.
  h.analytics->logEvent("n", {AnalyticsParameter("min", std::numeric_limits<std::int64_t>::min()),
                              AnalyticsParameter("max", std::numeric_limits<std::int64_t>::max())});
  const auto lines = readJsonLines(h.file());
  // A raw line break in one of the texts would split its line and upset this count of six cases
  // plus one.
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i]["name"], cases[i].back) << i;
    EXPECT_EQ(lines[i]["parameters"][cases[i].back], cases[i].back) << i;
    EXPECT_EQ(lines[i]["time"].get<double>(), 0.1);
  }
  EXPECT_EQ(lines.back()["time"].get<double>(), 12345.0);
  EXPECT_EQ(lines.back()["parameters"]["min"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(lines.back()["parameters"]["max"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(h.analytics->events().back().parameters.front(),
            AnalyticsParameter("min", std::numeric_limits<std::int64_t>::min()));
}

// Long events fill memory's room before its count: the oldest go, the latest stay in order.
TEST(LocalAnalyticsTest, LongEventsKeepTheLatestThatFit) {
  Harness h(64);
  const std::string value(1000, 'v');
  const int total = 1500;
  for (int i = 0; i < total; ++i)
    h.analytics->logEvent("GAME_note", {AnalyticsParameter("i", i), AnalyticsParameter("text", value)});
  const auto events = h.analytics->events();
  ASSERT_FALSE(events.empty());
  EXPECT_LT(events.size(), static_cast<std::size_t>(total));
  // Counts 1100 bytes an event, 100 more than its value alone. It guards against a limit that
  // throws away far more than it needs to.
  EXPECT_GT(events.size() * 1100, LocalAnalytics::kKeptBytes / 2) << "at least half the room in use";
  EXPECT_EQ(events.size() + h.analytics->eventsDropped(), static_cast<std::size_t>(total));
  // The first kept number equals the number dropped: if 900 of the 1500 stayed, events[0] would
  // hold 600 and the last 1499.
  for (std::size_t k = 0; k < events.size(); ++k)
    ASSERT_EQ(events[k].parameters.front(), AnalyticsParameter("i", static_cast<int>(total - events.size() + k))) << k;
  EXPECT_EQ(std::get<std::string>(events.back().parameters.back().value), value);
}

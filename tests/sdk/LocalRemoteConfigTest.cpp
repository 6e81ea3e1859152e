/*
 * Checks the remote configuration service, which fetches a JSON object from a file or HTTP address
 * and falls back to defaults for keys it lacks. A fetch runs on a worker thread and its completion
 * is posted to Harness's queue; the values found then wait until activate() puts them into use.
 * Activated values are also saved to a file that the next service reads when it is built, so
 * make() acts as a restart. The failure tests share one rule: a bad fetch or a damaged file costs
 * a message, and the last good values or the defaults stay in force.
 */
#include "sdk/LocalRemoteConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "services/LoopbackHttpServer.h"
#include "services/ServicesTestSupport.h"
#include "engine/core/MainThreadQueue.h"

using nlohmann::json;
using sdk::LocalRemoteConfig;
using sdk::RemoteConfigValue;
using services_test::LogCapture;
using services_test::TempDir;
using services_test::readText;
using services_test::writeText;
namespace fs = std::filesystem;

namespace {

// The service with a queue standing in for the main thread; pump() plays the frames.
struct Harness {
  TempDir dir;
  // Declared before the service, so the queue still exists while the service and its worker are
  // being shut down.
  engine::MainThreadQueue queue;
  std::unique_ptr<LocalRemoteConfig> service;
  int completions = 0;
  bool lastOk = false;
  std::string lastError;
  std::thread::id completedOn;

  explicit Harness(std::string url, double timeout = 5.0) { make(std::move(url), timeout); }

  void make(std::string url, double timeout = 5.0) {
    // The old service is destroyed first, so two of them are not alive at once on the same
    // activated file.
    service.reset();
    LocalRemoteConfig::Config config;
    config.url = std::move(url);
    config.timeoutSeconds = timeout;
    config.baseDir = dir.path();
    config.activeFile = dir / "data" / LocalRemoteConfig::kActiveFileName;
    config.post = [this](std::function<void()> work) { queue.post(std::move(work)); };
    service = std::make_unique<LocalRemoteConfig>(std::move(config));
    service->setDefaults({{"boost_duration", 300.0}, {"review_terms", "[3,6]"}});
  }

  // The callback notes its thread along with the result. It runs inside queue.drain() on the
  // test's thread, which is why these plain fields need no lock.
  void fetch() {
    service->fetch([this](bool ok, const std::string& error) {
      ++completions;
      lastOk = ok;
      lastError = error;
      completedOn = std::this_thread::get_id();
    });
  }

  // Plays the main thread until the given number of completions has arrived, or gives up after ten
  // seconds of real time. The count runs over the whole life of the Harness and make() does not
  // reset it, so a second fetch has to wait for 2.
  bool pumpUntilDone(int expected = 1) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (completions < expected && std::chrono::steady_clock::now() < deadline) {
      queue.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return completions >= expected;
  }
};

TEST(LocalRemoteConfigTest, FetchedValuesShowOnlyAfterActivation) {
  Harness h("file://remote.json");
  writeText(h.dir / "remote.json", R"({"boost_duration": 90, "extra": "x"})");
  h.fetch();
  ASSERT_TRUE(h.pumpUntilDone());
  ASSERT_TRUE(h.lastOk) << h.lastError;

  // The fetched 90 is already there but not in use, so the default of 300 still answers.
  auto before = h.service->getValue("boost_duration");
  EXPECT_EQ(before.source(), RemoteConfigValue::Source::Default);
  EXPECT_EQ(before.asDouble(), 300.0);

  EXPECT_TRUE(h.service->activate());
  auto after = h.service->getValue("boost_duration");
  EXPECT_EQ(after.source(), RemoteConfigValue::Source::Remote);
  EXPECT_EQ(after.asDouble(), 90.0);
  // Keys the remote file does not name keep their defaults.
  EXPECT_EQ(h.service->getValue("review_terms").asString(), "[3,6]");
  // Static is the source of a key found neither in the fetched values nor in the defaults.
  EXPECT_EQ(h.service->getValue("unknown").source(), RemoteConfigValue::Source::Static);
  // Activating again without a new fetch changes nothing.
  EXPECT_FALSE(h.service->activate());
}

TEST(LocalRemoteConfigTest, TheCompletionArrivesThroughTheMainThreadQueue) {
  Harness h("file://remote.json");
  writeText(h.dir / "remote.json", R"({"boost_duration": 90})");
  h.fetch();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits without draining, so the completion can be seen lying in the queue before it runs.
  // pumpUntilDone() would run it at once and hide that step.
  while (h.queue.empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(h.queue.empty()) << "the worker never posted its completion";
  EXPECT_EQ(h.completions, 0) << "the worker must not call back on its own thread";
  h.queue.drain();
  EXPECT_EQ(h.completions, 1);
  EXPECT_EQ(h.completedOn, std::this_thread::get_id());
}

TEST(LocalRemoteConfigTest, FetchesFromALoopbackHttpServer) {
  LoopbackHttpServer server(R"({"team_upgrade_max_level": 15})");
  Harness h(server.url());
  h.fetch();
  ASSERT_TRUE(h.pumpUntilDone());
  ASSERT_TRUE(h.lastOk) << h.lastError;
  h.service->activate();
  // This key has no default, so 15 can only have come from the server.
  EXPECT_EQ(h.service->getValue("team_upgrade_max_level").asInt64(), 15);
}

TEST(LocalRemoteConfigTest, AFailedFetchLeavesTheActivatedValuesAlone) {
  struct Case {
    const char* what;
    std::string url;
    std::string fileText;
    bool damaged = false;  // a file that arrived broken gets one warning; no file at all none
  };
  const Case cases[] = {
      {"missing file", "file://absent.json", ""},
      {"not JSON", "file://remote.json", "boost_duration = 90", true},
      {"JSON but not an object", "file://remote.json", "[90]", true},
      {"nested too deep", "file://remote.json", "{\"a\": " + std::string(50000, '[') + std::string(50000, ']') + "}", true},
      {"no address", "", ""},
      {"refused host", "http://example.com/remote_config.json", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h("file://good.json");
    writeText(h.dir / "good.json", R"({"boost_duration": 120})");
    h.fetch();
    ASSERT_TRUE(h.pumpUntilDone());
    // 120 is put into use first because it differs from the default of 300: the last check can
    // then tell kept values from a fall back to defaults.
    h.service->activate();

    // The cases without text leave remote.json absent, so the missing file is really missing.
    if (!c.fileText.empty()) writeText(h.dir / "remote.json", c.fileText);
    // The new service starts with the 120 read from the activated file. One completion is already
    // counted, hence the wait for 2 below.
    h.make(c.url);
    LogCapture log;
    h.fetch();
    ASSERT_TRUE(h.pumpUntilDone(2));
    ASSERT_EQ(log.warnings().size(), c.damaged ? 1u : 0u);
    if (c.damaged) {
      EXPECT_NE(log.warnings()[0].find("remote.json"), std::string::npos) << log.warnings()[0];
    }
    EXPECT_FALSE(h.lastOk);
    EXPECT_FALSE(h.lastError.empty());
    // A failed fetch leaves nothing waiting, so activate() reports no change.
    EXPECT_FALSE(h.service->activate());
    EXPECT_EQ(h.service->getValue("boost_duration").asDouble(), 120.0);
  }
}

TEST(LocalRemoteConfigTest, AServerThatDoesNotAnswerTimesOut) {
  LoopbackHttpServer server("", 200, LoopbackHttpServer::Mode::Stall);
  // The limit of 0.3 seconds is far below the ten that pumpUntilDone() waits, so the service's own
  // timeout is what ends this fetch.
  Harness h(server.url(), 0.3);
  h.fetch();
  ASSERT_TRUE(h.pumpUntilDone());
  EXPECT_FALSE(h.lastOk);
  EXPECT_NE(h.lastError.find("timed out"), std::string::npos) << h.lastError;
  EXPECT_FALSE(h.service->activate());
}

TEST(LocalRemoteConfigTest, ASecondFetchWhileOneIsRunningFailsAtOnce) {
  LoopbackHttpServer server("", 200, LoopbackHttpServer::Mode::Stall);
  Harness h(server.url(), 0.5);
  h.fetch();
  // The server stalls, so the first fetch is still running here. The refusal of the second
  // completes first, and the first goes on undisturbed to its own timeout.
  h.fetch();
  ASSERT_TRUE(h.pumpUntilDone(1));
  EXPECT_FALSE(h.lastOk);
  EXPECT_EQ(h.lastError, "a fetch is already running");
  ASSERT_TRUE(h.pumpUntilDone(2));
  EXPECT_NE(h.lastError.find("timed out"), std::string::npos) << h.lastError;
}

TEST(LocalRemoteConfigTest, ActivatedValuesSurviveARestart) {
  Harness h("file://remote.json");
  writeText(h.dir / "remote.json", R"({"boost_duration": 90, "review_terms": "[]"})");
  h.fetch();
  ASSERT_TRUE(h.pumpUntilDone());
  h.service->activate();

  // Next run: the remote file is gone, the activated values are not.
  std::filesystem::remove(h.dir / "remote.json");
  // No fetch follows, so the values below can only come from the activated file; they still count
  // as Remote and not as defaults.
  h.make("file://remote.json");
  EXPECT_EQ(h.service->getValue("boost_duration").asDouble(), 90.0);
  EXPECT_EQ(h.service->getValue("review_terms").asString(), "[]");
  EXPECT_EQ(h.service->getValue("boost_duration").source(), RemoteConfigValue::Source::Remote);
}

TEST(LocalRemoteConfigTest, ADamagedActivatedFileIsSetAsideWithAWarning) {
  LogCapture log;
  // With no address there is nothing to fetch, which leaves the activated file as the one source
  // besides the defaults.
  Harness h("");
  auto file = h.dir / "data" / LocalRemoteConfig::kActiveFileName;
  writeText(file, "{\"boost_duration\": 9");
  // The file is read when a service is built, so damage written after the first one shows up only
  // with this new one.
  h.make("");
  EXPECT_EQ(h.service->getValue("boost_duration").asDouble(), 300.0);
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_NE(log.warnings()[0].find("remote_config_active.json"), std::string::npos);
  auto aside = file;
  aside += ".damaged";
  // The copy must hold the damaged text byte for byte, so that nothing in it is lost to whoever
  // looks into the damage.
  EXPECT_EQ(readText(aside), "{\"boost_duration\": 9");
}

}  // namespace

namespace {

// Each damaged activated file is kept: a second damage does not replace the first copy, and a
// FIFO in its place is not waited on.
TEST(LocalRemoteConfigTest, SetAsideCopiesOfTheActivatedFileNeverReplaceEachOther) {
  LogCapture log;
  Harness h("");
  auto file = h.dir / "data" / LocalRemoteConfig::kActiveFileName;
  writeText(file, "first damage");
  h.make("");
  writeText(file, "second damage");
  h.make("");
  // mkfifo() fails on a name already in use, so its success also shows that the second damaged
  // file was moved away and not just copied.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  h.make("");
  EXPECT_EQ(h.service->getValue("boost_duration").asDouble(), 300.0);
  auto aside = [&](const char* suffix) {
    auto p = file;
    p += suffix;
    return p;
  };
  EXPECT_EQ(readText(aside(".damaged")), "first damage");
  EXPECT_EQ(readText(aside(".damaged-2")), "second damage");
  // Only the type is checked: opening a FIFO to read it would wait for a writer that does not
  // exist.
  EXPECT_TRUE(fs::is_fifo(aside(".damaged-3")));
  ASSERT_EQ(log.warnings().size(), 3u);
  // The third warning gives another reason than broken JSON, since the service must judge the FIFO
  // by its type without reading it.
  EXPECT_NE(log.warnings()[2].find("not a regular file"), std::string::npos) << log.warnings()[2];
}

}  // namespace

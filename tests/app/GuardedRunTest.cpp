/*
 * Checks what becomes of an exception thrown while the game runs under runGuarded: which exit
 * status it gives, whether a crash report is written and whether unsaved progress survives. Each
 * test works in an emptied data folder, so the reports found there are its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/lib/CrashReport.h"
#include "app/lib/GuardedRun.h"
#include "app/lib/Script.h"
#include "core/EncryptedPrefs.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "tables/TableError.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {
fs::path freshDir(const char* name) {
  fs::path d = fs::temp_directory_path() / ("velorine-guarded-" + std::to_string(::getpid())) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
using testsupport::readAll;
// Searching backwards from position 0 can match only at the start of the name, so this is a prefix
// test.
std::vector<fs::path> crashReports(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("crash-", 0) == 0) out.push_back(e.path());
  return out;
}

// Throws one frame after start, so the exception comes out of a resumed routine and not out of
// start itself. The type's name and namespace are part of the text expected in the report. The
// lambda captures nothing, since captures would die with the temporary lambda before the routine
// resumes.
struct Enemy : engine::Component {
  void start() override {
    startRoutine([]() -> engine::Routine {
      co_await engine::NextFrame{};
      throw std::runtime_error("hit points went below nothing");
    }());
  }
};
}  // namespace

// A routine that throws mid-battle: the session is saved, a report names what was running, and the
// game stops with status 3.
TEST(GuardedRun, AFrameThatThrowsSavesTheSessionWritesAReportAndStopsWithStatus3) {
  fs::path dir = freshDir("crash");
  int status = -1;
  {
    // The inner block destroys this engine before another opens the same folder to look for the
    // silver.
    engine::Engine eng(engine::EngineConfig{.dataDir = dir});
    auto backend = engine::createHeadlessBackend(eng);
    game::GameCenter& gc = game::GameCenter::Instance();
    gc.SetCoin(4321);  // earned in this session, not saved yet
    eng.scenes().activateEmptyScene().createObject("Battle").createChild("Enemy").addComponent<Enemy>();
    status = app::runGuarded(eng, *backend, [&] {
      for (int i = 0; i < 10; ++i) backend->runFrame();
    });
  }
  EXPECT_EQ(status, app::CrashReport::EXIT_STATUS);

  auto reports = crashReports(dir);
  ASSERT_EQ(reports.size(), 1u);
  std::string report = readAll(reports[0]);
  EXPECT_NE(report.find("hit points went below nothing"), std::string::npos) << report;
  EXPECT_NE(report.find("routine of (anonymous namespace)::Enemy on Battle/Enemy"), std::string::npos) << report;

  // The next start finds the silver of the crashed session.
  engine::Engine again(engine::EngineConfig{.dataDir = dir});
  EXPECT_EQ(game::GameProperty::Instance().GetSilver(), 4321);
}

TEST(GuardedRun, EachKindOfFailureHasItsOwnStatus) {
  // Script and table errors are faults in the input and get a status and no report. Everything
  // else counts as a crash with status 3, even a thrown int, which a handler for std::exception
  // alone would miss.
  struct Case {
    const char* what;
    std::function<void()> body;
    int status;
    bool report;
  } cases[] = {
      {"a normal end", [] {}, 0, false},
      {"a script error", [] { throw app::ScriptError("s.script", 3, "bad"); }, 2, false},
      {"a broken table", [] { throw game::TableError("enemyInfo", 2, 1, "x", "not a number"); }, 1, false},
      {"a bug", [] { throw std::logic_error("a bug"); }, 3, true},
      {"a bare throw", [] { throw 42; }, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same folder is emptied for each case, so a report from one case cannot be counted in the
    // next.
    fs::path dir = freshDir("kinds");
    engine::Engine eng(engine::EngineConfig{.dataDir = dir});
    auto backend = engine::createHeadlessBackend(eng);
    EXPECT_EQ(app::runGuarded(eng, *backend, c.body), c.status);
    EXPECT_EQ(crashReports(dir).size(), c.report ? 1u : 0u);
  }
}

TEST(GuardedRun, ACrashReportNeverReplacesAnEarlierOne) {
  fs::path dir = freshDir("twice");
  engine::Engine eng(engine::EngineConfig{.dataDir = dir});
  app::CrashReport report{.error = "boom"};
  fs::path first = report.saveAndReport(eng);
  // Saved straight after the first, so a name made from the time alone could come out the same.
  fs::path second = report.saveAndReport(eng);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second) << "two crashes in one second keep both reports";
  EXPECT_EQ(crashReports(dir).size(), 2u);
}

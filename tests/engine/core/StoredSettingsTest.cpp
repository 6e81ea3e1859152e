#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path freshDir(const char* name) {
  fs::path d = fs::temp_directory_path() / ("velorine-settings-" + std::to_string(::getpid())) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(StoredSettings, TypedValuesRoundTripThroughFlushAndReload) {
  fs::path file = freshDir("roundtrip") / "prefs.json";
  {
    StoredSettings s(file);
    s.setInt("stage", 42);
    s.setFloat("ratio", 0.1f);
    s.setString("name", "Ruvi \"the\" heroine\n");
    s.setInt("gone", 1);
    s.deleteKey("gone");
    ASSERT_TRUE(s.flush());
  }
  StoredSettings s(file);
  EXPECT_EQ(s.getInt("stage"), 42);
  EXPECT_EQ(s.getFloat("ratio"), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(s.getString("name"), "Ruvi \"the\" heroine\n");
  EXPECT_FALSE(s.hasKey("gone"));
  EXPECT_EQ(s.getInt("name", 7), 7) << "a value of another type reads as the fallback";
  EXPECT_EQ(s.getFloat("stage", 2.5f), 2.5f);
}

TEST(StoredSettings, NothingReachesTheDiskBeforeFlush) {
  fs::path file = freshDir("noflush") / "prefs.json";
  StoredSettings s(file);
  s.setInt("a", 1);
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(s.flush());
  EXPECT_TRUE(fs::exists(file));
}

TEST(StoredSettings, DamagedFileIsKeptAsideWithOneWarningAndDefaultsStart) {
  const char* damaged[] = {"{\"stage\": 4", "not json at all", "[1,2,3]", "{\"a\": [1]}"};
  for (const char* text : damaged) {
    fs::path dir = freshDir("damaged");
    fs::path file = dir / "prefs.json";
    std::ofstream(file) << text;
    int warnings = 0;
    log::setSink([&](log::Level l, std::string_view) { warnings += l == log::Level::Warning; });
    StoredSettings s(file);
    log::setSink({});
    EXPECT_EQ(warnings, 1) << text;
    EXPECT_FALSE(s.hasKey("stage"));
    ASSERT_FALSE(s.quarantined().empty()) << text;
    EXPECT_EQ(readAll(s.quarantined()), text) << "the damaged file is kept as it was";
    EXPECT_FALSE(fs::exists(file)) << "and not overwritten in place";
  }
}

// A process that keeps flushing is killed at arbitrary moments; whatever is on disk afterwards
// must be a whole settings file (the old one or a new one), never a torn one.
TEST(StoredSettings, KillMidFlushLeavesOldOrNewNeverTorn) {
  fs::path file = freshDir("crash") / "prefs.json";
  {
    StoredSettings s(file);
    s.setInt("generation", 0);
    s.setString("padding", std::string(200000, 'x'));  // big enough that a write takes a while
    ASSERT_TRUE(s.flush());
  }
  for (int round = 0; round < 12; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      StoredSettings s(file);
      for (int g = 1;; ++g) {
        s.setInt("generation", g);
        s.setString("padding", std::string(200000 + (g % 7) * 1000, static_cast<char>('a' + g % 26)));
        s.flush();
      }
    }
    ::usleep(2000 + round * 3000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string text = readAll(file);
    nlohmann::json doc;
    ASSERT_NO_THROW(doc = nlohmann::json::parse(text)) << "torn file after round " << round;
    ASSERT_TRUE(doc.contains("generation"));
    ASSERT_TRUE(doc["padding"].is_string());
    std::string pad = doc["padding"];
    ASSERT_GE(pad.size(), 200000u);
    EXPECT_EQ(pad.find_first_not_of(pad[0]), std::string::npos) << "a half-written value";
  }
}

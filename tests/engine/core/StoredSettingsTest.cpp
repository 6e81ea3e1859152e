/*
 * Tests how StoredSettings behaves against real files, from typed reads and writes to damaged
 * input and sudden death of the process. Most tests write or plant a file, construct a
 * StoredSettings on it, and then check what it reports, what it logs and what the next flush
 * leaves behind. Reading back goes through a second object or a separate JSON parser, so a value
 * that lived only in memory would not pass. The log sink is shared by the whole process, so each
 * test that replaces it puts the default back before its captured locals go away.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "TestFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Gives an existing, empty folder. Asking again for the same name wipes what the last call's user
// left there, set-aside copies included; the process id keeps test runs going on side by side
// apart.
fs::path freshDir(const char* name) {
  fs::path d = fs::temp_directory_path() / ("velorine-settings-" + std::to_string(::getpid())) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
using testsupport::readAll;
}  // namespace

TEST(StoredSettings, TypedValuesRoundTripThroughFlushAndReload) {
  fs::path file = freshDir("roundtrip") / "prefs.json";
  {
    // The scope ends this object before the second one is made, so the checks below see only what
    // came from the file.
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
  // 0.1f has no exact binary form, so exact equality holds only if the file keeps enough digits to
  // lead back to the same float.
  EXPECT_EQ(s.getFloat("ratio"), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(s.getString("name"), "Ruvi \"the\" heroine\n");
  EXPECT_FALSE(s.hasKey("gone"));
  EXPECT_EQ(s.getInt("name", 7), 7) << "a value of another type reads as the fallback";
  // Numbers are not converted either: the stored int 42 does not read as 42.0f but gives the
  // fallback.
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
  // A value of another type is no longer a damaged file: see EachValueIsKeptToItself.
  // One value nested 50,000 deep (100 KB) once overflowed the stack of whatever walked it.
  const std::string deep = "{\"max_level\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  // In turn: an object cut short, no JSON, valid JSON whose root is not an object, a byte that
  // UTF-8 never contains, and the deep nesting.
  const std::string damaged[] = {"{\"stage\": 4", "not json at all", "[1,2,3]", "{\"a\": \"\xff\"}", deep};
  for (const std::string& text : damaged) {
    fs::path dir = freshDir("damaged");
    fs::path file = dir / "prefs.json";
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before the constructor reads it.
    std::ofstream(file) << text;
    int warnings = 0;
    log::setSink([&](log::Level l, std::string_view) { warnings += l == log::Level::Warning; });
    StoredSettings s(file);
    log::setSink({});
    EXPECT_EQ(warnings, 1) << text.substr(0, 40);
    // The first text breaks off only after a complete "stage": 4, yet nothing is salvaged from it.
    EXPECT_FALSE(s.hasKey("stage"));
    EXPECT_FALSE(s.hasKey("max_level"));
    ASSERT_FALSE(s.quarantined().empty()) << text.substr(0, 40);
    EXPECT_EQ(readAll(s.quarantined()), text) << "the damaged file is kept as it was";
    EXPECT_FALSE(fs::exists(file)) << "and not overwritten in place";
  }
}

// A process that keeps flushing is killed at arbitrary moments; whatever is on disk afterwards
// must be a whole settings file (the old one or a new one), never a torn one.
// A writer killed again and again in the middle of its flushes leaves the old file or the new one.
void KillMidFlushRounds(const char* dir, bool waitForDisk) {
  fs::path file = freshDir(dir) / "prefs.json";
  {
    // A first whole save, so that a child killed before finishing any flush still leaves a file to
    // parse.
    StoredSettings s(file);
    s.setInt("generation", 0);
    s.setString("padding", std::string(200000, 'x'));  // big enough that a write takes a while
    ASSERT_TRUE(s.flush());
  }
  // The wait before the kill grows from 2 ms in round 0 to 35 ms in round 11, so the kills land at
  // different points of the writing. The file carries over from one round to the next.
  for (int round = 0; round < 12; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Called after the fork, so the choice stays in the child and later tests in the parent keep
      // theirs.
      setWritesWaitForDisk(waitForDisk);
      StoredSettings s(file);
      // The child never leaves this loop by itself, and so never returns into the test framework;
      // only the kill ends it.
      for (int g = 1;; ++g) {
        s.setInt("generation", g);
        // One letter fills the whole value and changes with each save, so a mix of two
        // neighbouring saves would show as two letters.
        s.setString("padding", std::string(200000 + (g % 7) * 1000, static_cast<char>('a' + g % 26)));
        s.flush();
      }
    }
    ::usleep(2000 + round * 3000);
    ::kill(pid, SIGKILL);
    // The child must be gone before the file is read, or a flush could still be replacing it.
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

TEST(StoredSettings, KillMidFlushLeavesOldOrNewNeverTorn) { KillMidFlushRounds("crash", true); }

// Writes that do not wait for the disk (the balance bot's throwaway save) are still whole when the
// program dies mid-write.
TEST(StoredSettings, KillMidFlushWithoutWaitingForTheDiskLeavesOldOrNew) { KillMidFlushRounds("crash-nowait", false); }

// Opening a FIFO for reading normally blocks until a writer comes, so a constructor that simply
// opened the path would hang here.
TEST(StoredSettings, WhatIsNotASmallRegularFileIsSetAsideUnread) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
  } cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder"},
      {"a 4 GB file",
       [](const fs::path& f) {
         // truncate needs an existing file. It then stretches it to 4 << 30 = 4294967296 bytes
         // without writing them; that size would read as 0 in 32 bits.
         std::ofstream(f).close();
         ASSERT_EQ(::truncate(f.c_str(), 4LL << 30), 0);
       },
       "4294967296 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path file = freshDir("odd") / "prefs.json";
    c.make(file);
    std::string warning;
    log::setSink([&](log::Level, std::string_view m) { warning += std::string(m); });
    StoredSettings s(file);
    log::setSink({});
    EXPECT_NE(warning.find(c.says), std::string::npos) << warning;
    EXPECT_FALSE(s.quarantined().empty()) << warning;
    s.setInt("stage", 3);
    ASSERT_TRUE(s.flush()) << "the next save works";
    EXPECT_EQ(StoredSettings(file).getInt("stage"), 3);
  }
}

// Three values here are usable: stage, name and max. The limits are tested from both sides:
// 2147483647 is the largest int, -2147483649 is one below the smallest, 4294967297 would become 1
// if cut to 32 bits, and 1e300 is beyond a float.
TEST(StoredSettings, EachValueIsKeptToItself) {
  fs::path file = freshDir("perkey") / "prefs.json";
  std::ofstream(file) << R"({"stage": 4, "name": "Ruvi", "flag": true, "none": null, "list": [1], "doc": {"a": 1},
                            "big": 4294967297, "low": -2147483649, "max": 2147483647, "huge": 1e300})";
  int warnings = 0;
  log::setSink([&](log::Level l, std::string_view) { warnings += l == log::Level::Warning; });
  StoredSettings s(file);
  log::setSink({});
  EXPECT_TRUE(s.quarantined().empty()) << "the file is not set aside";
  EXPECT_EQ(warnings, 7) << "one per unusable value";
  EXPECT_EQ(s.getInt("stage"), 4);
  EXPECT_EQ(s.getString("name"), "Ruvi");
  EXPECT_EQ(s.getInt("max"), 2147483647);
  for (const char* key : {"flag", "none", "list", "doc", "big", "low", "huge"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(s.getInt(key, 7), 7) << "reads as the default";
    EXPECT_EQ(s.getFloat(key, 7.0f), 7.0f);
    EXPECT_TRUE(s.hasKey(key)) << "but it is there";
  }
  EXPECT_EQ(s.unreadable().at("big"), "4294967297");

  // A save keeps what it cannot use as it was, until the game writes that key itself.
  s.setInt("stage", 5);
  s.setInt("flag", 1);
  s.deleteKey("none");
  ASSERT_TRUE(s.flush());
  auto doc = nlohmann::json::parse(readAll(file));
  EXPECT_EQ(doc["stage"], 5);
  EXPECT_EQ(doc["flag"], 1);
  EXPECT_FALSE(doc.contains("none"));
  // Compared as text, since a number that had turned into a double on the way would print as
  // 4294967297.0.
  EXPECT_EQ(doc["big"].dump(), "4294967297");
  EXPECT_EQ(doc["list"], nlohmann::json::array({1}));
  EXPECT_EQ(doc["huge"], 1e300);
}

TEST(StoredSettings, ValuesTheFileCannotHoldAreRefusedAndTheSaveStillWorks) {
  fs::path file = freshDir("refused") / "prefs.json";
  StoredSettings s(file);
  s.setFloat("ratio", 0.5f);
  s.setString("note", "ok");
  struct Case {
    const char* what;
    // Returns what the setter returned, false meaning refused. The bad strings are a byte UTF-8
    // never uses, a two-byte sequence missing its second byte, the surrogate U+D800, and '/'
    // spelled in two bytes.
    std::function<bool()> set;
  } cases[] = {
      {"NaN", [&] { return s.setFloat("ratio", std::nanf("")); }},
      {"infinity", [&] { return s.setFloat("ratio", INFINITY); }},
      {"minus infinity", [&] { return s.setFloat("ratio", -INFINITY); }},
      {"a stray byte", [&] { return s.setString("note", "ab\377cd"); }},
      {"a cut sequence", [&] { return s.setString("note", "caf\xc3"); }},
      {"a surrogate", [&] { return s.setString("note", "\xed\xa0\x80"); }},
      {"an overlong slash", [&] { return s.setString("note", "\xc0\xaf"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log::setSink([](log::Level, std::string_view) {});
    EXPECT_FALSE(c.set());
    log::setSink({});
  }
  EXPECT_TRUE(s.setString("note", "caf\xc3\xa9 \xf0\x9f\x98\x80")) << "real UTF-8 is fine";
  ASSERT_TRUE(s.flush());
  StoredSettings again(file);
  EXPECT_TRUE(again.quarantined().empty()) << "the next start reads the file";
  // Still the value from before the three refused calls: a refusal leaves the old value in place.
  EXPECT_EQ(again.getFloat("ratio"), 0.5f);
  EXPECT_EQ(again.getString("note"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
}

TEST(StoredSettings, TheTemporaryFileIsMadeAfreshSoAPlantedLinkIsNotWrittenThrough) {
  fs::path dir = freshDir("planted");
  fs::path outside = freshDir("outside") / "victim.txt";
  std::ofstream(outside) << "precious";
  // The link sits where the save puts its temporary file. Opening that path as it is would follow
  // the link and overwrite victim.txt.
  fs::create_symlink(outside, dir / "prefs.json.tmp");
  StoredSettings s(dir / "prefs.json");
  s.setInt("stage", 2);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(readAll(outside), "precious");
  EXPECT_EQ(StoredSettings(dir / "prefs.json").getInt("stage"), 2);
  // Renaming the planted link into place would also have left "precious" alone, but the settings
  // would then be a link.
  EXPECT_FALSE(fs::is_symlink(dir / "prefs.json"));
}

TEST(StoredSettings, TwoDamagesInOneSecondKeepBothCopies) {
  fs::path file = freshDir("twice") / "prefs.json";
  std::vector<fs::path> aside;
  for (const char* text : {"first damage", "second damage", "third damage"}) {
    std::ofstream(file) << text;
    log::setSink([](log::Level, std::string_view) {});
    StoredSettings s(file);
    log::setSink({});
    ASSERT_FALSE(s.quarantined().empty());
    // The path is copied out because s ends with this round. Each round can write the file anew
    // since the last one was moved away.
    aside.push_back(s.quarantined());
  }
  EXPECT_EQ(readAll(aside[0]), "first damage");
  EXPECT_EQ(readAll(aside[1]), "second damage");
  EXPECT_EQ(readAll(aside[2]), "third damage");
}

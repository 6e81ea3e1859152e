// The rules a scenario's own lines are held to, on a made-up run: a dump, an exit status and an
// error output, without starting the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScenarioCheck.h"

namespace fs = std::filesystem;

// The rows share one folder and one Run. Only the script text and the exit status change from row
// to row, so what a row reports comes from those two.
TEST(ScenarioCheck, AScriptPassesOnlyWhenItExpectsSomethingAndAllOfItHolds) {
  scenario::Run run;
  // The process id keeps test processes running side by side out of each other's folder, and the
  // removal below clears what an earlier process with the same id left behind.
  run.work = fs::temp_directory_path() / ("velorine-scenariocheck-" + std::to_string(::getpid()));
  fs::remove_all(run.work);
  fs::create_directories(run.work);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before any row reads it. The rows' "dump d.json" commands write nothing here, as the checker
  // is only handed their text.
  std::ofstream(run.work / "d.json") << R"({"time": {"scale": 1.0}, "objects": [{"path": "Canvas/coinLabel", "text": "12"}]})";
  std::ofstream(run.work / "shot.png") << "png";
  // The passing #expect-stderr row looks for "has no sprite", a piece of this line, so a part of
  // the output is enough.
  run.err = "warning: the archive has no sprite \"x\"\n";
  struct Case {
    const char* what;
    std::string script;
    int exitCode;
    const char* fault;  // null: passes
  } cases[] = {
      {"commands alone", "wait 1\ndump d.json\n", 0, "a scenario must expect something"},
      {"comments alone", "# expect the coins to rise\nwait 1\n", 0, "a scenario must expect something"},
      {"only the exit status 0", "wait 1\n#expect-exit 0\n", 0, "a scenario must expect something"},
      {"a misspelt expectation", "#expect d.json /time/scale == 1.0\n#expects d.json /time/scale == 1.0\n", 0, "unknown expectation #expects"},
      {"an expectation without a value", "dump d.json\n#expect d.json /time/scale ==\n", 0, "#expect needs FILE POINTER OP VALUE"},
      {"an unknown comparison", "dump d.json\n#expect d.json /time/scale = 1.0\n", 0, "#expect needs FILE POINTER OP VALUE"},
      {"a dump the run did not write", "#expect other.json /time/scale == 1.0\n", 0, "the run wrote no other.json"},
      {"a value that differs", "#expect d.json /time/scale == 0.0\n", 0, "/time/scale is 1.0, expected == 0.0"},
      {"a pointer the dump lacks", "#expect d.json /session/stage == 1\n", 0, "d.json has no /session/stage"},
      {"another exit status", "#expect d.json /time/scale == 1.0\n", 3, "exit status 3, expected 0"},
      {"a text standard error lacks", "#expect-stderr no such text\n", 0, "standard error lacks \"no such text\""},
      {"a file the run did not write", "#expect-file missing.png\n", 0, "the run wrote no missing.png"},
      {"a value that holds", "#expect d.json /time/scale == 1.0\n", 0, nullptr},
      {"an object in a list", "#expect d.json /objects contains {\"path\": \"Canvas/coinLabel\", \"text\": \"12\"}\n", 0, nullptr},
      {"a non-zero exit alone", "#expect-exit 2\n", 2, nullptr},
      {"a text standard error holds", "#expect-stderr has no sprite\n", 0, nullptr},
      {"a file the run wrote", "screenshot shot.png\n#expect-file shot.png\n", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The status counts even when a script doesn't mention it: the row with 3 holds its value but
    // still fails against the default 0. "#expect-exit 2" is enough on its own, while
    // "#expect-exit 0" alone counts as expecting nothing.
    run.exitCode = c.exitCode;
    std::vector<std::string> faults = scenario::check(c.script, run);
    if (!c.fault) {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    // Exactly one fault also shows that the lines that hold add none: the misspelt row has a good
    // #expect beside the bad one. This must be an ASSERT, since the next line reads faults[0].
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults.back());
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
  fs::remove_all(run.work);
}

// ctest lists the scenario folder each time it runs: a script added after the build is a test at
// the next run, named scenario/NAME, with no rebuild and no new configure.
TEST(ScenarioListing, CtestListsTheFolderEachTimeItRuns) {
  // The test folder has scripts and build side by side, so the scripts can change while the build
  // files stay as first written.
  fs::path work = fs::temp_directory_path() / ("velorine-scenariolist-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "scripts");
  fs::create_directories(work / "build");
  // This file is written once, before any script exists. Both variables are set ahead of the
  // include so that the included file can see them.
  std::ofstream(work / "build/CTestTestfile.cmake")
      << "set(test_app \"/bin/true\")\nset(scenarios \"" << (work / "scripts").string() << "\")\ninclude(\""
      << (fs::path(VELORINE_TEST_SOURCE_DIR) / "tests/app/ScenarioTests.cmake").string() << "\")\n";
  // With -N ctest lists the tests without running them, so /bin/true is never started. Each call
  // overwrites list.txt, with error output mixed in to explain a failure.
  auto listed = [&] {
    std::string cmd = "ctest --test-dir '" + (work / "build").string() + "' -N >'" + (work / "list.txt").string() + "' 2>&1";
    // An ASSERT would not compile here, because it returns void and this lambda returns a string.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return testsupport::readAll(work / "list.txt");
  };
  std::ofstream(work / "scripts/first.script") << "frames 1\n";
  std::string before = listed();
  EXPECT_NE(before.find("scenario/first"), std::string::npos) << before;
  // The second name must be absent first, or finding it later would not show that the folder was
  // read again.
  EXPECT_EQ(before.find("scenario/second-one"), std::string::npos) << before;
  std::ofstream(work / "scripts/second-one.script") << "frames 1\n";
  std::ofstream(work / "scripts/notes.txt") << "not a script\n";
  std::string after = listed();
  EXPECT_NE(after.find("scenario/second-one"), std::string::npos) << after;
  // first and second-one make 2. Had notes.txt been taken for a script, the total would be 3.
  EXPECT_NE(after.find("Total Tests: 2"), std::string::npos) << after;
  fs::remove_all(work);
}

// The debug log through the real game: a normal start into the battle prints nothing but
// warnings; with --verbose the debug lines of the intro and the battle are shown.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "TestFiles.h"

namespace fs = std::filesystem;

TEST(DebugLog, ANormalStartPrintsOnlyWarningsAndVerboseShowsTheDebugLines) {
  fs::path work = fs::temp_directory_path() / ("velorine-debuglog-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  // Through the loading screen into the battle, where the face gauge and the bullets are set.
  std::ofstream(work / "s.script") << "wait 0.5\ntap 540 960\nwait 1\n";
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  const char* debugLines[] = {"current aspect ratio ---->", "face y--->", "bullet sprite name -->"};
  struct Case {
    const char* args;
    bool verbose;
  } cases[] = {{"", false}, {" --verbose", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verbose ? "--verbose" : "a normal start");
    fs::remove_all(work / "save");
    std::string cmd = "cd '" + work.string() + "' && timeout 60 '" + binary.string() +
                      "' --headless --data-dir save --script s.script" + c.args + " >out.txt 2>err.txt </dev/null";
    int status = std::system(cmd.c_str());
    std::string err = testsupport::readAll(work / "err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    for (const char* line : debugLines) EXPECT_EQ(err.find(line) != std::string::npos, c.verbose) << line << "\n" << err;
    if (!c.verbose) {
      std::istringstream lines(err);
      for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.empty() || line.rfind("warning: ", 0) == 0) << "not a warning: " << line;
    }
  }
  fs::remove_all(work);
}

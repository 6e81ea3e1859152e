// A file size limit is a full disk: the game warns, keeps the old save and plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestFiles.h"

namespace fs = std::filesystem;
using testsupport::readAll;

TEST(FileSizeLimit, IsAFullDiskNotAKill) {
  const fs::path work = fs::temp_directory_path() / ("velorine-fsize-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  const std::string assets = "--assets '" + (fs::path(VELORINE_TEST_BINARY_DIR) / "streaming-assets").string() + "'";
  std::ofstream(work / "play.script") << "wait 2\ntap 540 960\nwait 3\nclick nextButton\nclick nextButton\nwait 2\n";
  // The save is made before any limit applies, so there is an old file for the limited run to
  // preserve.
  ASSERT_EQ(std::system(("cd '" + work.string() + "' && '" + binary.string() +
                         "' prefs set max_level int 37 --data-dir data >/dev/null 2>&1")
                            .c_str()),
            0);
  const std::string before = readAll(work / "data" / "prefs.json");
  // The limit holds for the game only; its output goes through a pipe, which the limit spares.
  const std::string cmd = "cd '" + work.string() + "' && (ulimit -f 0; timeout 60 '" + binary.string() +
                          "' --headless --seed 7 --data-dir data " + assets +
                          " --script play.script; echo \"status $?\") 2>&1 | cat >out.txt";
  // A pipeline returns the status of its last command, here cat, so 0 says nothing about the game.
  // Its own status is echoed into the output instead.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = readAll(work / "out.txt");
  // Writing past the limit raises SIGXFSZ, which kills a process by default and would show here as
  // a status above 128.
  EXPECT_NE(out.find("status 0"), std::string::npos) << out;
  EXPECT_NE(out.find("could not be written"), std::string::npos) << out;
  // Compared byte for byte, so a truncated or partly rewritten save fails as well as a missing
  // one.
  EXPECT_EQ(readAll(work / "data" / "prefs.json"), before) << "the old save is kept whole";
  // A failed write must also clean up after itself: no file with .tmp- in its name may remain
  // beside the save.
  for (const auto& entry : fs::directory_iterator(work / "data"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path() << " left behind";
  fs::remove_all(work);
}

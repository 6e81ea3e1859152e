/*
 * Runs the built game through the shell once for each bad command line, and compares its exit
 * status and standard error with the case's expected values. The cases share one scratch folder,
 * which is filled first with the files, folders and FIFO that their arguments name by relative
 * path. Each run starts inside that folder and overwrites the out.txt and err.txt of the run
 * before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "TestFiles.h"

namespace fs = std::filesystem;

using testsupport::readAll;

// Command lines that cannot work are refused at once, with a message and a non-zero exit, before
// any frame runs; none of them hangs or ends with status 0.
TEST(BadInvocation, IsRefusedWithAMessageAndANonZeroExit) {
  fs::path work = fs::temp_directory_path() / ("velorine-badcall-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id would make mkfifo fail, because the name
  // already exists.
  fs::remove_all(work);
  fs::create_directories(work / "folder");
  fs::create_directories(work / "noarchive");
  std::ofstream(work / "afile") << "not a folder";
  std::ofstream(work / "ok.script") << "frames 2\n";
  std::ofstream(work / "shot.script") << "screenshot /dev/full\n";
  // Opening a FIFO for reading blocks until a writer comes, and none does here, so a program that
  // opened the script without checking its type would hang.
  ASSERT_EQ(::mkfifo((work / "fifo").c_str(), 0600), 0);
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  // The leading space lets this be appended straight to a case's arguments.
  const std::string assets = " --assets '" + (fs::path(VELORINE_TEST_BINARY_DIR) / "streaming-assets").string() + "'";
  struct Case {
    const char* what;
    std::string args;
    // 2 for each refused argument; the missing archive alone expects 1.
    int status;
    const char* says;
  } cases[] = {
      {"an empty data folder", "--headless --data-dir ''" + assets, 2, "--data-dir needs a folder"},
      {"a data folder that is a file", "--headless --data-dir afile" + assets + " --script ok.script", 2,
       "afile is not a folder"},
      {"prefs with a data folder that is a file", "prefs dump --data-dir afile", 2, "afile is not a folder"},
      {"a script that is a folder", "--data-dir d --script folder" + assets, 2, "is a folder"},
      {"a script that is a FIFO", "--data-dir d --script fifo" + assets, 2, "not a regular file"},
      {"a missing archive without a script", "--headless --data-dir d --assets noarchive", 1, "noarchive/newbundle"},
      {"a screenshot into a device", "--data-dir d --script shot.script" + assets, 2, "screenshot /dev/full"},
      {"a seed with a sign after a space", "--headless --seed ' -5' --data-dir d --script ok.script" + assets, 2,
       "--seed needs a whole number"},
      {"a seed with a plus", "--headless --seed +5 --data-dir d --script ok.script" + assets, 2,
       "--seed needs a whole number"},
      {"a seed beyond 64 bits", "--headless --seed 18446744073709551616 --data-dir d --script ok.script" + assets, 2,
       "--seed needs a whole number"},
      {"an empty scene", "--headless --scene '' --data-dir d --script ok.script" + assets, 2, "--scene needs"},
      {"an empty assets folder", "--headless --assets '' --data-dir d --script ok.script", 2, "--assets needs"},
      {"an empty resources folder", "--headless --resources '' --data-dir d --script ok.script" + assets, 2,
       "--resources needs"},
      {"a renderer that is no choice", "--renderer opengl --data-dir d" + assets, 2,
       "--renderer needs software or gpu, got 'opengl'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A hang becomes a wrong status: timeout ends the game after 60 seconds and exits with 124,
    // which no case expects. Input from /dev/null keeps it from waiting on a terminal.
    std::string cmd = "cd '" + work.string() + "' && timeout 60 '" + binary.string() + "' " + c.args +
                      " >out.txt 2>err.txt </dev/null";
    // This is a wait status, not an exit code, so it has to go through WIFEXITED and WEXITSTATUS.
    int status = std::system(cmd.c_str());
    std::string err = readAll(work / "err.txt");
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  EXPECT_EQ(readAll(work / "afile"), "not a folder") << "left as it was";
  fs::remove_all(work);
}

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "TestFiles.h"

namespace fs = std::filesystem;

using testsupport::readAll;

namespace {

struct BotRun {
  int status = -1;
  std::string err;
};

BotRun runBot(const fs::path& work, const std::string& args) {
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  const std::string assets = " --assets '" + (fs::path(VELORINE_TEST_BINARY_DIR) / "streaming-assets").string() + "'";
  const std::string cmd = "cd '" + work.string() + "' && timeout 120 '" + binary.string() + "' bot " + args + assets +
                          " >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  BotRun r;
  r.err = readAll(work / "err.txt");
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  return r;
}

fs::path freshFolder(const std::string& what) {
  fs::path work = fs::temp_directory_path() / ("velorine-bot-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  return work;
}

}  // namespace

// The bot plays a fresh save on the shipped tables through the prologue, the tips and two boss
// wins: it buys upgrades on the way, and the same seed plays the same game to the frame.
TEST(Bot, BuysUpgradesBeatsTheBossesAndRepeatsItself) {
  const fs::path work = freshFolder("repeat");
  std::string tables[2];
  for (int i = 0; i < 2; ++i) {
    const std::string out = "out" + std::to_string(i);
    BotRun r = runBot(work, "--seed 3 --until-stage 3 --minutes 30 --out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    tables[i] = readAll(work / out / "time_to_stage_seed3.json");
    EXPECT_FALSE(readAll(work / out / "time_to_stage_seed3.csv").empty());
  }
  EXPECT_EQ(tables[0], tables[1]);
  const nlohmann::json table = nlohmann::json::parse(tables[0]);
  EXPECT_TRUE(table["reached"].get<bool>());
  ASSERT_EQ(table["stages"].size(), 3u);
  const auto& last = table["stages"].back();
  EXPECT_EQ(last["stage"], 3);
  EXPECT_GT(last["purchases"].get<int>(), 0);
  EXPECT_GE(last["boss_tries"].get<int>(), 2) << "two bosses beaten, so at least two tries";
  EXPECT_GT(last["seconds"].get<double>(), table["stages"][1]["seconds"].get<double>());
  const std::string csv = readAll(work / "out0" / "time_to_stage_seed3.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "stage,seconds,purchases,team_levels,costumes,boss_tries");
  fs::remove_all(work);
}

// A stage out of reach stops at the time limit with status 4 and says where it stood; a stage or
// a time outside range is refused before anything runs.
TEST(Bot, StopsAtTheTimeLimitAndRefusesBadRanges) {
  const fs::path work = freshFolder("bad");
  struct Case {
    const char* what;
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"a wall within the time", "--until-stage 50 --minutes 1 --out o", 4, "stage 50 not reached in 1 minutes"},
      {"stage 1", "--until-stage 1 --out o", 2, "--until-stage needs a stage from 2 to 100"},
      {"stage 101", "--until-stage 101 --out o", 2, "--until-stage needs a stage from 2 to 100"},
      {"no time", "--minutes 0 --out o", 2, "--minutes needs"},
      {"an empty output folder", "--out ''", 2, "--out needs a folder"},
      {"a script", "--script x --out o", 2, "bot plays by itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BotRun r = runBot(work, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // The time limit still leaves its table behind, short of the goal.
  const nlohmann::json table = nlohmann::json::parse(readAll(work / "o" / "time_to_stage_seed1.json"));
  EXPECT_FALSE(table["reached"].get<bool>());
  fs::remove_all(work);
}

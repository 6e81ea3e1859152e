#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// One run of the bot that must end with this status and say this.
struct Expected {
  const char* what;
  std::string args;
  int status;
  const char* says;
};

void expectEach(const fs::path& work, const std::vector<Expected>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BotRun r = runBot(work, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace

// The bot plays a fresh save on the shipped tables through the prologue, the tips and six boss
// wins: it buys upgrades on the way, seats the first companion as stage 5 unlocks her and levels
// her with silver on the team screen, and the same seed plays the same game to the frame.
TEST(Bot, BuysUpgradesAndTheTeamBeatsTheBossesAndRepeatsItself) {
  const fs::path work = freshFolder("repeat");
  std::string tables[2];
  for (int i = 0; i < 2; ++i) {
    const std::string out = "out" + std::to_string(i);
    BotRun r = runBot(work, "--seed 3 --until-stage 7 --minutes 60 --out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    tables[i] = readAll(work / out / "time_to_stage_seed3.json");
    EXPECT_FALSE(readAll(work / out / "time_to_stage_seed3.csv").empty());
  }
  EXPECT_EQ(tables[0], tables[1]);
  const nlohmann::json table = nlohmann::json::parse(tables[0]);
  EXPECT_TRUE(table["reached"].get<bool>());
  EXPECT_FALSE(table.contains("wall"));
  ASSERT_EQ(table["stages"].size(), 7u);
  const auto& last = table["stages"].back();
  EXPECT_EQ(last["stage"], 7);
  EXPECT_GT(last["purchases"].get<int>(), 0);
  EXPECT_GT(last["team_levels"].get<int>(), 0);
  EXPECT_EQ(table["stages"][4]["team_levels"], 0) << "no companion before stage 5";
  EXPECT_GE(last["boss_tries"].get<int>(), 6) << "six bosses beaten, so at least six tries";
  EXPECT_GT(last["seconds"].get<double>(), table["stages"][5]["seconds"].get<double>());
  // The save the bot played holds the companion it joined, levelled.
  const nlohmann::json prefs = nlohmann::json::parse(readAll(work / "out0" / "save-seed3" / "prefs.json"));
  const nlohmann::json collection = nlohmann::json::parse(prefs["game_data_jsonstring"].get<std::string>());
  EXPECT_EQ(collection["team"], nlohmann::json::array({1}));
  EXPECT_GT(collection["teamLevel"]["1"].get<int>(), 1);
  const std::string csv = readAll(work / "out0" / "time_to_stage_seed3.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "stage,seconds,purchases,team_levels,costumes,boss_tries");
  fs::remove_all(work);
}

// A copy of the shipped resources with one cell changed.
fs::path resourcesWith(const fs::path& work, const std::string& name, int line, int column, const std::string& cell) {
  const fs::path res = work / name;
  fs::copy(fs::path(VELORINE_TEST_SOURCE_DIR) / "data", res, fs::copy_options::recursive);
  const fs::path table = res / "tables" / "upgradeInfo.csv";
  std::string text = readAll(table), out;
  std::size_t start = 0;
  for (int l = 0; start <= text.size(); ++l) {
    std::size_t end = text.find('\n', start);
    std::string row = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (l == line) {
      std::size_t from = 0;
      for (int c = 0; c < column; ++c) from = row.find(',', from) + 1;
      row.replace(from, row.find(',', from) - from, cell);
    }
    out += row;
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  std::ofstream(table, std::ios::binary) << out;
  return res;
}

// A boss no player can beat (the stage-3 boss with a billion hit points) is a wall: the bot plays
// on until its time limit, says where it stood and how often it tried, and its table names the
// wall; a table that cannot be read, resources that are not there and a seed out of range stop it
// before it plays, each with its own message.
TEST(Bot, ReportsAWallAndRefusesBrokenResources) {
  const fs::path work = freshFolder("wall");
  resourcesWith(work, "wall", 4, 2, "1000000000");
  resourcesWith(work, "broken", 4, 2, "lots");
  expectEach(work, {
      {"an unbeatable boss", "--until-stage 5 --minutes 20 --resources wall --out w", 4,
       "stage 5 not reached in 20 minutes of play (a wall at stage 3: 0 boss tries in "},
      {"a broken table", "--until-stage 5 --resources broken --out b", 1,
       "table \"upgradeInfo\", row 4 (line 5), column 2: not a whole number (text: \"lots\")"},
      {"no such resources", "--resources nowhere --out b", 2, "--resources: nowhere does not exist"},
      {"resources that are a file", "--resources wall/settings.json --out b", 2, "is not a folder"},
      {"a negative seed", "--seed -1 --out b", 2, "--seed needs a whole number from 0 to 18446744073709551615"},
      {"a seed past 64 bits", "--seed 18446744073709551616 --out b", 2, "--seed needs a whole number"},
  });
  const nlohmann::json table = nlohmann::json::parse(readAll(work / "w" / "time_to_stage_seed1.json"));
  EXPECT_FALSE(table["reached"].get<bool>());
  EXPECT_EQ(table["wall"]["stage"], 3);
  EXPECT_EQ(table["wall"]["boss_tries"], 0);
  EXPECT_GT(table["wall"]["seconds"].get<double>(), 15 * 60.0);
  EXPECT_EQ(table["stages"].back()["stage"], 3);
  EXPECT_FALSE(fs::exists(work / "b" / "time_to_stage_seed1.json")) << "nothing played, nothing written";
  fs::remove_all(work);
}

// A stage out of reach stops at the time limit with status 4 and says where it stood; a stage or
// a time outside range is refused before anything runs.
TEST(Bot, StopsAtTheTimeLimitAndRefusesBadRanges) {
  const fs::path work = freshFolder("bad");
  expectEach(work, {
      {"a wall within the time", "--until-stage 50 --minutes 1 --out o", 4, "stage 50 not reached in 1 minutes"},
      {"stage 1", "--until-stage 1 --out o", 2, "--until-stage needs a stage from 2 to 100"},
      {"stage 101", "--until-stage 101 --out o", 2, "--until-stage needs a stage from 2 to 100"},
      {"no time", "--minutes 0 --out o", 2, "--minutes needs"},
      {"an empty output folder", "--out ''", 2, "--out needs a folder"},
      {"a script", "--script x --out o", 2, "bot plays by itself"},
  });
  // The time limit still leaves its table behind, short of the goal.
  const nlohmann::json table = nlohmann::json::parse(readAll(work / "o" / "time_to_stage_seed1.json"));
  EXPECT_FALSE(table["reached"].get<bool>());
  fs::remove_all(work);
}

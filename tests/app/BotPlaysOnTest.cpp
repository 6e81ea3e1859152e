#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Plays seed 1 to the stage within the minutes of play; the folder it played in.
fs::path playTo(const std::string& what, int stage, int minutes) {
  const fs::path work = fs::temp_directory_path() / ("velorine-bot-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path bin = fs::path(VELORINE_TEST_BINARY_DIR);
  const std::string cmd = "cd '" + work.string() + "' && timeout 120 '" + (bin / "velorine").string() +
                          "' bot --seed 1 --until-stage " + std::to_string(stage) + " --minutes " + std::to_string(minutes) +
                          " --out o --assets '" + (bin / "streaming-assets").string() + "' >out.txt 2>err.txt </dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << testsupport::readAll(work / "err.txt");
  return work;
}

}  // namespace

// The rating prompt comes up after the stage-2 boss. Left open, its window takes every tap on the
// battlefield, so the heroine only auto-shoots and each boss of stage 3 keeps about 45 % of its hit
// points: the bot tried it over a hundred times. The bot answers "later" and beats it in a few tries.
TEST(Bot, AnswersTheRatingPromptAndKeepsTapping) {
  const fs::path work = playTo("rating", 4, 30);
  const nlohmann::json table = nlohmann::json::parse(testsupport::readAll(work / "o" / "time_to_stage_seed1.json"));
  ASSERT_EQ(table["stages"].size(), 4u);
  const int before = table["stages"][2]["boss_tries"].get<int>();
  const int after = table["stages"][3]["boss_tries"].get<int>();
  EXPECT_LE(after - before, 4) << "tries at stage 3";
  const std::string log = testsupport::readAll(work / "o" / "save-seed1" / "analytics.jsonl");
  EXPECT_NE(log.find("\"RATE_later\""), std::string::npos);
  fs::remove_all(work);
}

// From stage 10 on two companions sit, and the second one's levels can make it the stronger. The
// seats cannot be reordered from the team screen, so the bot must not open it for the order alone:
// it did after every kill and never tried the stage-10 boss again.
TEST(Bot, GoesOnPastTheSecondCompanion) {
  const fs::path work = playTo("team", 12, 60);
  const nlohmann::json table = nlohmann::json::parse(testsupport::readAll(work / "o" / "time_to_stage_seed1.json"));
  EXPECT_TRUE(table["reached"].get<bool>());
  fs::remove_all(work);
}

// The bot presses a button as a tap at its middle would, so one under a window or the tab bar
// cannot be pressed. Costume 1005, claimable at stage 20, has its cell below the list's view,
// under the tab bar: the bot turns the mouse wheel over the list until the cell shows, then buys
// it (before, it pressed the hidden cell; with the tap's test alone it stood at stage 20 for good).
TEST(Bot, ScrollsTheCostumeListToACellUnderTheTabBar) {
  const fs::path work = playTo("costume-list", 21, 120);
  const nlohmann::json table = nlohmann::json::parse(testsupport::readAll(work / "o" / "time_to_stage_seed1.json"));
  EXPECT_TRUE(table["reached"].get<bool>());
  const nlohmann::json prefs = nlohmann::json::parse(testsupport::readAll(work / "o" / "save-seed1" / "prefs.json"));
  const nlohmann::json collection = nlohmann::json::parse(prefs["game_data_jsonstring"].get<std::string>());
  const auto& costumes = collection["costume"];
  EXPECT_NE(std::find(costumes.begin(), costumes.end(), 1005), costumes.end()) << costumes.dump();
  fs::remove_all(work);
}

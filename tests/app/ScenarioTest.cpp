// Runs every script in tests/scenarios through the real game binary, headless, and checks what the
// script's own lines say about the dumps it wrote, its exit status and its error output (the lines
// are listed in ScenarioCheck.h). ctest lists the folder each time it runs (ScenarioTests.cmake),
// so a new script runs at the next `make test` without a rebuild.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "ScenarioCheck.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readAll;

std::vector<fs::path> scenarioScripts() {
  std::vector<fs::path> out;
  fs::path dir = fs::path(VELORINE_TEST_SOURCE_DIR) / "tests/scenarios";
  if (fs::exists(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".script") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class Scenario : public ::testing::TestWithParam<fs::path> {};

}  // namespace

TEST_P(Scenario, RunsAsItsExpectationsSay) {
  const fs::path script = GetParam();
  const std::string text = readAll(script);
  scenario::Run run;
  run.work = fs::temp_directory_path() / ("velorine-scenario-" + script.stem().string() + "-" + std::to_string(::getpid()));
  fs::remove_all(run.work);
  fs::create_directories(run.work);
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  ASSERT_TRUE(fs::exists(binary)) << binary;
  for (const std::string& prefs : scenario::directives(text, "#prefs")) {
    std::istringstream w(prefs);
    std::string key, type, value;
    w >> key >> type;
    std::getline(w >> std::ws, value);
    std::string set = "cd '" + run.work.string() + "' && '" + binary.string() + "' prefs set " + key + " " + type + " '" +
                      value + "' --data-dir data >prefs-out.txt 2>prefs-err.txt";
    int status = std::system(set.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << script.filename() << ": #prefs " << prefs << ": " << readAll(run.work / "prefs-err.txt");
  }
  std::string extraArgs;
  for (const std::string& args : scenario::directives(text, "#args")) extraArgs += " " + args;
  std::string cmd = "cd '" + run.work.string() + "' && '" + binary.string() + "' --headless --seed 7 --data-dir data" +
                    extraArgs + " --script '" + script.string() + "' >stdout.txt 2>stderr.txt";
  int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = readAll(run.work / "stderr.txt");
  for (const std::string& fault : scenario::check(text, run)) ADD_FAILURE() << script.filename().string() << ": " << fault;
  if (!HasFailure()) fs::remove_all(run.work);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(scenarioScripts()),
                         [](const auto& info) {
                           std::string n = info.param.stem().string();
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The game cannot run without its art: a missing or damaged archive stops it at start with a
// message naming the file, and a non-zero exit.
TEST(GameStart, MissingOrDamagedArchiveStopsWithAMessageNamingTheFile) {
  fs::path work = fs::temp_directory_path() / ("velorine-badarchive-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "empty");
  fs::create_directories(work / "damaged");
  std::ofstream(work / "damaged" / "newbundle") << "PK\x03\x04 this is not really a zip";
  std::ofstream(work / "s.script") << "wait 1\n";
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  for (const char* dir : {"empty", "damaged"}) {
    std::string cmd = "cd '" + work.string() + "' && '" + binary.string() + "' --headless --data-dir data --assets " +
                      dir + " --script s.script >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    std::string err = readAll(work / "err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << dir << ": " << err;
    EXPECT_NE(err.find(std::string(dir) + "/newbundle"), std::string::npos) << err;
  }
  fs::remove_all(work);
}

// A malformed balance table stops the game at start, naming the table, the row, the column and the
// bad text, before anything is written to the save folder.
TEST(GameStart, MalformedTableStopsBeforeAnythingIsWritten) {
  fs::path work = fs::temp_directory_path() / ("velorine-badtable-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(fs::path(VELORINE_TEST_SOURCE_DIR) / "data", work / "res", fs::copy_options::recursive);
  // Break one numeric cell of the team table: row 3, column 3 (basePower).
  fs::path team = work / "res/tables/teamInfo.csv";
  std::string text = readAll(team);
  std::istringstream in(text);
  std::string line, out;
  for (int row = 0; std::getline(in, line); ++row) {
    if (row == 3) {
      std::vector<std::string> cells;
      std::stringstream ls(line);
      for (std::string c; std::getline(ls, c, ',');) cells.push_back(c);
      cells[3] = "lots";
      line.clear();
      for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    }
    out += line + "\n";
  }
  std::ofstream(team, std::ios::trunc) << out;
  std::ofstream(work / "s.script") << "wait 1\n";
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  std::string cmd = "cd '" + work.string() + "' && '" + binary.string() +
                    "' --headless --data-dir save --resources res --script s.script >out.txt 2>err.txt";
  int status = std::system(cmd.c_str());
  std::string err = readAll(work / "err.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << err;
  for (const char* part : {"teamInfo", "row 3", "column 3", "lots"})
    EXPECT_NE(err.find(part), std::string::npos) << part << " missing from: " << err;
  EXPECT_FALSE(fs::exists(work / "save/prefs.json")) << "nothing may be written";
  fs::remove_all(work);
}

namespace {
int runIn(const fs::path& work, const std::string& args) {
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  std::string cmd = "cd '" + work.string() + "' && '" + binary.string() + "' " + args + " >out.txt 2>err.txt";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// A save written with the editor is what the game starts from; the same value edited by hand in the
// file (without its digest) reads as the default.
TEST(GameStart, SaveEditorWritesWhatTheGameRestoresAndHandEditsFallBack) {
  fs::path work = fs::temp_directory_path() / ("velorine-prefs-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  std::ofstream(work / "s.script") << "frames 1\ndump out.json\n";
  ASSERT_EQ(runIn(work, "prefs set max_level int 37 --data-dir save"), 0) << readAll(work / "err.txt");
  ASSERT_EQ(runIn(work, "prefs dump --data-dir save"), 0);
  EXPECT_NE(readAll(work / "out.txt").find("max_level"), std::string::npos);
  ASSERT_EQ(runIn(work, "--headless --data-dir save --script s.script"), 0) << readAll(work / "err.txt");
  auto dump = nlohmann::json::parse(readAll(work / "out.json"));
  EXPECT_EQ(dump["session"]["stage"], 37);

  // Tamper: change the stored value but not its digest.
  auto prefs = nlohmann::json::parse(readAll(work / "save/prefs.json"));
  std::string stageKey;
  for (auto& [k, v] : prefs.items())
    if (v.is_number_integer() && v.get<int>() == 37) stageKey = k;
  ASSERT_FALSE(stageKey.empty()) << prefs.dump();
  prefs[stageKey] = 99;
  std::ofstream(work / "save/prefs.json", std::ios::trunc) << prefs.dump();
  ASSERT_EQ(runIn(work, "--headless --data-dir save --script s.script"), 0);
  dump = nlohmann::json::parse(readAll(work / "out.json"));
  EXPECT_EQ(dump["session"]["stage"], 1) << "an edited value reads as its default";
  EXPECT_EQ(runIn(work, "prefs set max_level number 3 --data-dir save"), 2) << "a bad type is a usage error";
  fs::remove_all(work);
}

// The same seed and the same script give the same run: two runs dump the same state, byte for byte.
TEST(GameStart, SameSeedAndScriptGiveTheSameDump) {
  fs::path work = fs::temp_directory_path() / ("velorine-determinism-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  std::ofstream(work / "s.script") << "wait 0.5\nclick boomButton\nwait 0.7\nclick nextMobButton\n"
                                      "tap 540 1500\nwait 1\ndump out.json\n";
  std::string dumps[2];
  for (int run = 0; run < 2; ++run) {
    fs::remove_all(work / "save");
    ASSERT_EQ(runIn(work, "--headless --seed 11 --data-dir save --scene showcase --script s.script"), 0) << readAll(work / "err.txt");
    dumps[run] = readAll(work / "out.json");
  }
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  fs::remove_all(work);
}

// Each tip shows once: a first run from a tip index of 0 meets the tap, boost and upgrade tips at
// their moments and closes them (bits 1, 2 and 32 saved). A second run on the same save starts with
// no tip and no pause, and the next kill brings only the tip not yet seen (the boss tip), never the
// tap, boost or upgrade tip again.
TEST(GameStart, EachTipShownOnceIsNeverShownAgainAfterARestart) {
  fs::path work = fs::temp_directory_path() / ("velorine-tips-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  for (const char* set : {"show_prologue int 1", "migration_number int 1", "tip_index int 0"})
    ASSERT_EQ(runIn(work, std::string("prefs set ") + set + " --data-dir save"), 0) << readAll(work / "err.txt");
  std::ofstream(work / "first.script") << "wait 0.5\nclick GameTipController/mainButton\nwait 6\n"
                                          "click tapButtonImage\nclick okRootPanel/okButton\nwait 8\n"
                                          "click tapButtonImage\nwait 0.6\ndump first.json\n";
  ASSERT_EQ(runIn(work, "--headless --seed 7 --data-dir save --scene battle --script first.script"), 0)
      << readAll(work / "err.txt");
  auto first = nlohmann::json::parse(readAll(work / "first.json"));
  const int seen = first["prefs"]["tip_index"].get<int>();
  ASSERT_EQ(seen & 35, 35) << "the first run met the tap, boost and upgrade tips: " << seen;

  std::ofstream(work / "second.script") << "wait 0.5\ndump start.json\nwait 6\ndump later.json\n";
  ASSERT_EQ(runIn(work, "--headless --seed 7 --data-dir save --scene battle --script second.script"), 0)
      << readAll(work / "err.txt");
  auto shown = [](const nlohmann::json& dump) {
    std::string sprite;
    for (const auto& o : dump["objects"])
      if (o["path"] == "Canvas/Panels/GameTipController" && o["active"].get<bool>()) sprite = "shown";
    for (const auto& o : dump["objects"])
      if (!sprite.empty() && o["path"] == "Canvas/Panels/GameTipController/tipImage") sprite = o["sprite"];
    return sprite;
  };
  auto tipEvents = [](const nlohmann::json& dump) {
    std::vector<std::string> names;
    for (const auto& e : dump["events"])
      if (e["name"].get<std::string>().rfind("UI_tip_", 0) == 0) names.push_back(e["name"]);
    return names;
  };
  auto start = nlohmann::json::parse(readAll(work / "start.json"));
  EXPECT_EQ(shown(start), "") << "the tap tip is not shown again";
  EXPECT_EQ(start["time"]["scale"], 1.0);
  EXPECT_EQ(start["prefs"]["tip_index"], seen);
  auto later = nlohmann::json::parse(readAll(work / "later.json"));
  EXPECT_EQ(shown(later), "ui_popup_tip04") << "the kill brings the boss tip, the one not yet seen";
  EXPECT_EQ(tipEvents(later), std::vector<std::string>{"UI_tip_boss"});
  EXPECT_EQ(later["prefs"]["tip_index"].get<int>() & 35, 35) << "the bits seen stay saved";
  fs::remove_all(work);
}

namespace {
const nlohmann::json* objectAt(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}
}  // namespace

// The options' volumes and the reduced-flashes switch are kept across a restart: a first run drags
// the music slider to its middle and switches reduced flashes on, then quits; the second run starts
// with the music at half (the battle music at 0.52 of it), the slider there and the switch on.
TEST(GameStart, TheOptionsVolumesAndReducedFlashesHoldAfterARestart) {
  fs::path work = fs::temp_directory_path() / ("velorine-options-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  ASSERT_EQ(runIn(work, "prefs set show_prologue int 1 --data-dir save"), 0) << readAll(work / "err.txt");
  std::ofstream(work / "first.script") << "wait 0.5\nclick optionButton\nwait 0.6\ndrag 760 655 575 655\n"
                                          "click flashesButton\ndump first.json\nquit\n";
  ASSERT_EQ(runIn(work, "--headless --seed 7 --data-dir save --scene battle --script first.script"), 0)
      << readAll(work / "err.txt");
  auto first = nlohmann::json::parse(readAll(work / "first.json"));
  ASSERT_EQ(first["prefs"]["option_music_volume"], 50);
  ASSERT_EQ(first["prefs"]["option_reduced_flashes"], 1);

  std::ofstream(work / "second.script") << "frames 2\ndump start.json\n";
  ASSERT_EQ(runIn(work, "--headless --seed 7 --data-dir save --scene battle --script second.script"), 0)
      << readAll(work / "err.txt");
  auto start = nlohmann::json::parse(readAll(work / "start.json"));
  EXPECT_EQ(start["sound_channels"], nlohmann::json({{"music", 0.5}, {"effects", 1.0}}));
  EXPECT_EQ(start["sound_volumes"][0], nlohmann::json({{"clip", "bgm_main"}, {"volume", 0.26}}));
  const auto* slider = objectAt(start, "Canvas/Panels/OptionPanel/window/musicRow/musicSlider");
  ASSERT_TRUE(slider);
  EXPECT_EQ((*slider)["value"], 0.5);
  const auto* flashes = objectAt(start, "Canvas/Panels/OptionPanel/window/flashesButton/flashesButtonText");
  ASSERT_TRUE(flashes);
  EXPECT_EQ((*flashes)["text"], "REDUCED FLASHES: ON");
  fs::remove_all(work);
}

// Reduced flashes through the real game: the continue's tiger-oil button, refused for want of oil,
// shakes a quarter as far as it does with the switch off, and still shakes.
TEST(GameStart, ReducedFlashesShakeARefusedButtonAQuarterAsFar) {
  fs::path work = fs::temp_directory_path() / ("velorine-flashes-" + std::to_string(::getpid()));
  auto widest = [&](bool reduced) {
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string flashes = std::string("option_reduced_flashes int ") + (reduced ? "1" : "0");
    for (const std::string& set : {std::string("show_prologue int 1"), std::string("max_level int 22"),
                                   std::string("ruvi_oil int 4"), flashes})
      EXPECT_EQ(runIn(work, "prefs set " + set + " --data-dir save"), 0) << readAll(work / "err.txt");
    std::ofstream script(work / "s.script");
    script << "wait 2\nclick bossButton\nclick confirmRootPanel/okButton\nwait 13\nclick continueByTigerOilButton\n";
    for (int i = 0; i < 10; ++i) script << "frames 2\ndump shake" << i << ".json\n";
    script.close();
    EXPECT_EQ(runIn(work, "--headless --seed 7 --data-dir save --scene battle --script s.script"), 0)
        << readAll(work / "err.txt");
    double most = 0.0;
    for (int i = 0; i < 10; ++i) {
      auto dump = nlohmann::json::parse(readAll(work / ("shake" + std::to_string(i) + ".json")));
      const auto* button = objectAt(dump, "Canvas/Panels/ContinuePanel/window/continueByTigerOilButton");
      if (!button) continue;
      most = std::max(most, std::abs((*button)["anchored"][0].get<double>() + 200.0));
    }
    return most;
  };
  const double full = widest(false), reduced = widest(true);
  EXPECT_GT(full, 6.0) << "the refused button shakes";
  EXPECT_GT(reduced, 0.5) << "and with reduced flashes it still shakes";
  EXPECT_NEAR(reduced, full * 0.25, 0.5);
  fs::remove_all(work);
}

// A faulty scene file stops the real game at start, naming the file, the object and the key: the
// file the game opens on when it is built, the others (checked once the first frame is shown)
// before the game can enter them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "TestFiles.h"

namespace fs = std::filesystem;

using testsupport::readAll;

TEST(GameStart, AFaultySceneFileStopsWithAMessageNamingFileObjectAndKey) {
  struct Case {
    const char* file;  // under data/scenes
    const char* args;  // more of the command line
    const char* from;  // a piece of the file
    const char* to;    // what it becomes
    const char* mentions;
  } cases[] = {
      {"showcase", "", R"({"type": "Button", "onClick": [{"target": "@/Canvas", "call": "Boom"}]})",
       R"({"type": "Buton", "onClick": [{"target": "@/Canvas", "call": "Boom"}]})",
       "object Canvas/Panel/boomButton, type: unknown component \"Buton\""},
      {"showcase", "", R"("coinLabel": "@HUD/coinLabel")", R"("coinLabel": "@HUD/silverLabel")",
       "object Canvas, ShowcaseController.coinLabel: the reference \"@HUD/silverLabel\" finds no object"},
      {"showcase", "", R"("fontSize": 52)", R"("fontSize": "52")", "object Canvas/HUD/coinLabel, Label.fontSize: expected a whole number"},
      // The battle behind the loading screen, and the battle opened straight away.
      {"battle", "", R"("sortingOrder": -100 })", R"("sortingOrder": "-100" })",
       "object Background, SpriteRenderer.sortingOrder: expected a whole number"},
      {"battle", " --scene battle", R"("sortingOrder": -100 })", R"("sortingOrder": "-100" })",
       "object Background, SpriteRenderer.sortingOrder: expected a whole number"},
  };
  const fs::path binary = fs::path(VELORINE_TEST_BINARY_DIR) / "velorine";
  for (const Case& c : cases) {
    fs::path work = fs::temp_directory_path() / ("velorine-badscene-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(fs::path(VELORINE_TEST_SOURCE_DIR) / "data", work / "res", fs::copy_options::recursive);
    const std::string name = std::string("res/scenes/") + c.file + ".json";
    std::string text = readAll(work / name);
    auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << name << " no longer holds " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(work / name, std::ios::trunc) << text;
    std::ofstream(work / "s.script") << "wait 1\n";
    std::string cmd = "cd '" + work.string() + "' && '" + binary.string() +
                      "' --headless --data-dir save --resources res --script s.script" + c.args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    std::string err = readAll(work / "err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.to << ": " << err;
    EXPECT_NE(err.find(name), std::string::npos) << err;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    fs::remove_all(work);
  }
}

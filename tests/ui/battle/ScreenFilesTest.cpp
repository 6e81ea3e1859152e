// The HUD, tab bar and panel files load together under a canvas, as the battle scene includes
// them, and every reference and button call in them finds its target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/ManageBoostGaugePanel.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "foundation/AssetBundleCenter.h"
#include "scenes/SceneList.h"
#include "ui/battle/BottomTapPanel.h"
#include "ui/battle/ContinuePanel.h"
#include "ui/battle/InGamePanel.h"
#include "ui/battle/ResultPanel.h"
#include "ui/battle/ScreensTestSupport.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// What the HUD's fever button asks of the heroine, until the heroine's own component declares it.
struct FeverStart : engine::Component {
  int starts = 0;
  void declare(engine::Fields& f) override {
    f.action("StartFever", [this] { ++starts; });
  }
};

// A scene folder holding copies of the screens' files, beside stand-ins for what the battle
// scene around them provides (the camera, the controller, the heroine, the prologue template).
struct ScreenFiles : screens_test::ScreensFixture, ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("velorine-screen-files-" + std::to_string(::getpid()));
  engine::SceneLibrary& library = eng.service<engine::SceneLibrary>();

  ScreenFiles() {
    canvas.setName("fixtureCanvas");  // the files bring the scene's own Canvas
    fs::create_directories(folder / "battle");
    fs::create_directories(folder / "shell");
    const fs::path source = fs::path(VELORINE_TEST_SOURCE_DIR) / "data/scenes/battle";
    for (const char* f : {"hud.json", "tabbar.json", "panels.json"}) fs::copy_file(source / f, folder / "battle" / f);
    fs::copy(source / "panels", folder / "battle/panels");
    std::ofstream(folder / "shell/prologue.json") << R"({"object": {"name": "ProloguePanel"}})";
    std::ofstream(folder / "screens.json") << R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "GameController", "active": false, "components": [{"type": "GameController"}]},
      {"name": "Hero", "active": false, "components": [{"type": "Hero"}, {"type": "FeverStart"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"include": "battle/hud"}, {"include": "battle/tabbar"}, {"include": "battle/panels"}]}]})";
    library.setFolder(folder);
    library.spriteLookup = [](const std::string& name) {
      return AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name);
    };
    scenes::RegisterComponents(library.components());
    auto& registry = library.components();
    registry.add<GameController>("GameController", [](GameController&, engine::Fields&) {});
    registry.add<Hero>("Hero", [](Hero&, engine::Fields&) {});
    registry.add<FeverStart>("FeverStart");
  }
  ~ScreenFiles() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(ScreenFiles, LoadTogetherWithEveryReferenceFilled) {
  std::vector<engine::Object*> roots;
  ASSERT_NO_THROW(roots = library.load(scene, "screens"));
  ASSERT_EQ(roots.size(), 4u);
  auto* hud = eng.findObjectOfType<InGamePanel>(true);
  auto* tabs = eng.findObjectOfType<BottomTapPanel>(true);
  auto* result = eng.findObjectOfType<ResultPanel>(true);
  auto* offer = eng.findObjectOfType<ContinuePanel>(true);
  auto* gauges = eng.findObjectOfType<ManageBoostGaugePanel>(true);
  ASSERT_TRUE(hud && tabs && result && offer && gauges);

  for (auto* label : {hud->coinLabel.get(), hud->diamondLabel.get(), hud->rankingPointText.get(), hud->timeText.get()})
    EXPECT_NE(label, nullptr);
  EXPECT_TRUE(hud->prologueTemplate);
  EXPECT_EQ(hud->bottomTapPanel.get(), tabs);
  EXPECT_NE(hud->gameController.get(), nullptr);
  EXPECT_FALSE(hud->timerRoot->activeSelf()) << "the timer shows only in a challenge";

  for (auto* mark : {tabs->newmarkUpgrade.get(), tabs->newmarkCostume.get(), tabs->newMarkChallenge.get(),
                     tabs->newmarkMobBook.get(), tabs->newMarkTeam.get()})
    EXPECT_NE(mark, nullptr);
  EXPECT_EQ(tabs->bossButton->object().name(), "bossButton");
  EXPECT_EQ(tabs->challengeLevelText->object().parent()->name(), "levelBadge");

  EXPECT_EQ(offer->resultPanel.get(), result);
  EXPECT_EQ(result->bottomTapPanel.get(), tabs);
  ASSERT_TRUE(result->boostupSprite);
  EXPECT_EQ(result->boostupSprite->name(), "boost_btn");
  EXPECT_EQ(gauges->gauges.size(), 3u);
  for (std::size_t i = 0; i < gauges->gauges.size(); ++i) EXPECT_NE(gauges->gauges[i], nullptr) << "gauge " << i;

  // Panels wait hidden until something shows them.
  for (const char* name : {"ResultPanel", "ContinuePanel", "UpgradePanel", "CostumePanel", "TeamPanel", "MobBookPanel",
                           "OptionPanel", "ExitPanel", "BoostPanel"}) {
    engine::Object* panel = eng.findObject(std::string("Panels/") + name, true);
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_FALSE(panel->activeSelf()) << name;
  }
}

TEST_F(ScreenFiles, EveryButtonIsNamedAndCallsSomething) {
  library.load(scene, "screens");
  std::vector<engine::Button*> buttons;
  for (const auto& root : scene.roots())
    if (root->name() == "Canvas") root->getComponentsInChildren(buttons, true);
  ASSERT_GT(buttons.size(), 20u);
  for (auto* b : buttons) {
    const std::string& name = b->object().name();
    EXPECT_TRUE(name.size() > 6 && (name.find("Button") != std::string::npos || name == "boostupImage"))
        << b->object().path() << ": a button is named after the field or operation it serves";
    EXPECT_GT(b->onClick().listenerCount(), 0u) << b->object().path() << " calls nothing";
  }
}

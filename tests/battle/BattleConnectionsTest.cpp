// The shipped battle scene connects the slots the lower layers call through (core/Hooks.h) to its
// screens, and a connection to the wrong screen stops the load with a message that says so.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "core/Hooks.h"
#include "engine/scene/SceneConnections.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLibrary.h"
#include "ui/progression/UpgradeCell.h"
#include "ui/progression/UpgradePanel.h"

namespace battletest {
namespace {

class ConnectionsTest : public BattleFixture {};

TEST_F(ConnectionsTest, TheBattleFillsEachSlotOfItsScreensWithTheirComponent) {
  BuildBattle();
  // Hooks is one shared instance, so these are the slots that loading the scene has just filled;
  // the test itself connects nothing.
  game::Hooks& hooks = game::Hooks::Instance();
  EXPECT_EQ(hooks.gameController.get(), controller);
  EXPECT_EQ(hooks.hero.get(), hero);
  EXPECT_EQ(hooks.ingamePanel.get(), hud);
  EXPECT_EQ(hooks.resultPanel.get(), result);
  EXPECT_EQ(hooks.bottomTapPanel.get(), tabs);
  EXPECT_EQ(hooks.upgradePanel.get(), eng->findObjectOfType<game::UpgradePanel>(true));
  // The fixture does not look up the upgrade panel, and two null pointers would pass the
  // comparison above, so this rules that out.
  EXPECT_NE(hooks.upgradePanel.get(), nullptr);
  // The session's setters reach the screens through them.
  game::GameCenter::Instance().SetStage(7);
  // Only the session was told the new stage; the label can change only if the call went through to
  // the screen.
  EXPECT_EQ(controller->levelText->text(), "7");
  game::GameCenter::Instance().SetCoin(4321);
  EXPECT_EQ(hud->coinLabel->text(), "4321");
}

TEST_F(ConnectionsTest, AConnectionToTheWrongScreenIsASceneErrorNamingTheObjectTheKeyAndTheType) {
  // The scene has to be loaded first: the paths below are looked up in it, and the last check
  // needs a slot that is already filled.
  BuildBattle();
  auto& library = eng->service<engine::SceneLibrary>();
  // Each path names an object of the battle scene that lacks the component type its slot demands;
  // that type must appear in the message.
  struct Case {
    const char* slot;
    const char* path;
    const char* type;
  } cases[] = {
      {"ingamePanel", "/Canvas/BottomTapPanel", "game::InGamePanelHook"},
      {"resultPanel", "/Canvas/Panels/ContinuePanel", "game::ResultPanelHook"},
      {"hero", "/GameController", "game::HeroHook"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // The double braces make an object with one entry, such as {"hero": "@/GameController"}.
    nlohmann::json connections = {{c.slot, std::string("@") + c.path}};
    try {
      engine::connectSlots(connections, "battle.json", *scene, library.slots, false);
      ADD_FAILURE() << "connected without complaint";
    } catch (const engine::SceneError& e) {
      EXPECT_EQ(e.file(), "battle.json");
      // The error gives the path without its leading slash: "/GameController" is reported as
      // "GameController".
      EXPECT_EQ(e.objectPath(), std::string(c.path).substr(1));
      EXPECT_EQ(e.key(), std::string("connections.") + c.slot);
      EXPECT_NE(std::string(e.what()).find(c.type), std::string::npos) << e.what();
    }
  }
  // The first case aimed this slot at the tab bar's object; it must still hold the HUD that
  // loading put there.
  EXPECT_EQ(game::Hooks::Instance().ingamePanel.get(), hud) << "a refused connection changes no slot";
}

}  // namespace
}  // namespace battletest

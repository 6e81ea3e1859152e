/*
 * Starts an engine on an empty data folder, connects the game's services and steps frames until
 * the analytics report ready. It then buys the same upgrade twice and reads the logged events back
 * from the automation dump.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/modules/EngineModules.h"
#include "app/lib/App.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "services/GACenter.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace fs = std::filesystem;

// Buying an upgrade reaches the analytics as the GAME event of its kind, with the new level, and
// shows in the dump's events.
TEST(ConnectServices, ABoughtUpgradeIsLoggedAsAGameEvent) {
  fs::path dir = fs::temp_directory_path() / ("velorine-connect-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::EngineWithModules eng(engine::EngineConfig{.dataDir = dir});
  eng.scenes().activateEmptyScene();
  eng.service<engine::Automation>();
  app::connectServices(eng);
  auto& ga = Brisvale::GACenter::Instance();
  ga.CheckDependency();
  // Readiness comes while frames run, so the loop steps up to 120 of them, two seconds of play,
  // before giving up.
  for (int i = 0; i < 120 && !ga.passDependency; ++i) eng.step(1.0 / 60);
  ASSERT_TRUE(ga.passDependency);

  UpgradeInfoParser::Instance().DoUpgrade(UpgradeInfoParser::RUVI_ATTACK);
  UpgradeInfoParser::Instance().DoUpgrade(UpgradeInfoParser::RUVI_ATTACK);
  auto events = eng.service<engine::Automation>().dump()["events"];
  int found = 0;
  // The type is tested first because get_ref throws when the name is not a string.
  for (const auto& e : events)
    if (e["name"].is_string() && e["name"].get_ref<const std::string&>() == "GAME_up_ruviattack") {
      // The count doubles as the expected level: the first event must carry 1 and the second 2, so
      // their order is checked too.
      ++found;
      EXPECT_EQ(e["parameters"]["upgradeLv"], found) << "the new level, from 0: " << e.dump();
    }
  EXPECT_EQ(found, 2) << events.dump();
  fs::remove_all(dir);
}

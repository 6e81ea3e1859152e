// The progression model's challenge against the game's: the same stage, levels and team, the
// heroine's auto shot and three taps a second from the press of the boss button, and the share of
// the boss's hit points left at the first time-out, averaged over eight seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "BattleTimings.h"
#include "ProgressionModel.h"
#include "battle/BattleFixture.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "foundation/Singleton.h"
#include "tables/TeamInfoParser.h"

using namespace battletest;

namespace {

struct Case {
  int stage, lvNormal, lvRuviShot, lvRuviProb;
  std::vector<int> team;  // companions seated, each at level 10
};

// States the reference player is in when it first challenges these bosses (seed 1).
const Case kCases[] = {
    {3, 31, 0, 5, {}},
    {10, 88, 45, 47, {1}},
    {30, 250, 191, 220, {1, 2, 3, 4, 5, 6}},
};

constexpr int kSeeds = 8;

void Seat(const Case& c) {
  game::GameProperty& prop = game::GameProperty::Instance();
  prop.SetMaxLevel(c.stage);
  prop.SetLvNormalShot(c.lvNormal);
  prop.SetLvRuviShot(c.lvRuviShot);
  prop.SetLvRuviProbability(c.lvRuviProb);
  game::GameCenter::Instance().SetStage(c.stage);
  game::GameDataCenter& doc = game::GameDataCenter::Instance();
  for (int code : c.team) {
    doc.AddTeam(code);
    for (int i = 1; i < 10; ++i) doc.AddTeamLevel(code);
  }
}

struct BossTry : BattleFixture {
  // The game: the battle at the case's state; her fire and her team's start with the press.
  double GameHpLeft(const Case& c, std::uint64_t seed) {
    Seat(c);
    BuildBattle(c.stage);
    hero->ApplyDirtyPowers();
    hero->RefreshTeamSlots();
    Quiet();
    eng->random().seed(seed);
    hero->StartShot();
    hero->RefreshTeamSlots();
    controller->ApplyBossGame();
    for (long frame = 0; !continuePanel->activeSelf() && !ShowsSuccess() && frame < 60 * 20; ++frame) {
      if (frame % 20 == 0) hero->SingleShot(true);  // what the battlefield's tap calls
      Frames(1);
    }
    return ShowsSuccess() ? 0.0 : static_cast<double>(boss->hp) / boss->maxHp;
  }
};

}  // namespace

TEST_F(BossTry, TheModelsChallengeLeavesTheBossWhatTheGamesLeaves) {
  const BattleTimings timings = BattleTimings::Measure(env.resourceDir());
  for (const Case& c : kCases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    double game = 0, model = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      game::ForgetSingletonsForTests();
      eng = &env.start(static_cast<std::uint64_t>(seed));
      game += GameHpLeft(c, static_cast<std::uint64_t>(seed)) / kSeeds;

      game::ForgetSingletonsForTests();
      eng = &env.start(static_cast<std::uint64_t>(seed));
      Seat(c);
      ProgressionModel::Config cfg;
      cfg.seed = static_cast<std::uint64_t>(seed);
      cfg.timings = timings;
      model += ProgressionModel(cfg).PlayBossTry().hpLeft / kSeeds;
    }
    std::printf("stage %d: boss hit points left after ten seconds: game %.2f %%, model %.2f %%\n", c.stage, 100 * game,
                100 * model);
    EXPECT_NEAR(model, game, 0.01);
  }
}

// The games service as the shipped battle uses it, on the local service of the shipped settings.
#include "services/GooglePlayServiceController.h"

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "sdk/LocalGamesService.h"
#include "services/GPGSIds.h"
#include "shell/InformPanel.h"

using namespace game;

namespace {

// Builds the battle around a local games service the test can set up and inspect. The controller
// takes ownership of the service, and the fixture keeps a plain pointer to it.
struct GamesTest : battletest::BattleFixture {
  sdk::LocalGamesService* service = nullptr;

  // The battle with a local games service whose sign-in fails or not.
  void Build(bool signInFails, int stage = 1) {
    // Signing in is tried while the battle is being built, so the failure flag has to be set and
    // the service handed over before BuildBattle. The plain pointer is taken before the move
    // empties owned.
    auto owned = sdk::LocalGamesService::fromEngine(*eng);
    owned->config().signInFails = signInFails;
    owned->config().file.clear();
    service = owned.get();
    GooglePlayServiceController::UseServiceOnCreation(std::move(owned));
    BuildBattle(stage);
    Frames(2);
  }
  // Withdraws the offered service, so a controller created by a later test does not get this
  // test's setting.
  void TearDown() override { GooglePlayServiceController::UseServiceOnCreation(nullptr); }
  GooglePlayServiceController& gpg() { return GooglePlayServiceController::Instance(); }
  std::string Saved() { return GameProperty::Instance().GetAchivementsJsonstring(); }
};

TEST_F(GamesTest, AFailedSignInIsRememberedAndOnlyTheButtonsTryAgain) {
  Build(true);
  EXPECT_EQ(service->signInAttempts(), 1);
  EXPECT_TRUE(GameProperty::Instance().GetBanGpgLogin());
  // The next battle start does not ask.
  gpg().Authenticate(false);
  // Still one attempt: a start without a button press respects the remembered failure.
  EXPECT_EQ(service->signInAttempts(), 1);
  // The leaderboard button signs in, but opens nothing on this tap.
  service->config().signInFails = false;
  gpg().ShowLeaderboard();
  Frames(2);
  EXPECT_EQ(service->signInAttempts(), 2);
  EXPECT_TRUE(gpg().IsAuthenticate());
  EXPECT_FALSE(GameProperty::Instance().GetBanGpgLogin());
  EXPECT_FALSE(eng->findObject("LocalLeaderboardScreen"));
  // The next tap opens it, after the notice, with the score reported.
  GameCenter::Instance().SetRankingPoint(777);
  gpg().ShowLeaderboard();
  Frames(2);
  EXPECT_TRUE(eng->findObject("LocalLeaderboardScreen"));
  EXPECT_EQ(service->bestScore(GPGSIds::leaderboard_best_score()), 777);
  InformPanel* notice = InformPanel::Instance();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->object().activeInHierarchy());
}

TEST_F(GamesTest, BossKillsUnlockByTheirStageOnceEach) {
  Build(false);
  ASSERT_TRUE(gpg().IsAuthenticate());
  struct Case {
    int kill;
    std::string saved;
  };
  const std::string ruvi = GPGSIds::achievement_ruvi_ruvi();
  const std::string monster = GPGSIds::achievement_become_a_monster_killer();
  // The cases build on each other within one battle. Kill 4 unlocks nothing, 5 unlocks the first
  // achievement, 9 adds nothing new, and 12 adds the second. The saved text lists the second ahead
  // of the first.
  for (Case c : {Case{4, "{}"}, Case{5, "{\"" + ruvi + "\":100}"}, Case{9, "{\"" + ruvi + "\":100}"},
                 Case{12, "{\"" + monster + "\":100,\"" + ruvi + "\":100}"}}) {
    gpg().CheckAchivementForKill(c.kill);
    Frames(1);
    EXPECT_EQ(Saved(), c.saved) << c.kill;
  }
  // Counts what reached the service, which must match the two entries in the saved text.
  EXPECT_EQ(service->unlocked().size(), 2u);
}

// Runs the same test for several saved texts that are not a JSON object of achievements.
struct BadSavedAchievements : GamesTest, ::testing::WithParamInterface<std::string> {};

TEST_P(BadSavedAchievements, CountAsNoneAndAreReplacedAtTheNextUnlock) {
  // Stored before the battle is built, so the controller meets the bad text when it first reads
  // its achievements.
  GameProperty::Instance().SetAchivementsJsonstring(GetParam());
  Build(false, 1);
  EXPECT_TRUE(gpg().achivementObject.empty());
  EXPECT_EQ(Saved(), GetParam()) << "nothing is written before an unlock";
  // A kill at 20 saves one achievement, not those of the lower stages as well, and the new object
  // replaces the bad text.
  gpg().CheckAchivementForKill(20);
  Frames(1);
  EXPECT_EQ(Saved(), "{\"" + GPGSIds::achievement_become_an_elite_killer() + "\":100}");
}

INSTANTIATE_TEST_SUITE_P(Texts, BadSavedAchievements, ::testing::Values("[1,2]", "not json", "\"text\"", ""));

// The kill and the score are both sent while signed out. Neither may reach the service, and the
// kill may not be saved as unlocked; a best score of -1 means that none was recorded.
TEST_F(GamesTest, NotSignedInNothingIsReportedNorRemembered) {
  Build(true);
  gpg().CheckAchivementForKill(50);
  gpg().RecordScore(1000);
  Frames(1);
  EXPECT_EQ(Saved(), "{}");
  EXPECT_TRUE(service->unlocked().empty());
  EXPECT_EQ(service->bestScore(GPGSIds::leaderboard_best_score()), -1);
}

}  // namespace

/*
 * Checks the games service that keeps best scores and unlocked achievements in a JSON profile and
 * ranks the player among made-up rivals. Harness opens the service on one fixed path, so a second
 * open() acts as a restart. Callbacks are posted to a queue, which the helpers drain before they
 * hand back an answer. Scores and unlocks count only after signIn(), and the remaining tests give
 * the service a damaged or unwritable profile.
 */
#include "sdk/LocalGamesService.h"

#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "services/ServicesTestSupport.h"

using nlohmann::json;
using sdk::LocalGamesService;
using services_test::LogCapture;
using services_test::readText;
using services_test::TempDir;
using services_test::writeText;

namespace {

// The service posts to the queue through this, so the queue is declared first and outlives it.
struct Harness {
  TempDir dir;
  engine::MainThreadQueue queue;
  std::unique_ptr<LocalGamesService> service;

  std::filesystem::path file() const { return dir / "data" / LocalGamesService::kFileName; }
  void open(bool signInFails = false) {
    LocalGamesService::Config c;
    c.file = file();
    c.signInFails = signInFails;
    c.rivals = {{"Mira", 5000}, {"Oskar", 1200}, {"Tamsin", 300}};
    c.achievements = {{"ach_a", "A", "", false}, {"ach_b", "B", "", false}, {"ach_never", "N", "", true}};
    c.post = [this](std::function<void()> work) { queue.post(std::move(work)); };
    c.today = [] { return std::string("2027-01-02"); };
    // On a second open() the new service is built before the assignment destroys the old one. It
    // therefore sees what was saved at the time of each report, not anything left for the
    // destructor.
    service = std::make_unique<LocalGamesService>(std::move(c));
  }
  bool signIn() {
    service->activate();
    std::optional<bool> answer;
    service->authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "the answer comes on a later turn of the main thread";
    // Draining before the return matters because the callback writes to a local variable.
    queue.drain();
    return answer.value_or(false);
  }
  // Gives no value if the callback did not run, false if the unlock was refused or could not be
  // saved, and true if it was stored.
  std::optional<bool> unlock(const std::string& id) {
    std::optional<bool> answer;
    service->reportProgress(id, 100.0, [&](bool ok) { answer = ok; });
    queue.drain();
    return answer;
  }
};

TEST(LocalGamesServiceTest, SignInSucceedsOrFailsAsTheSettingSays) {
  for (bool fails : {false, true}) {
    Harness h;
    h.open(fails);
    EXPECT_EQ(h.signIn(), !fails);
    EXPECT_EQ(h.service->isAuthenticated(), !fails);
    EXPECT_EQ(h.service->signInAttempts(), 1);
  }
}

TEST(LocalGamesServiceTest, ScoresAndUnlocksNeedASignedInPlayerAndSurviveARestart) {
  Harness h;
  h.open();
  h.service->reportScore(900, "lb");
  EXPECT_EQ(h.unlock("ach_a"), std::optional<bool>(false));
  // Both reports before sign-in were refused, so they must not even create the profile.
  EXPECT_FALSE(std::filesystem::exists(h.file()));
  ASSERT_TRUE(h.signIn());
  h.service->reportScore(900, "lb");
  h.service->reportScore(400, "lb");  // a lower score leaves the best alone
  EXPECT_EQ(h.unlock("ach_a"), std::optional<bool>(true));
  EXPECT_EQ(h.unlock("ach_unknown"), std::optional<bool>(false));

  h.open();
  EXPECT_EQ(h.service->bestScore("lb"), 900);
  ASSERT_EQ(h.service->unlocked().size(), 1u);
  EXPECT_EQ(h.service->unlocked().at("ach_a").date, "2027-01-02");
  const json doc = json::parse(readText(h.file()));
  EXPECT_EQ(doc["best_scores"]["lb"], 900);
}

TEST(LocalGamesServiceTest, TheLeaderboardPutsThePlayerAmongTheRivals) {
  Harness h;
  h.open();
  ASSERT_TRUE(h.signIn());
  EXPECT_EQ(h.service->leaderboard("lb").size(), 3u);  // no score of the player yet
  h.service->reportScore(1200, "lb");
  auto rows = h.service->leaderboard("lb");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "Mira");
  EXPECT_TRUE(rows[1].player);  // a tie goes to the player
  // Ranks start at 1: Mira has 5000, then the player's 1200 goes ahead of Oskar's equal 1200.
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_EQ(rows[2].name, "Oskar");
}

TEST(LocalGamesServiceTest, ADamagedProfileIsSetAsideAndTheGameGoesOn) {
  // The texts fail at different depths: broken JSON, a wrong top-level type, a wrong type for the
  // scores, a negative score, and an achievement that is not an object. One bad entry is enough to
  // set the whole file aside.
  for (std::string damaged : {"{not json", "[1,2]", R"({"best_scores": 5})",
                              R"({"best_scores": {"lb": -3}})", R"({"achievements": {"ach_a": true}})"}) {
    Harness h;
    writeText(h.file(), damaged);
    LogCapture log;
    h.open();
    // -1 stands for no score, so the -3 in the fourth text must not come through.
    EXPECT_EQ(h.service->bestScore("lb"), -1) << damaged;
    EXPECT_TRUE(h.service->unlocked().empty());
    ASSERT_EQ(log.warnings().size(), 1u) << damaged;
    EXPECT_NE(log.warnings()[0].find("damaged"), std::string::npos);
    // The damaged text is kept beside, untouched; the next write makes a sound file.
    EXPECT_EQ(readText(h.file().string() + ".damaged"), damaged);
    ASSERT_TRUE(h.signIn());
    EXPECT_EQ(h.unlock("ach_b"), std::optional<bool>(true));
    EXPECT_TRUE(json::parse(readText(h.file()))["achievements"].contains("ach_b"));
  }
}

TEST(LocalGamesServiceTest, AnUnwritableProfileFailsTheUnlockSoItIsAskedAgain) {
  Harness h;
  // A folder where the file should be: nothing can be written there.
  std::filesystem::create_directories(h.file());
  LogCapture log;
  h.open();
  ASSERT_TRUE(h.signIn());
  EXPECT_EQ(h.unlock("ach_a"), std::optional<bool>(false));
  // The unlock is not kept in memory either when saving fails, so the service and its file agree
  // and a later report can try again.
  EXPECT_TRUE(h.service->unlocked().empty());
  EXPECT_FALSE(log.warnings().empty());
}

}  // namespace

/*
 * Runs the shipped intro scene headless, one frame at a time, from the first read of the game's
 * archive to the switch into the battle scene. The fixture brings the scene up, keeps handles to
 * the intro and its loading label, and collects the label's successive texts, so that a case can
 * check the whole run of percentages afterwards. The archive loads on a worker thread while frames
 * are stepped by hand, so waiting goes through bounded loops rather than fixed frame counts. The
 * cases call LoadMainScene() themselves in place of the player's tap.
 */
#include "engine/modules/EngineModules.h"
#include "shell/IntroScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "core/MigrationCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "foundation/AssetBundleCenter.h"
#include "core/StateTestEnv.h"
#include "scenes/SceneList.h"
#include "services/BrisvaleRemoteConfig.h"

using game::AssetBundleCenter;
using game::BrisvaleRemoteConfig;
using game::IntroScene;
using game::MigrationCenter;

// The same 0 to 1 progress fills two bands, both cut down to whole numbers: the archive gives
// progress times 100, the scene load 90 plus progress times 10. So 0.899 reads 89 in the first
// phase and 98 (90 + 8.99) in the second.
TEST(IntroPercent, TruncatesEachPhaseIntoItsBand) {
  struct Case {
    float progress;
    int bundle;
    int scene;
  };
  for (Case c : {Case{0.0f, 0, 90}, Case{0.5f, 50, 95}, Case{0.55f, 55, 95}, Case{0.899f, 89, 98}}) {
    EXPECT_EQ(IntroScene::BundlePercent(c.progress), c.bundle) << c.progress;
    EXPECT_EQ(IntroScene::ScenePercent(c.progress), c.scene) << c.progress;
  }
}

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The shipped intro (data/scenes/intro.json) at the head of the game's scene list, with the battle
// after it, loading the game's own archive.
struct IntroFixture : ::testing::Test {
  // Declared before the engine and so destroyed after it: the engine runs on this environment's
  // resource and data directories.
  StateTestEnv env;
  std::unique_ptr<engine::Engine> eng;
  engine::Handle<IntroScene> intro;
  engine::Handle<engine::Label> text;
  std::vector<std::string> shown;

  void SetUp() override {
    eng = std::make_unique<engine::EngineWithModules>(engine::EngineConfig{
        .resourceDir = env.resourceDir(), .dataDir = env.dataDir(), .headless = true});
    scenes::RegisterScenes(*eng);
    // Switched on here so that finding it off later proves the intro turned it off.
    engine::log::setDebugEnabled(true);
    eng->scenes().loadScene(0);
    eng->step(kFrame);  // the scene goes live at the end of this frame
    eng->step(kFrame);  // and starts in this one
    intro = eng->findObjectOfType<IntroScene>();
    ASSERT_TRUE(intro);
    text = intro->loadingText.get();
    ASSERT_TRUE(text);
    shown.push_back(text->text());
  }
  // A case may end while the archive is still being read. The wait lets the worker finish before
  // the engine and the environment's directories go; HasInstance() comes first so that the check
  // itself need not bring a center into being.
  void TearDown() override {
    if (AssetBundleCenter::HasInstance() && AssetBundleCenter::Instance().assetBundle == nullptr)
      if (auto r = AssetBundleCenter::Instance().request) r->wait();
  }
  // The archive is read on a worker thread in wall-clock time, while frames here run as fast as
  // they can: give the worker a moment between frames.
  void frame() {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    eng->step(kFrame);
    if (text && (shown.empty() || shown.back() != text->text())) shown.push_back(text->text());
  }
  // Frames until the intro reports everything loaded (or a generous bound).
  bool runUntilLoaded() {
    // With half a millisecond of sleep per frame, 20000 frames give the worker at least ten
    // seconds. The handle is tested on each pass because it empties if the intro is destroyed.
    for (int i = 0; i < 20000 && intro && intro->status() != IntroScene::ALL_SUCCESS; ++i) frame();
    return intro && intro->status() == IntroScene::ALL_SUCCESS;
  }
  std::string activeScene() const { return eng->activeScene() ? eng->activeScene()->name() : ""; }
};
}  // namespace

TEST_F(IntroFixture, SetsTheDisplayUpAndStartsTheEarlyServices) {
  ASSERT_TRUE(intro);
  EXPECT_EQ(eng->app().sleepTimeout(), -1) << "never sleeps";
  EXPECT_EQ(eng->app().targetFrameRate(), 60);
  EXPECT_TRUE(BrisvaleRemoteConfig::HasInstance());
  EXPECT_TRUE(MigrationCenter::HasInstance());
  EXPECT_FALSE(engine::log::debugEnabled());
  EXPECT_TRUE(AssetBundleCenter::HasInstance()) << "the first frame starts the archive's load";
}

TEST_F(IntroFixture, CountsUpToAHundredAndWaitsForThePlayer) {
  ASSERT_TRUE(runUntilLoaded());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "100%");
  EXPECT_TRUE(eng->findObject("Canvas/tapToStart")) << "the hint shows with 100%";
  bool saw90 = false;
  // Starts below zero so that a first text of 0% passes; stoi reads the digits and stops at the
  // percent sign.
  int last = -1;
  for (const std::string& s : shown) {
    ASSERT_EQ(s.back(), '%') << s;
    int n = std::stoi(s);
    EXPECT_GE(n, last) << "the percentage never goes back";
    last = n;
    saw90 = saw90 || s == "90%";
  }
  EXPECT_TRUE(saw90) << "the archive's end shows 90% when the scene load starts";
  EXPECT_EQ(AssetBundleCenter::Instance().request, nullptr) << "the intro lets go of the archive request";
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(activeScene(), "intro") << "the battle waits for the player";
  intro->LoadMainScene();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(activeScene(), "battle");
  EXPECT_NE(eng->findObject("GameController"), nullptr);
}

// Asks too early once in each loading phase. Neither request may be remembered: after loading
// ends, half a second of frames must leave the intro in place, and only a fresh call moves on.
TEST_F(IntroFixture, MovingOnBeforeTheEndDoesNothingAndMustBeAskedAgain) {
  intro->LoadMainScene();  // still loading the archive
  for (int i = 0; i < 20000 && intro && intro->status() == IntroScene::BUNDLE; ++i) frame();
  ASSERT_TRUE(intro);
  EXPECT_FALSE(eng->findObject("Canvas/tapToStart")) << "no hint before 100%";
  intro->LoadMainScene();  // while the battle scene loads
  ASSERT_TRUE(runUntilLoaded());
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(activeScene(), "intro");
  intro->LoadMainScene();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(activeScene(), "battle");
}

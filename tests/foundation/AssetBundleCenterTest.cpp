#include "engine/modules/EngineModules.h"
#include "foundation/AssetBundleCenter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetsTestArchive.h"

using namespace game;

using namespace assets_test;

namespace {
// Each case runs in its own process, so the singleton starts fresh with this engine.
struct BundleFixture : ::testing::Test {
  TempDir dir;
  std::unique_ptr<engine::Engine> eng;

  void startEngine() {
    engine::EngineConfig config;
    config.streamingAssetsDir = dir.path;
    eng = std::make_unique<engine::EngineWithModules>(config);
    eng->scenes().activateEmptyScene();
  }
  void TearDown() override {
    if (AssetBundleCenter::HasInstance() && AssetBundleCenter::Instance().request)
      AssetBundleCenter::Instance().request->wait();
  }
};
}  // namespace

TEST_F(BundleFixture, LoadsNewbundleFromTheStreamingAssetsFolder) {
  Archive::standard().write(dir.path / "newbundle");
  startEngine();
  auto& center = AssetBundleCenter::Instance();
  ASSERT_TRUE(center.request);
  EXPECT_EQ(center.request->path(), dir.path / "newbundle");
  center.request->wait();
  eng->step(1.0 / 60);  // the completion arrives on the main thread
  EXPECT_TRUE(center.IsDone());
  EXPECT_FLOAT_EQ(center.request->progress(), 1.0f);
  ASSERT_TRUE(center.assetBundle);
  EXPECT_EQ(eng->service<engine::AssetStore>().archive(), center.assetBundle) << "widgets see the same archive";
}

TEST_F(BundleFixture, LoadAssetFindsByNameAndTypeAndAbsentIsNull) {
  Archive::standard().write(dir.path / "newbundle");
  startEngine();
  auto& center = AssetBundleCenter::Instance();
  // Asked at once, before the load is known to be over: it waits instead of answering "absent".
  auto hero = center.LoadAsset<engine::Sprite>("hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->width(), 8);
  auto beep = center.LoadAsset<engine::AudioClip>("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_EQ(center.LoadAsset<engine::Sprite>("beep"), nullptr);
  EXPECT_EQ(center.LoadAsset<engine::AudioClip>("hero"), nullptr);
  EXPECT_EQ(center.LoadAsset<engine::Sprite>("mob_101"), nullptr);
  EXPECT_EQ(center.LoadAsset<engine::Sprite>("hero").get(), hero.get()) << "decoded once, then kept";
}

TEST_F(BundleFixture, ArtIsFoundAfterTheIntroHasLetGoOfTheRequest) {
  Archive::standard().write(dir.path / "newbundle");
  startEngine();
  auto& center = AssetBundleCenter::Instance();
  // The intro clears the request at 90%; no frame has delivered the finished archive yet.
  center.request.reset();
  ASSERT_FALSE(center.assetBundle);
  auto hero = center.LoadAsset<engine::Sprite>("hero");
  ASSERT_TRUE(hero) << "the battle's first lookup must not come back empty";
  EXPECT_EQ(hero->width(), 8);
  EXPECT_TRUE(center.IsDone());
  eng->step(1.0 / 60);  // the completion arriving afterwards changes nothing
  EXPECT_EQ(center.LoadAsset<engine::Sprite>("hero").get(), hero.get());
}

TEST_F(BundleFixture, IsDoneTurnsTrueAtNinetyPercent) {
  // Nine pictures and the manifest: the progress moves in tenths.
  Archive::withSprites(9).write(dir.path / "slow");
  Archive::standard().write(dir.path / "newbundle");
  startEngine();
  auto& center = AssetBundleCenter::Instance();
  center.request->wait();
  // Replace the finished load with one that halts after every entry until the test has looked.
  center.assetBundle = nullptr;
  std::mutex m;
  std::condition_variable cv;
  float reported = 0.0f;
  bool resume = false;
  center.request = engine::AssetLoadRequest::start(dir.path / "slow", {}, [&](float p) {
    std::unique_lock lock(m);
    reported = p;
    cv.notify_all();
    cv.wait(lock, [&] { return resume; });
    resume = false;
  });
  EXPECT_FALSE(center.IsDone());
  std::vector<bool> doneAt;
  for (int i = 1; i <= 10; ++i) {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return reported >= i / 10.0f - 1e-4f; });
    doneAt.push_back(center.IsDone());
    resume = true;
    cv.notify_all();
  }
  EXPECT_EQ(doneAt, (std::vector<bool>{false, false, false, false, false, false, false, false, true, true}));
  center.request->wait();
  center.request.reset();  // joins this test's own worker (the store joins the ones it started)
}

TEST_F(BundleFixture, MissingArchiveStopsTheGameWithAMessageNamingTheFile) {
  startEngine();  // no newbundle in the folder
  auto& center = AssetBundleCenter::Instance();
  center.request->wait();
  try {
    eng->step(1.0 / 60);
    FAIL() << "the game went on without its archive";
  } catch (const engine::AssetArchiveError& e) {
    EXPECT_EQ(e.archivePath(), (dir.path / "newbundle").string());
    EXPECT_NE(std::string(e.what()).find("newbundle: the file does not exist"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(center.IsDone());
  EXPECT_EQ(center.LoadAsset<engine::Sprite>("hero"), nullptr) << "lookups answer absent, they do not throw again";
}

TEST_F(BundleFixture, DamagedPictureStopsTheGameWhenFirstNeededNamingTheEntry) {
  Archive a = Archive::standard();
  a.entries["sprites/mob_001.png"] = textBytes("not a picture at all");
  a.write(dir.path / "newbundle");
  startEngine();
  AssetBundleCenter::Instance().request->wait();
  eng->step(1.0 / 60);
  auto mob = AssetBundleCenter::Instance().LoadAsset<engine::Sprite>("mob_001");
  ASSERT_TRUE(mob) << "the archive lists it";
  try {
    // The first draw asks for the pixels; the error leaves the frame and the app shows it.
    mob->pixels();
    FAIL() << "the game went on with a damaged picture";
  } catch (const engine::AssetArchiveError& e) {
    EXPECT_EQ(e.entry(), "sprites/mob_001.png");
    EXPECT_NE(std::string(e.what()).find("not a PNG"), std::string::npos) << e.what();
  }
}

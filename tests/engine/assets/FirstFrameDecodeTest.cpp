// The first screen's pictures decode from the moment the archive is open, ahead of the rest, and
// the same decodes can run on the main thread between frames where there are no threads.
#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {
struct FirstFrameFixture : ::testing::Test {
  TempDir dir;
  std::filesystem::path file = dir.path / "newbundle";
  void SetUp() override { Archive::withSprites(5).write(file); }
};
}  // namespace

TEST_F(FirstFrameFixture, TheFirstPicturesDecodeOnTheLoadingThreadBeforeAnyFrameRuns) {
  EngineWithModules eng;
  auto& store = eng.service<AssetStore>();
  store.setFirstPictures([] { return std::vector<std::string>{"s3", "s1", "not in the archive"}; });
  auto request = store.loadAsync(file);
  auto archive = request->wait();
  ASSERT_TRUE(archive);
  archive->waitForDecodes();
  // No frame has run: the main thread has not even seen the archive yet.
  EXPECT_FALSE(store.archive());
  EXPECT_EQ(archive->decodedSpriteCount(), 2u) << "those two and nothing else";
  EXPECT_TRUE(archive->sprite("s3")->prepared());
  EXPECT_TRUE(archive->sprite("s1")->prepared());
  EXPECT_FALSE(archive->sprite("s0")->prepared());
}

TEST_F(FirstFrameFixture, ALoadWithoutFirstPicturesDecodesNothing) {
  EngineWithModules eng;
  auto archive = eng.service<AssetStore>().loadAsync(file)->wait();
  ASSERT_TRUE(archive);
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 0u);
}

TEST_F(FirstFrameFixture, WithoutThreadsDecodesWaitForTheTimeBetweenFramesAndADrawTakesOnlyItsOwn) {
  AssetArchive::Limits limits;
  limits.decodeBetweenFrames = true;
  auto archive = AssetArchive::open(file, {}, nullptr, limits);
  archive->prefetch({"s0", "s1", "s2"});
  EXPECT_TRUE(archive->decoding());
  EXPECT_EQ(archive->decodedSpriteCount(), 0u) << "no thread has touched them";
  // Drawn before its turn: decoded on the spot, alone.
  ASSERT_TRUE(archive->sprite("s2")->pixels());
  EXPECT_EQ(archive->decodedSpriteCount(), 1u);
  EXPECT_GE(archive->runBetweenFrames(1000.0), 2);
  EXPECT_FALSE(archive->decoding());
  EXPECT_TRUE(archive->sprite("s0")->prepared());
  EXPECT_TRUE(archive->sprite("s1")->prepared());
  EXPECT_EQ(archive->decodedSpriteCount(), 3u) << "the one drawn early is not decoded twice";
}

TEST_F(FirstFrameFixture, TheStoreRunsTheDecodesBetweenFramesOfAnArchiveWithoutThreads) {
  EngineWithModules eng;
  AssetArchive::Limits limits;
  limits.decodeBetweenFrames = true;
  auto archive = AssetArchive::open(file, {}, nullptr, limits);
  auto& store = eng.service<AssetStore>();
  store.setArchive(archive);
  archive->prefetch({"s4"});
  store.betweenFrames();
  EXPECT_TRUE(archive->sprite("s4")->prepared());
}

namespace {
// Asks for the next scene in the background in its first update, as the loading screen does.
class AsksForNext : public Component {
 public:
  int next = -1;
  void update() override {
    if (!asked) engine().scenes().loadSceneAsync(next)->allowSceneActivation = false;
    asked = true;
  }
  bool asked = false;
};
}  // namespace

TEST(SceneLoadOrder, TheFrameThatAsksForASceneIsOverBeforeThatSceneIsBuilt) {
  EngineWithModules eng;
  int builds = 0;
  int next = eng.scenes().addScene("next", [&](Scene&) { ++builds; });
  eng.scenes().activateEmptyScene("loading").createObject("asker").addComponent<AsksForNext>().next = next;
  eng.step(1.0 / 60);
  EXPECT_EQ(builds, 0) << "the loading screen's first frame shows without waiting for the build";
  eng.step(1.0 / 60);
  EXPECT_EQ(builds, 1);
}

TEST_F(FirstFrameFixture, TheFirstPicturesStayDecodedWhateverIsAskedForUntilAFrameHasBeenShown) {
  EngineWithModules eng;
  auto& store = eng.service<AssetStore>();
  store.setFirstPictures([] { return std::vector<std::string>{"s0"}; });
  AssetArchive::Limits limits;
  limits.recentPictureBytes = 4 * 4 * 4;  // room for one unheld picture of this archive
  // The store's own load uses the default limits: open this one by hand the same way.
  auto archive = AssetArchive::open(file, {}, nullptr, limits);
  archive->prefetch({"s0"}, true);
  archive->waitForDecodes();
  // Checking the scene files asks for every picture they name, none held afterwards.
  for (const char* other : {"s1", "s2", "s3", "s4"}) archive->sprite(other);
  EXPECT_TRUE(archive->sprite("s0")->prepared()) << "still the decoded one";
  EXPECT_EQ(archive->decodedSpriteCount(), 1u);
  store.setArchive(archive);
  store.betweenFrames();  // the first frame is on screen: nothing holds s0 any more
  for (const char* other : {"s1", "s2", "s3", "s4"}) archive->sprite(other);
  EXPECT_FALSE(archive->sprite("s0")->prepared()) << "let go like any other once the first frame is shown";
}

/*
 * Drives a HeapTrim beside a real engine, one call per simulated frame, and counts its callback in
 * place of a real trim. The tests change scenes or decode pictures, run frames, then compare the
 * count with what the interval allows.
 */
#include <gtest/gtest.h>

#include "app/lib/HeapTrim.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct HeapTrimFixture : ::testing::Test {
  engine::EngineWithModules eng;
  int trims = 0;
  // The 2.0 is the least number of seconds between two trims.
  app::HeapTrim heap{[this] { ++trims; }, 2.0};

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng.step(kFrame);
      heap.frame(eng);
    }
  }
};
}  // namespace

TEST_F(HeapTrimFixture, TrimsOnceAfterEachSceneChangeAtMostOnceAnInterval) {
  eng.scenes().activateEmptyScene("first");
  frames(1);
  EXPECT_EQ(trims, 1) << "a new scene";
  frames(300);
  EXPECT_EQ(trims, 1) << "nothing changed since";

  eng.scenes().activateEmptyScene("second");
  frames(1);
  EXPECT_EQ(trims, 2);
  eng.scenes().activateEmptyScene("third");
  // Sixty frames are one second, inside the interval. The next 70 bring the total to 130, about
  // 2.17 seconds, so the put-off trim has run by then.
  frames(60);
  EXPECT_EQ(trims, 2) << "within two seconds of the last trim";
  frames(70);
  EXPECT_EQ(trims, 3) << "the change is not forgotten, only put off";
  frames(300);
  EXPECT_EQ(trims, 3);
}

TEST_F(HeapTrimFixture, TrimsAfterPicturesWereDecodedOnceTheDecodesHaveEnded) {
  assets_test::TempDir dir;
  assets_test::Archive::withSprites(3).write(dir.path / "newbundle");
  auto archive = engine::AssetArchive::open(dir.path / "newbundle");
  eng.service<engine::AssetStore>().setArchive(archive);
  eng.scenes().activateEmptyScene();
  frames(200);
  ASSERT_EQ(trims, 1);

  archive->prefetch({"s0", "s1"});
  // Ends the decodes first, so that a single frame is enough to see them finished.
  archive->waitForDecodes();
  frames(1);
  EXPECT_EQ(trims, 2) << "two pictures were decoded";
  frames(300);
  EXPECT_EQ(trims, 2);
  archive->sprite("s2");  // asked for, never drawn: nothing decoded, nothing to trim
  frames(300);
  EXPECT_EQ(trims, 2);
}

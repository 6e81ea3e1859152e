// Between frames the asset store keeps the pictures at the size they are drawn at.
#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/modules/EngineModules.h"

using namespace engine;
using namespace assets_test;

TEST(DrawnSizePass, HeldPicturesDrawnSmallAreKeptAtThatSizeOnceAWholePeriodHasSeenThem) {
  TempDir dir;
  Archive::standard().write(dir.path / "newbundle");
  EngineWithModules eng;
  AssetStore& store = eng.service<AssetStore>();
  store.setArchive(AssetArchive::open(dir.path / "newbundle"));
  // 8 x 12 drawn whole at 4 x 6; 4 x 4 drawn in parts (nine slices) at 2 x 2.
  SpritePtr whole = store.sprite("hero"), parts = store.sprite("mob_001");
  ASSERT_TRUE(whole && parts);
  whole->source().drawnWhole(4, 6);
  parts->source().drawnInPart();
  parts->source().drawnWhole(2, 2);

  for (int f = 0; f < 2 * AssetStore::kFitFrames - 1; ++f) store.betweenFrames();
  EXPECT_EQ(whole->source().width(), 8) << "the first look only starts watching";
  store.betweenFrames();
  EXPECT_TRUE(whole->source().fitted());
  EXPECT_EQ(whole->source().width(), 4);
  EXPECT_EQ(whole->source().height(), 6);
  EXPECT_EQ(whole->width(), 8) << "laid out and placed at its own size still";
  EXPECT_FALSE(parts->source().fitted());
  EXPECT_EQ(parts->source().width(), 4);
}

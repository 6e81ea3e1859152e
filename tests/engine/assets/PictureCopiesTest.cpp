// A large picture comes at its whole size and at half; the archive decodes the copy that fits the
// size the window draws it at, and decodes it again whole when the window grows.
#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/modules/EngineModules.h"

using namespace engine;
using namespace assets_test;

namespace {
// "big" is 8 x 6, red, with a 4 x 3 half-size copy in blue (the colour says which was decoded);
// "small" has no copy.
Archive withCopies() {
  Archive a;
  nlohmann::json m = {{"version", 1}};
  // The half copy is declared beside the whole picture with its own file and size. Each w and h
  // here equals the size of the PNG stored under that name below, so the archive opens and a test
  // sees only the choice between copies.
  m["sprites"]["big"] = {{"file", "sprites/big.png"}, {"w", 8}, {"h", 6},
                         {"half", {{"file", "sprites/half/big.png"}, {"w", 4}, {"h", 3}}}};
  m["sprites"]["small"] = {{"file", "sprites/small.png"}, {"w", 2}, {"h", 2}};
  a.entries["sprites/big.png"] = pngBytes(8, 6, {255, 0, 0, 255});
  a.entries["sprites/half/big.png"] = pngBytes(4, 3, {0, 0, 255, 255});
  a.entries["sprites/small.png"] = pngBytes(2, 2, {0, 255, 0, 255});
  a.setManifest(m);
  return a;
}

// Reads just the first pixel, which is enough because every picture in this archive is one flat
// colour. The cast to Uint32 needs surfaces of four bytes a pixel.
Uint8 redOf(SDL_Surface* s) {
  Uint8 r = 0, g = 0, b = 0, alpha = 0;
  SDL_GetRGBA(*static_cast<const Uint32*>(s->pixels), s->format, &r, &g, &b, &alpha);
  return r;
}

// Every test gets a new directory and a newly written archive. dir must stay declared before file,
// whose initial value is built from it.
struct CopiesFixture : ::testing::Test {
  TempDir dir;
  std::filesystem::path file = dir.path / "newbundle";
  void SetUp() override { withCopies().write(file); }
};
}  // namespace

TEST_F(CopiesFixture, TheCopyDecodedIsTheSmallestThatIsNotEnlargedMoreThanAFewPercent) {
  struct Case {
    float scale;
    int width;
  };
  // At 0.52 the picture is drawn 8 * 0.52 = 4.16 wide, so the 4-wide copy is stretched by 4% and
  // still serves. At 0.55 it would be 4.4 wide, a stretch of 10%, and the whole picture is
  // decoded. The limit lies between those two.
  for (Case c : {Case{0.25f, 4}, Case{0.5f, 4}, Case{0.52f, 4}, Case{0.55f, 8}, Case{0.75f, 8}, Case{1.0f, 8},
                 Case{2.0f, 8}}) {
    // A new archive for each scale, so that pixels decoded for one case cannot answer for the
    // next.
    auto archive = AssetArchive::open(file);
    archive->setPictureScale(c.scale);
    SpritePtr big = archive->sprite("big");
    ASSERT_TRUE(big->pixels()) << c.scale;
    EXPECT_EQ(big->pixels()->w, c.width) << c.scale;
    EXPECT_EQ(big->decodedWidth(), c.width) << c.scale;
    EXPECT_EQ(redOf(big->pixels()), c.width == 8 ? 255 : 0) << c.scale << ": the file of that size";
    // Laid out and placed by the whole picture's size whichever copy is drawn.
    EXPECT_EQ(big->width(), 8);
    EXPECT_EQ(big->height(), 6);
    EXPECT_EQ(archive->sprite("small")->pixels()->w, 2) << "a picture without a copy is decoded whole";
  }
}

TEST_F(CopiesFixture, AWindowThatGrowsDecodesThePicturesAgainWholeAndOneThatShrinksDecodesNothing) {
  auto archive = AssetArchive::open(file);
  archive->setPictureScale(0.5f);
  SpritePtr big = archive->sprite("big");
  // The first call to pixels() does the decoding, which is the one counted on the next line.
  ASSERT_EQ(big->pixels()->w, 4);
  ASSERT_EQ(archive->decodedSpriteCount(), 1u);

  archive->setPictureScale(0.4f);
  // Waiting first makes the count below meaningful: a decode wrongly started on a worker would
  // otherwise still be running and go unnoticed.
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 1u) << "smaller still: the half copy serves";

  archive->setPictureScale(1.0f);  // full screen
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 2u) << "decoded again on a worker";
  // Must be read before pixels() is called again, because that call is what swaps the worker's
  // result in.
  EXPECT_EQ(big->decodedWidth(), 4) << "the old pixels stay until the drawing thread takes the new ones";
  SDL_Surface* now = big->pixels();
  ASSERT_TRUE(now);
  EXPECT_EQ(now->w, 8);
  EXPECT_EQ(redOf(now), 255);
  EXPECT_EQ(big->source().width(), 8) << "what the painter reads the size from";
  EXPECT_EQ(big->decodedWidth(), 8);

  // A new archive would pick the half copy at this scale. Here the 8-wide pixels are already in
  // memory, so decoding again would gain nothing in quality.
  archive->setPictureScale(0.5f);
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 2u) << "a window that shrinks keeps the whole pixels";
  EXPECT_EQ(big->pixels()->w, 8);
}

TEST_F(CopiesFixture, TheStoreFollowsTheScreenSizeAndGivesTheScaleToTheArchive) {
  EngineWithModules eng;
  auto& store = eng.service<AssetStore>();
  store.setArchive(AssetArchive::open(file));
  // 540 x 960 is exactly 9:16, so width and height agree: 540 / 1080 and 960 / 1920 are both 0.5.
  eng.app().setScreenSize(540, 960);
  EXPECT_FLOAT_EQ(store.pictureScale(), 0.5f);
  EXPECT_FLOAT_EQ(store.archive()->pictureScale(), 0.5f);
  SpritePtr big = store.sprite("big");
  EXPECT_EQ(big->pixels()->w, 4);
  // A wide window: the 9:16 canvas inside it is as tall as the window.
  eng.app().setScreenSize(1920, 1080);
  // The scale is 0.5625, at which the picture is 4.5 wide. That would stretch the half copy by
  // 12.5%, so the whole picture is decoded.
  EXPECT_FLOAT_EQ(store.pictureScale(), 1080.0f / 1920.0f);
  store.archive()->waitForDecodes();
  EXPECT_EQ(big->pixels()->w, 8);
  EXPECT_FLOAT_EQ(AssetStore::pictureScaleFor(1080, 1920), 1.0f);
  EXPECT_FLOAT_EQ(AssetStore::pictureScaleFor(270, 960), 0.25f) << "a narrow window: the canvas is as wide";
}

TEST_F(CopiesFixture, AHalfCopyThatIsNotHalfOrMissingIsRefusedAtOpeningNamingIt) {
  struct Case {
    const char* label;
    nlohmann::json half;
    bool bordered;
    const char* says;
  };
  // Each row spoils one thing and gives a fragment of the message expected for it. The 9-slice row
  // keeps a correct half copy, so the added border is the only reason left to refuse it.
  const Case cases[] = {
      {"wrong size", {{"file", "sprites/half/big.png"}, {"w", 3}, {"h", 3}}, false, "is 3x3, not half of 8x6"},
      {"no file", {{"w", 4}, {"h", 3}}, false, "has no \"file\""},
      {"missing entry", {{"file", "sprites/half/gone.png"}, {"w", 4}, {"h", 3}}, false, "missing from the archive"},
      {"9-slice", {{"file", "sprites/half/big.png"}, {"w", 4}, {"h", 3}}, true, "9-slice"},
  };
  for (const Case& c : cases) {
    // Starts again from the good archive, so that no fault carries over from the case before.
    Archive a = withCopies();
    auto m = a.manifest();
    m["sprites"]["big"]["half"] = c.half;
    if (c.bordered) m["sprites"]["big"]["border"] = {1, 1, 1, 1};
    a.setManifest(m);
    a.write(file);
    try {
      AssetArchive::open(file);
      ADD_FAILURE() << c.label << ": opened";
    } catch (const AssetArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.label << ": " << e.what();
    }
  }
}

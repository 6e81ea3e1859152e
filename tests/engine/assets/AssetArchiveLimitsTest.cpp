/*
 * These tests check how an asset archive bounds its memory and when it does its decoding. Each one
 * writes a small zip into its own temporary folder, sometimes bends the manifest or the zip's raw
 * bytes, opens it and then reads errors, decode counts or shared pointers. Asking for a sprite and
 * asking for its pixels are separate steps, and the tests rely on that to tell a refusal at open
 * from a refusal at first draw. Decodes may run on a worker, so waitForDecodes comes before the
 * counts that depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetsTestArchive.h"

using namespace engine;
using namespace assets_test;

namespace {

struct LimitsFixture : ::testing::Test {
  TempDir dir;
  std::filesystem::path file = dir.path / "newbundle";
};

// Zip fields are little-endian: bytes 0x0B 0x00 read as 11. The caller must keep at + 1 inside the
// buffer.
std::uint16_t le16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
void setLe32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// Makes the zip's local header and central directory both claim `size` unpacked bytes for entry
// name, as a zip bomb does; the bytes themselves stay as they are.
void claimUnpackedSize(const std::filesystem::path& path, const std::string& name, std::uint32_t size) {
  Bytes b = readFile(path);
  int patched = 0;
  // 46 is the length of a directory record's fixed part, so this bound keeps every fixed field
  // read below inside the buffer.
  for (std::size_t at = 0; at + 46 < b.size(); ++at) {
    if (b[at] != 'P' || b[at + 1] != 'K') continue;
    // A local header has its name length at 26 and its name at 30; a directory record has them at
    // 28 and 46. Comparing the length first stops a longer name with the same beginning from
    // matching.
    if (b[at + 2] == 3 && b[at + 3] == 4 && le16(b, at + 26) == name.size() &&
        std::memcmp(&b[at + 30], name.data(), name.size()) == 0) {
      setLe32(b, at + 22, size);
      ++patched;
    } else if (b[at + 2] == 1 && b[at + 3] == 2 && le16(b, at + 28) == name.size() &&
               std::memcmp(&b[at + 46], name.data(), name.size()) == 0) {
      setLe32(b, at + 24, size);
      ++patched;
    }
  }
  // A fatal assertion returns from this helper only: the file then stays unpatched and the calling
  // test runs on.
  ASSERT_EQ(patched, 2) << "the local header and the directory record of " << name;
  writeFile(path, b);
}

// Asks for a picture the way a draw does: the sprite, then its pixels.
void draw(const AssetArchive& archive, const std::string& name) {
  if (SpritePtr s = archive.sprite(name)) s->pixels();
}

}  // namespace

TEST_F(LimitsFixture, PicturesLargerThanTheGameDrawsAreRefusedBeforeDecoding) {
  struct Case {
    const char* label;
    bool manifestGivesSize;
    bool failsAtOpen;
  };
  // With the size in the manifest, open itself must throw and the outer catch checks the error.
  // Without it, open succeeds and the inner catch expects the refusal at the first draw.
  for (const Case& c : {Case{"the manifest claims the size", true, true},
                        Case{"only the picture's header claims it", false, false}}) {
    SCOPED_TRACE(c.label);
    Archive a = Archive::standard();
    // Only the width passes the limit, 4100 against 4096. At 4100 x 2 x 4 = 32800 bytes the
    // picture is cheap to build, so the side length is what gets it refused, not its memory.
    a.entries["sprites/mob_001.png"] = pngBytes(4100, 2, {9, 9, 9, 255});
    auto m = a.manifest();
    if (c.manifestGivesSize) {
      m["sprites"]["mob_001"]["w"] = 4100;
      m["sprites"]["mob_001"]["h"] = 2;
    } else {
      m["sprites"]["mob_001"].erase("w");
      m["sprites"]["mob_001"].erase("h");
    }
    a.setManifest(m);
    a.write(file);
    try {
      auto archive = AssetArchive::open(file);
      EXPECT_FALSE(c.failsAtOpen) << "opened";
      EXPECT_TRUE(archive->sprite("hero")->pixels()) << "the other pictures still decode";
      try {
        draw(*archive, "mob_001");
        ADD_FAILURE() << "a 4100 x 2 picture was decoded";
      } catch (const AssetArchiveError& e) {
        EXPECT_EQ(e.entry(), "sprites/mob_001.png");
        EXPECT_NE(e.problem().find("larger than the largest picture the game draws (4096x4096)"), std::string::npos)
            << e.what();
      }
      archive->waitForDecodes();
      // A refused picture must not raise the count, which shows that the check runs ahead of the
      // decoder.
      EXPECT_EQ(archive->decodedSpriteCount(), 1u) << "only hero went to the decoder";
    } catch (const AssetArchiveError& e) {
      EXPECT_TRUE(c.failsAtOpen) << e.what();
      EXPECT_EQ(e.entry(), "sprites/mob_001.png");
      EXPECT_NE(e.problem().find("4100x2, larger than the largest picture the game draws"), std::string::npos) << e.what();
    }
  }
}

TEST_F(LimitsFixture, AnArchiveClaimingMoreUnpackedBytesThanAllowedIsRefusedAtOpen) {
  Archive a = Archive::standard();
  a.entries["padding.bin"] = Bytes(64, 0);  // listed nowhere: only the directory knows it
  a.write(file);
  // 0xF0000000 is 4026531840 bytes, or 3.75 GiB, while the entry really holds 64. Nothing that
  // large has to be written, because the claim alone must be enough for the refusal.
  claimUnpackedSize(file, "padding.bin", 0xF0000000u);
  try {
    AssetArchive::open(file);
    FAIL() << "an archive claiming 3.75 GiB was opened";
  } catch (const AssetArchiveError& e) {
    // The limit is on the total, so the error names no single entry.
    EXPECT_EQ(e.entry(), "");
    EXPECT_NE(e.problem().find("more than the 512 MiB an asset archive may hold"), std::string::npos) << e.what();
  }
}

TEST_F(LimitsFixture, PicturesNobodyHoldsAreKeptOnlyUpToTheBudgetMostRecentFirst) {
  Archive::withSprites(6).write(file);
  AssetArchiveLimits limits;
  limits.recentPictureBytes = 3 * 4 * 4 * 4;  // three 4 x 4 pictures
  auto archive = AssetArchive::open(file, {}, nullptr, limits);
  // This pointer lives to the end of the test, which keeps s0 in use while the others are dropped
  // after each draw.
  SpritePtr held = archive->sprite("s0");
  held->pixels();
  // Five unheld pictures of 64 bytes make 320, over the budget of 192, so the oldest have to go:
  // s1 first.
  for (int i = 1; i < 6; ++i) draw(*archive, std::string("s").append(std::to_string(i)));
  archive->waitForDecodes();
  EXPECT_LE(archive->recentPictureBytes(), limits.recentPictureBytes);
  ASSERT_EQ(archive->decodedSpriteCount(), 6u);

  // The most recent are still there, the oldest that nobody held was let go, the held one is shared.
  draw(*archive, "s5");
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 6u) << "s5 is among the recent";
  draw(*archive, "s1");
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 7u) << "s1 was let go and decodes again";
  EXPECT_EQ(archive->sprite("s0").get(), held.get()) << "a picture in use is never decoded twice";
  EXPECT_EQ(archive->decodedSpriteCount(), 7u);
}

TEST_F(LimitsFixture, PrefetchedPicturesAreDecodedAheadOnAWorker) {
  Archive::withSprites(4).write(file);
  auto archive = AssetArchive::open(file);
  // An unlisted name is passed over without an error and adds nothing to the count, which ends at
  // 2.
  archive->prefetch({"s2", "s3", "no_such_picture"});
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 2u);
  EXPECT_TRUE(archive->sprite("s2")->prepared()) << "nothing is left to decode when it is first shown";
  EXPECT_TRUE(archive->sprite("s3")->prepared());
  EXPECT_EQ(archive->decodedSpriteCount(), 2u);
}

TEST_F(LimitsFixture, ASpriteOutlivingItsArchiveStillDecodes) {
  Archive::standard().write(file);
  auto archive = AssetArchive::open(file);
  SpritePtr hero = archive->sprite("hero");
  // Dropping the archive before any pixels were asked for means the sprite itself must keep
  // whatever its decode needs.
  archive.reset();
  ASSERT_TRUE(hero->pixels());
  EXPECT_EQ(hero->pixels()->w, 8);
}

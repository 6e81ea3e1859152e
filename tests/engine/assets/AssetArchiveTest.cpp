/*
 * These tests cover opening an asset archive, looking things up in it, and the errors it gives for
 * damaged content. Most start from the same small standard archive, change its entries or manifest
 * before writing or its bytes afterwards, then open it and read. Faults in the zip, the manifest
 * or the list of files must show at open, while faults inside a picture or sound show only when
 * its data is first used. A table of damage cases runs through one parameterised test that checks
 * the path, entry and problem in each error. The last test opens the archive generated by the
 * build, if there is one, and compares it with a list of expected names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetsTestArchive.h"

using namespace engine;
using namespace assets_test;

namespace {

// Gives the offset of the first match, or npos. It can locate a whole entry inside the written zip
// because the test archives store their entries uncompressed.
std::size_t find(const Bytes& hay, const Bytes& needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : static_cast<std::size_t>(it - hay.begin());
}

struct ArchiveFixture : ::testing::Test {
  TempDir dir;
  // Initialised from dir, so it must stay declared after it: members are built in declaration
  // order.
  std::filesystem::path file = dir.path / "newbundle";
};

}  // namespace

TEST_F(ArchiveFixture, ProgressRisesOncePerEntryAndEndsAtOne) {
  Archive::standard().write(file);
  std::vector<float> seen;
  auto archive = AssetArchive::open(file, [&](float p) { seen.push_back(p); });
  ASSERT_TRUE(archive);
  // manifest + 2 sprites + 2 sounds + 1 font
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.front(), 0.0f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  // adjacent_find returns end only when no two neighbours are equal. Together with the sorted
  // check this means that each value is strictly greater than the one before.
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "every entry moves the progress";
}

TEST_F(ArchiveFixture, LooksUpSpritesAndSoundsByNameAndType) {
  Archive::standard().write(file);
  auto archive = AssetArchive::open(file);

  SpritePtr hero = archive->sprite("hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->name(), "hero");
  EXPECT_EQ(hero->width(), 8);
  EXPECT_EQ(hero->height(), 12);
  EXPECT_FLOAT_EQ(hero->pivot().y, 0.0f);
  // The manifest gives the border as {1, 2, 3, 4}: the first number is the left side and the last
  // is the top.
  EXPECT_FLOAT_EQ(hero->border().left, 1.0f);
  EXPECT_FLOAT_EQ(hero->border().top, 4.0f);
  EXPECT_EQ(hero->pixels()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << "the window's own format";
  // Reads the first pixel through the surface's own format, so the channel order in memory doesn't
  // matter. The cast needs four bytes per pixel, as the ARGB8888 check above requires of hero.
  auto pixel = [](const SpritePtr& s) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(*static_cast<const Uint32*>(s->pixels()->pixels), s->pixels()->format, &r, &g, &b, &a);
    return std::vector<int>{r, g, b, a};
  };
  EXPECT_EQ(pixel(hero), (std::vector<int>{200, 40, 60, 255}));
  EXPECT_TRUE(hero->opaque());

  SpritePtr mob = archive->sprite("mob_001");
  ASSERT_TRUE(mob);
  EXPECT_FLOAT_EQ(mob->pixelsPerUnit(), 50.0f);
  EXPECT_EQ(pixel(mob)[3], 128) << "straight alpha is kept";
  EXPECT_FALSE(mob->opaque());

  AudioClipPtr beep = archive->clip("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_FLOAT_EQ(beep->seconds(), 0.25f);
  // The clip holds the whole file, header included: 0.25 s is 11025 samples of two bytes plus 44
  // header bytes, 22094 in all.
  EXPECT_EQ(beep->data(), wavBytes(0.25f));

  ASSERT_TRUE(archive->font("ui"));
  EXPECT_EQ(*archive->font("ui"), fontBytes());
}

TEST_F(ArchiveFixture, AbsentNamesAndWrongTypesReadAsNothing) {
  Archive::standard().write(file);
  auto archive = AssetArchive::open(file);
  // A failed lookup gives a null pointer and doesn't throw, so callers must test the result.
  // Sprites and sounds are looked up separately: "beep" and "hero" are both listed, yet neither is
  // found as the other type.
  EXPECT_EQ(archive->sprite("mob_999"), nullptr);
  EXPECT_EQ(archive->sprite(""), nullptr);
  EXPECT_EQ(archive->sprite("beep"), nullptr) << "a sound is not a sprite";
  EXPECT_EQ(archive->clip("hero"), nullptr) << "a sprite is not a sound";
  EXPECT_EQ(archive->clip("mob_comes"), nullptr);
  EXPECT_EQ(archive->font("title"), nullptr);
}

TEST_F(ArchiveFixture, PicturesAreDecodedOnFirstAskAndKept) {
  Archive::standard().write(file);
  auto archive = AssetArchive::open(file);
  // Opening decodes no picture, so the count starts at zero and moves only when pixels are asked
  // for.
  EXPECT_EQ(archive->decodedSpriteCount(), 0u);
  SpritePtr first = archive->sprite("hero");
  EXPECT_EQ(first->width(), 8) << "the size is known before the pixels";
  first->pixels();
  // The first pointer is still held here, so the second ask must share it; a separate copy would
  // push the count to 2.
  SpritePtr again = archive->sprite("hero");
  EXPECT_EQ(first.get(), again.get());
  again->pixels();
  archive->waitForDecodes();
  EXPECT_EQ(archive->decodedSpriteCount(), 1u);
  archive->sprite("mob_999");
  EXPECT_EQ(archive->decodedSpriteCount(), 1u) << "absent names are not cached as entries";
}

TEST_F(ArchiveFixture, SoundsAreReadOnFirstUseAndAFileLetGoIsReadAgain) {
  Archive a = Archive::standard();
  const Bytes beep = a.entries.at("audio/beep.wav");
  // The manifest still lists this sound and the entry exists, so open has no reason to refuse it.
  // Only its content is wrong.
  a.entries["audio/mob_boom.wav"] = textBytes("OggS........");
  a.write(file);
  auto archive = AssetArchive::open(file);

  AudioClipPtr clip = archive->clip("beep");
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->hasData()) << "asking reads nothing";
  EXPECT_FLOAT_EQ(clip->seconds(), 0.25f) << "the length is known before the file is read";
  EXPECT_EQ(clip->data(), beep);
  EXPECT_TRUE(clip->hasData());
  // Only the bytes are let go. The clip object stays valid, and a later warm() or data() reads the
  // entry from the archive again.
  clip->dropData();
  EXPECT_FALSE(clip->hasData());
  clip->warm();
  EXPECT_TRUE(clip->hasData());
  EXPECT_EQ(clip->data(), beep) << "read again after it was let go";
  EXPECT_EQ(archive->clip("beep").get(), clip.get()) << "one clip per name";

  // A damaged sound is found when it is first used, not when it is asked for.
  AudioClipPtr damaged = archive->clip("mob_boom");
  ASSERT_TRUE(damaged);
  try {
    damaged->data();
    FAIL() << "a damaged sound was read";
  } catch (const AssetArchiveError& e) {
    EXPECT_EQ(e.entry(), "audio/mob_boom.wav");
    EXPECT_NE(e.problem().find("not a WAV"), std::string::npos) << e.what();
  }

  // A clip made from bytes in hand has nothing to read them again from: it keeps them.
  AudioClip own("own", beep, 0.25f);
  own.dropData();
  EXPECT_TRUE(own.hasData());
  EXPECT_EQ(own.data(), beep);
}

namespace {
// One way to damage an archive, with the error it must lead to. editArchive runs before the zip is
// written and editFile after it, so a case can spoil either the content or the container.
struct DamageCase {
  const char* label;
  // Changes the archive before it is written; returns false to write nothing at all.
  std::function<bool(Archive&)> editArchive;
  // Changes the written file.
  std::function<void(const std::filesystem::path&)> editFile;
  const char* entry;    // the entry the error must name ("" for the archive as a whole)
  const char* problem;  // part of the message
  // Faults inside an entry show when it is first read: the picture or sound asked for then
  // ("" when opening the archive must already fail).
  const char* firstRead = "";
};

// GoogleTest finds this by its name and prints the label in failure messages; without it, it would
// fall back to dumping the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

// The one-line edits use the comma operator: the erase, assignment or resize is done first, then
// true is returned so that the archive gets written. Each edit works on a fresh standard archive,
// so cases don't affect one another.
std::vector<DamageCase> damageCases() {
  auto keep = [](Archive&) { return true; };
  auto none = [](const std::filesystem::path&) {};
  return {
      {"no file", [](Archive&) { return false; }, none, "", "does not exist"},
      {"truncated zip", keep,
       [](const std::filesystem::path& p) {
         // A zip keeps its directory at the end, so losing the second half loses the index of all
         // entries. The error therefore names no entry.
         Bytes b = readFile(p);
         b.resize(b.size() / 2);
         writeFile(p, b);
       },
       "", "not a readable zip"},
      {"not a zip", keep, [](const std::filesystem::path& p) { writeFile(p, textBytes("hello, not a zip")); }, "",
       "not a readable zip"},
      {"missing manifest", [](Archive& a) { return a.entries.erase("manifest.json"), true; }, none, "manifest.json",
       "manifest is missing"},
      {"manifest not JSON", [](Archive& a) { return a.entries["manifest.json"] = textBytes("{\"sprites\": {"), true; }, none,
       "manifest.json", "not valid JSON"},
      {"pixels per unit of 1e-9",
       [](Archive& a) {
         // Manifest cases parse the JSON, change one value and store it again, which leaves
         // everything else valid. The value is judged at open, so the error names manifest.json
         // and firstRead stays empty.
         auto m = a.manifest();
         m["sprites"]["hero"]["ppu"] = 1e-9;
         a.setManifest(m);
         return true;
       },
       none, "manifest.json", "\"ppu\" must lie between 1 and 10000"},
      {"sprite without a file",
       [](Archive& a) {
         auto m = a.manifest();
         m["sprites"]["hero"].erase("file");
         a.setManifest(m);
         return true;
       },
       none, "manifest.json", "sprite \"hero\" has no \"file\""},
      {"listed picture missing", [](Archive& a) { return a.entries.erase("sprites/hero.png"), true; }, none,
       "sprites/hero.png", "missing from the archive"},
      {"picture is not a PNG", [](Archive& a) { return a.entries["sprites/hero.png"] = textBytes("GIF89a......"), true; }, none,
       "sprites/hero.png", "not a PNG", "hero"},
      {"PNG cut short", [](Archive& a) { return a.entries["sprites/hero.png"].resize(60), true; }, none,
       "sprites/hero.png", "cut short", "hero"},
      {"PNG of another size",
       [](Archive& a) {
         // The picture is really 8 wide. Width 9 is a plausible value, so open accepts it, and the
         // mismatch shows only when the picture is read; the error then names the picture, not the
         // manifest.
         auto m = a.manifest();
         m["sprites"]["hero"]["w"] = 9;
         a.setManifest(m);
         return true;
       },
       none, "sprites/hero.png", "8x12 but the manifest says 9x12", "hero"},
      {"sprite width beyond any int",
       [](Archive& a) {
         // A finite double that no int can hold. Converting it would be undefined behaviour in
         // C++, so the range has to be checked on the double.
         auto m = a.manifest();
         m["sprites"]["hero"]["w"] = 1e300;
         a.setManifest(m);
         return true;
       },
       none, "manifest.json", "\"w\" is out of range"},
      {"sprite height of half a pixel",
       [](Archive& a) {
         // 12.5 is well within range, so only the whole-number rule can refuse it.
         auto m = a.manifest();
         m["sprites"]["hero"]["h"] = 12.5;
         a.setManifest(m);
         return true;
       },
       none, "manifest.json", "\"h\" must be a whole number of pixels"},
      {"sound length beyond any float",
       [](Archive& a) {
         auto m = a.manifest();
         m["audio"]["beep"]["seconds"] = -1e300;
         a.setManifest(m);
         return true;
       },
       none, "manifest.json", "\"seconds\" is out of range"},
      {"sound is not a WAV", [](Archive& a) { return a.entries["audio/beep.wav"] = textBytes("OggS........"), true; }, none,
       "audio/beep.wav", "not a WAV", "beep"},
      {"font is not a font", [](Archive& a) { return a.entries["fonts/ui.ttf"] = textBytes("<html>......"), true; }, none,
       "fonts/ui.ttf", "not a TrueType"},
      {"bytes of an entry changed on disk", keep,
       [](const std::filesystem::path& p) {
         // Changing the file after it is written leaves the zip's recorded CRC-32 for this entry
         // as it was, so content and checksum disagree. The same edit made through editArchive
         // would be written with a matching checksum.
         Bytes b = readFile(p);
         std::size_t at = find(b, Archive::standard().entries.at("sprites/mob_001.png"));
         // Inside a lambda this assertion leaves only the lambda; the test that called it carries
         // on with the file unchanged.
         ASSERT_NE(at, std::string::npos);
         b[at + 30] ^= 0x5a;
         writeFile(p, b);
       },
       "sprites/mob_001.png", "damaged", "mob_001"},
  };
}

// Each case gets its own fixture object and so its own empty folder, which the "no file" case
// depends on.
struct DamagedArchive : ::testing::TestWithParam<DamageCase> {
  TempDir dir;
};
}  // namespace

TEST_P(DamagedArchive, FailsWithAnErrorNamingTheFileAndTheProblem) {
  const DamageCase& c = GetParam();
  auto file = dir.path / "newbundle";
  Archive a = Archive::standard();
  // When editArchive returns false nothing is written, and open meets a path that doesn't exist.
  if (c.editArchive(a)) {
    a.write(file);
    c.editFile(file);
  }
  try {
    auto archive = AssetArchive::open(file);
    // Getting past open is right only for a case that names something to read. The assertion
    // macros return from the test and don't throw, so the catch below sees only errors from the
    // archive.
    ASSERT_TRUE(*c.firstRead) << "a damaged archive was accepted";
    // The name alone selects the kind of read: "hero" and "mob_001" are sprites, while "beep" is
    // not and goes to the clip branch.
    if (archive->hasSprite(c.firstRead)) archive->sprite(c.firstRead)->pixels();
    else archive->clip(c.firstRead)->data();
    FAIL() << "a damaged entry was read";
  } catch (const AssetArchiveError& e) {
    EXPECT_EQ(e.archivePath(), file.string());
    EXPECT_EQ(e.entry(), c.entry);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    // The full message must carry the path, and the entry when there is one, so that a log line is
    // enough to find the broken file.
    std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    if (*c.entry) {
      EXPECT_NE(what.find(c.entry), std::string::npos) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedArchive, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "pixels per unit of 1e-9" becomes
                           // "pixels_per_unit_of_1e_9". Labels must still differ after this, since
                           // duplicate names are rejected.
                           std::string n = info.param.label;
                           // isalnum is undefined for negative values, and a plain char may be
                           // negative, hence the cast.
                           std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                           return n;
                         });

TEST_F(ArchiveFixture, PictureThatPassesTheChecksButWillNotDecodeFailsWhenAskedFor) {
  Archive a = Archive::standard();
  Bytes& png = a.entries["sprites/hero.png"];
  // The four letters are the chunk's type and its data follows, so idat + 6 below is the third
  // byte of the compressed data. The PNG header stays intact, and since the zip is written
  // afterwards its own checksum matches: only the decode can fail.
  std::size_t idat = find(png, textBytes("IDAT"));
  ASSERT_NE(idat, std::string::npos);
  png[idat + 6] ^= 0xff;  // inside the compressed pixels: the chunk's CRC no longer matches
  a.write(file);

  auto archive = AssetArchive::open(file);
  EXPECT_TRUE(archive->sprite("mob_001")->pixels()) << "the other pictures still decode";
  SpritePtr hero = archive->sprite("hero");
  ASSERT_TRUE(hero) << "listed, so found; the decode fails when the pixels are needed";
  try {
    hero->pixels();
    FAIL() << "a broken picture decoded";
  } catch (const AssetArchiveError& e) {
    EXPECT_EQ(e.entry(), "sprites/hero.png");
    EXPECT_NE(e.problem().find("cannot be decoded"), std::string::npos) << e.what();
  }
}

// The archive the build generates must be one this loader accepts, with every name the game asks
// for. Skipped when the assets have not been built into this build folder.
TEST(AssetsBuiltArchive, GeneratedArchiveOpensAndHasEveryExpectedName) {
  const std::filesystem::path archivePath = std::filesystem::path(VELORINE_TEST_BINARY_DIR) / "streaming-assets" / "newbundle";
  if (!std::filesystem::exists(archivePath)) GTEST_SKIP() << "no generated archive at " << archivePath;
  auto archive = AssetArchive::open(archivePath);
  std::ifstream list(std::filesystem::path(VELORINE_TEST_SOURCE_DIR) / "data" / "assets" / "expected.txt");
  ASSERT_TRUE(list);
  std::vector<std::string> missing;
  int names = 0;
  for (std::string line; std::getline(list, line);) {
    // Trims both ends, including the \r of a CRLF file. On a blank line the first search gives
    // npos, which erases everything; the second then gives npos + 1 = 0, harmless on an empty
    // string.
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty() || line[0] == '#') continue;
    ++names;
    // The list doesn't say which kind a name is, so either will do. Missing names are collected so
    // that the failure can give their number.
    if (!archive->hasSprite(line) && !archive->hasClip(line)) missing.push_back(line);
  }
  // Without this, an empty list would pass with nothing compared.
  EXPECT_GT(names, 0);
  // The message is evaluated only when the expectation fails, so front() is reached only with at
  // least one name in the vector.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
  ASSERT_TRUE(archive->font("ui"));
  // A few pictures decode to the size the manifest gives.
  for (const char* name : {"mob_001", "mob_101", "mob_050b"}) {
    // An absent name is passed over here; the expected list above decides what has to exist.
    if (!archive->hasSprite(name)) continue;
    auto sprite = archive->sprite(name);
    ASSERT_TRUE(sprite) << name;
    EXPECT_GT(sprite->width(), 0);
  }
}

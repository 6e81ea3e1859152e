// The browser build's archive in two pieces (tools/webarchive): the shipped archive laid out with
// the first screen's entries first opens from its first piece and its directory alone, draws the
// loading screen at either picture size without asking for anything else, and waits for the rest
// only where the rest is read.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "ArchiveParts.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/assets/ZipFile.h"
#include "engine/scene/ScenePictures.h"

namespace fs = std::filesystem;
using assets_test::Archive;
using assets_test::Bytes;
using assets_test::TempDir;

namespace {

const fs::path kSource = VELORINE_TEST_SOURCE_DIR;
const fs::path kShipped = fs::path(VELORINE_TEST_BINARY_DIR) / "streaming-assets" / "newbundle";

nlohmann::json manifestOf(const Bytes& zipBytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  zip_t* z = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!z) throw std::runtime_error("not a zip");
  zip_stat_t st;
  zip_stat(z, "manifest.json", 0, &st);
  std::string text(st.size, '\0');
  zip_file_t* f = zip_fopen(z, "manifest.json", 0);
  zip_fread(f, text.data(), text.size());
  zip_fclose(f);
  zip_discard(z);
  return nlohmann::json::parse(text);
}

// Every entry's bytes, read with libzip checking the whole file (and each CRC).
std::map<std::string, Bytes> entriesOf(const Bytes& zipBytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  zip_t* z = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!z) throw std::runtime_error("not a consistent zip");
  std::map<std::string, Bytes> out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    Bytes bytes(st.size);
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    const zip_int64_t got = zip_fread(f, bytes.data(), bytes.size());
    zip_fclose(f);
    if (got != static_cast<zip_int64_t>(bytes.size())) throw std::runtime_error(std::string(st.name) + " unreadable");
    out[st.name] = std::move(bytes);
  }
  zip_discard(z);
  return out;
}

// What the page holds before the game starts: the first piece and the directory, zeros between.
Bytes firstPieceOnly(const webarchive::Layout& layout) {
  Bytes sparse(layout.zip.size(), 0);
  std::copy_n(layout.zip.begin(), layout.firstEnd, sparse.begin());
  std::copy(layout.zip.begin() + static_cast<std::ptrdiff_t>(layout.directory), layout.zip.end(),
            sparse.begin() + static_cast<std::ptrdiff_t>(layout.directory));
  return sparse;
}

struct ShippedLayout : ::testing::Test {
  TempDir dir;
  fs::path file = dir.path / "newbundle";
  Bytes original = assets_test::readFile(kShipped);
  std::vector<std::string> pictures = engine::picturesShownBy(kSource / "data" / "scenes", "intro");
  std::vector<std::string> first = webarchive::firstEntries(manifestOf(original), pictures);
  webarchive::Layout layout = webarchive::moveToFront(original, first);
};

}  // namespace

TEST_F(ShippedLayout, EveryEntryKeepsItsBytesAndTheFirstOnesComeFirst) {
  EXPECT_EQ(entriesOf(layout.zip), entriesOf(original));
  EXPECT_EQ(layout.zip.size(), original.size()) << "nothing is packed again";
  // The loading screen's pictures at both sizes, the font and the manifest: a few hundred KiB of
  // an archive of tens of MiB.
  EXPECT_EQ(first.front(), "manifest.json");
  EXPECT_TRUE(std::count(first.begin(), first.end(), "sprites/half/bg_intro.png"));
  EXPECT_TRUE(std::count(first.begin(), first.end(), "sprites/bg_intro.png"));
  EXPECT_LT(layout.firstEnd + (layout.zip.size() - layout.directory), original.size() / 20);
  // The local header of each first entry lies inside the first piece.
  std::set<std::string> inFirst;
  for (std::uint64_t at = 0; at < layout.firstEnd;) {
    const std::size_t nameSize = layout.zip[at + 26] | (layout.zip[at + 27] << 8);
    const std::size_t extra = layout.zip[at + 28] | (layout.zip[at + 29] << 8);
    const std::uint64_t packed = std::uint64_t(layout.zip[at + 18]) | std::uint64_t(layout.zip[at + 19]) << 8 |
                                 std::uint64_t(layout.zip[at + 20]) << 16 | std::uint64_t(layout.zip[at + 21]) << 24;
    inFirst.insert(std::string(layout.zip.begin() + static_cast<std::ptrdiff_t>(at + 30),
                               layout.zip.begin() + static_cast<std::ptrdiff_t>(at + 30 + nameSize)));
    at += 30 + nameSize + extra + packed;
  }
  EXPECT_EQ(inFirst, std::set<std::string>(first.begin(), first.end()));
}

TEST_F(ShippedLayout, TheFirstPieceOpensAndDrawsTheLoadingScreenAtBothSizesAndTheRestIsWaitedFor) {
  assets_test::writeFile(file, firstPieceOnly(layout));
  // Without the gate the archive is checked whole at opening, which the missing rest fails.
  EXPECT_THROW(engine::ZipFile zip(file), engine::AssetArchiveError);

  const std::set<std::string> present(first.begin(), first.end());
  std::mutex m;
  std::vector<std::string> waitedFor;
  bool restArrived = false;
  auto arrival = [&](const std::string& entry) {
    std::lock_guard lock(m);
    if (present.count(entry) || restArrived) return;
    waitedFor.push_back(entry);
    // The rest arrives now, as the page's download would write it.
    assets_test::writeFile(file, layout.zip);
    restArrived = true;
  };
  for (float scale : {0.5f, 1.0f}) {
    auto archive = engine::AssetArchive::open(file, {}, nullptr, {}, arrival);
    archive->setPictureScale(scale);
    ASSERT_TRUE(archive->font("ui"));
    ASSERT_EQ(pictures.size(), 4u) << "the loading screen's pictures";
    for (const auto& name : pictures) {
      auto sprite = archive->sprite(name);
      ASSERT_TRUE(sprite) << name;
      ASSERT_TRUE(sprite->pixels()) << name;
    }
    EXPECT_TRUE(waitedFor.empty()) << "scale " << scale << " asked for " << waitedFor.front();
  }
  // The battle's background is in the rest: read once it has arrived.
  auto archive = engine::AssetArchive::open(file, {}, nullptr, {}, arrival);
  auto battle = archive->sprite("bg_battle");
  ASSERT_TRUE(battle);
  EXPECT_TRUE(battle->pixels());
  EXPECT_EQ(waitedFor, (std::vector<std::string>{"sprites/bg_battle.png"}));
}

TEST(ArchiveParts, AnEntryThatNeverArrivesIsTheArchivesErrorNamingIt) {
  TempDir dir;
  const Archive small = Archive::standard();
  small.write(dir.path / "whole");
  auto layout = webarchive::moveToFront(assets_test::readFile(dir.path / "whole"), {"manifest.json", "fonts/ui.ttf"});
  assets_test::writeFile(dir.path / "newbundle", firstPieceOnly(layout));
  auto archive = engine::AssetArchive::open(dir.path / "newbundle", {}, nullptr, {}, [&](const std::string& entry) {
    if (entry != "manifest.json" && entry != "fonts/ui.ttf")
      throw engine::AssetArchiveError((dir.path / "newbundle").string(), entry, "the download failed: HTTP 404");
  });
  auto hero = archive->sprite("hero");
  ASSERT_TRUE(hero);
  try {
    hero->pixels();
    FAIL() << "a picture that never arrived decoded";
  } catch (const engine::AssetArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find("sprites/hero.png"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("HTTP 404"), std::string::npos) << e.what();
  }
}

TEST(ArchiveParts, WhatIsNoPlainZipOrLacksAFirstEntryIsRefusedByName) {
  TempDir dir;
  Archive::standard().write(dir.path / "whole");
  const Bytes zip = assets_test::readFile(dir.path / "whole");
  Bytes truncated(zip.begin(), zip.end() - 30);
  const struct {
    Bytes bytes;
    std::vector<std::string> first;
    const char* says;
  } cases[] = {
      {assets_test::textBytes("not a zip at all, just some text"), {}, "no zip end record"},
      {Bytes(4, 0), {}, "too short"},
      {truncated, {}, "no zip end record"},
      {zip, {"manifest.json", "sprites/nobody.png"}, "sprites/nobody.png: not in the archive"},
  };
  for (const auto& c : cases) {
    try {
      webarchive::moveToFront(c.bytes, c.first);
      ADD_FAILURE() << "accepted; expected " << c.says;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

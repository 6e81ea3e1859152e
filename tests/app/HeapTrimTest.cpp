/*
 * Checks when the heap trimmer acts and what its release of code pages leaves intact. Most tests
 * step an engine, hand it to the trimmer after each step and count callbacks in place of real
 * trims, so the count after a number of frames shows what set one off. The last test, for Linux
 * only, calls the real release on two mappings of a small file.
 */
#include <gtest/gtest.h>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdio>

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
  // The callback only counts; 2.0 is the least number of seconds between two trims, or 120 frames
  // at kFrame.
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
  frames(60);
  EXPECT_EQ(trims, 2) << "within two seconds of the last trim";
  // 60 and 70 frames make 130 since the second trim, about 2.17 seconds, so the interval has run
  // out and the waiting change is served.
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
  // 200 frames are over three seconds, so the trim for the new scene no longer holds back the next
  // one.
  frames(200);
  ASSERT_EQ(trims, 1);

  archive->prefetch({"s0", "s1"});
  // Without this wait a decode could still be running at the next frame, and the trim expected
  // there might come later.
  archive->waitForDecodes();
  frames(1);
  EXPECT_EQ(trims, 2) << "two pictures were decoded";
  frames(300);
  EXPECT_EQ(trims, 2);
  archive->sprite("s2");  // asked for, never drawn: nothing decoded, nothing to trim
  frames(300);
  EXPECT_EQ(trims, 2);
}

TEST_F(HeapTrimFixture, CodePagesAreHandedBackOnlyAfterTheTrimThatFollowsASceneChange) {
  int releases = 0;
  // A second trimmer with a release callback, adding to the same trims counter. It needs its own
  // loop, since frames() would drive the fixture's trimmer too and count its trims as well.
  app::HeapTrim withCode{[this] { ++trims; }, 2.0, [&] { ++releases; }};
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      eng.step(kFrame);
      withCode.frame(eng);
    }
  };
  assets_test::TempDir dir;
  assets_test::Archive::withSprites(2).write(dir.path / "newbundle");
  auto archive = engine::AssetArchive::open(dir.path / "newbundle");
  eng.service<engine::AssetStore>().setArchive(archive);
  eng.scenes().activateEmptyScene("first");
  run(1);
  EXPECT_EQ(releases, 1) << "a new scene";
  run(200);
  archive->prefetch({"s0", "s1"});
  archive->waitForDecodes();
  run(200);
  // One trim for the first scene and one for the decoded pictures.
  EXPECT_EQ(trims, 2);
  EXPECT_EQ(releases, 1) << "pictures decoded: the heap is trimmed, the code stays";
  eng.scenes().activateEmptyScene("second");
  run(1);
  EXPECT_EQ(releases, 2);
}

#if defined(__linux__)
TEST(HeapTrimCode, PagesWrittenInAReadOnlyMappingStayAndTheRestReadTheFileAgain) {
  assets_test::TempDir dir;
  const auto file = dir.path / "pages";
  const long page = sysconf(_SC_PAGESIZE);
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    // Two pages, so that one mapping can hold both a changed page and an untouched one.
    for (long i = 0; i < 2 * page; ++i) std::fputc('f', f);
    std::fclose(f);
  }
  const int fd = open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // One mapping written once and made read-only (as the loader does with relocated tables), one
  // only read.
  auto* written = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
  auto* read = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE, fd, 0));
  // The mappings stay valid after the descriptor is closed.
  close(fd);
  ASSERT_NE(written, MAP_FAILED);
  ASSERT_NE(read, MAP_FAILED);
  // Writing to a private mapping copies the page, so the 'w' exists in memory only. If that page
  // were dropped, the next read would bring back the file's 'f'.
  written[0] = 'w';
  // From here both mappings are read-only, so their protection no longer tells which one holds a
  // written page.
  ASSERT_EQ(mprotect(written, 2 * page, PROT_READ), 0);
  ASSERT_EQ(read[page], 'f');

  EXPECT_GT(app::HeapTrim::releaseCodePages(), 0u) << "this program's own code at least";
  EXPECT_EQ(written[0], 'w') << "a written page is the only copy: kept";
  EXPECT_EQ(written[page], 'f');
  EXPECT_EQ(read[0], 'f') << "read again from the file";
  EXPECT_EQ(read[page], 'f');
  munmap(written, 2 * page);
  munmap(read, 2 * page);
}
#endif

/*
 * Checks loading an archive on a worker thread, first through AssetLoadRequest alone and then
 * through the engine's AssetStore. A request publishes progress while it reads, and wait() returns
 * the archive, or null with the error kept in the request. With the store there is a further step:
 * the result, good or bad, takes effect in the next engine step on the main thread. Tests
 * therefore wait for the worker first and step the engine afterwards.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/modules/EngineModules.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"

using namespace engine;
using namespace assets_test;

namespace {
struct LoadFixture : ::testing::Test {
  TempDir dir;
  std::filesystem::path file = dir.path / "newbundle";
};
}  // namespace

TEST_F(LoadFixture, RequestReadsOnAWorkerAndReachesOne) {
  Archive::withSprites(30).write(file);
  // Atomic because the worker thread sets it while the test thread reads it.
  std::atomic<bool> finishedCalled{false};
  auto request = AssetLoadRequest::start(file, [&] { finishedCalled = true; });
  auto archive = request->wait();
  ASSERT_TRUE(archive);
  EXPECT_TRUE(request->finished());
  EXPECT_FLOAT_EQ(request->progress(), 1.0f);
  EXPECT_FALSE(request->error());
  EXPECT_EQ(archive->spriteNames().size(), 30u);
  request.reset();  // joins the worker, which has run the callback by then
  EXPECT_TRUE(finishedCalled);
}

TEST_F(LoadFixture, ProgressIsVisibleWhileTheWorkerIsStillReading) {
  Archive::withSprites(9).write(file);  // 10 entries: progress moves in tenths
  // The worker's callback uses these locals by reference. request is declared after them and so is
  // destroyed first, which joins the worker while the mutex and the condition variable still
  // exist.
  std::mutex m;
  std::condition_variable cv;
  float reported = 0.0f;
  bool resume = false;
  std::vector<float> observed;
  std::shared_ptr<AssetLoadRequest> request;
  // The worker stops after each entry until the test has looked at the progress.
  request = AssetLoadRequest::start(file, {}, [&](float p) {
    std::unique_lock lock(m);
    reported = p;
    cv.notify_all();
    // Waiting releases the mutex, which lets the test thread in to look at the progress.
    cv.wait(lock, [&] { return resume; });
    // Cleared under the lock, so one release from the test lets exactly one entry through.
    resume = false;
  });
  for (int i = 1; i <= 10; ++i) {
    std::unique_lock lock(m);
    // The margin absorbs float rounding and is far smaller than a step: for i = 3 it waits for
    // 0.2999, which the earlier 0.2 cannot satisfy.
    cv.wait(lock, [&] { return reported >= i / 10.0f - 1e-4f; });
    // The worker is held inside its callback here, so progress() must already show the new value
    // by the time the callback runs.
    observed.push_back(request->progress());
    // Holds even for i = 10, where progress is already 1.0: the worker has not returned from its
    // last callback.
    EXPECT_FALSE(request->finished());
    resume = true;
    cv.notify_all();
  }
  // Safe to block here, because the loop has released the worker once for each of its ten stops.
  ASSERT_TRUE(request->wait());
  ASSERT_EQ(observed.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(observed[i], (i + 1) / 10.0f, 1e-5f);
}

TEST_F(LoadFixture, FailedRequestKeepsTheErrorAndStopsShortOfOne) {
  Archive a = Archive::standard();
  // The manifest still lists the sound, so the load fails on a listed file that is absent.
  a.entries.erase("audio/beep.wav");
  a.write(file);
  auto request = AssetLoadRequest::start(file);
  EXPECT_EQ(request->wait(), nullptr);
  ASSERT_TRUE(request->error());
  EXPECT_EQ(request->error()->entry(), "audio/beep.wav");
  EXPECT_LT(request->progress(), 1.0f);
}

TEST_F(LoadFixture, StorePostsTheLoadedArchiveToTheMainThread) {
  Archive::standard().write(file);
  EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  auto& store = eng.service<AssetStore>();
  int calls = 0;
  auto request = store.loadAsync(file, [&](const std::shared_ptr<AssetArchive>& a) {
    ++calls;
    EXPECT_TRUE(a->hasSprite("hero"));
  });
  // After this the worker is done, so a null archive on the next line shows that the result is
  // held for the main thread and not merely late.
  request->wait();
  EXPECT_EQ(store.archive(), nullptr) << "nothing changes off the main thread";
  eng.step(1.0 / 60);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(store.archive());
  EXPECT_TRUE(store.sprite("hero"));
  EXPECT_TRUE(store.clip("beep"));
  EXPECT_TRUE(store.font());
  EXPECT_EQ(store.sprite("nobody"), nullptr);
  // A second step proves that the result is delivered once and not on every frame.
  eng.step(1.0 / 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadFixture, StoreStopsTheFrameWhenTheArchiveIsBad) {
  Archive a = Archive::standard();
  a.entries.erase("manifest.json");
  a.write(file);
  EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  auto request = eng.service<AssetStore>().loadAsync(file);
  request->wait();
  try {
    // The worker's error is kept until this step and thrown here, on the main thread, where the
    // caller can catch it.
    eng.step(1.0 / 60);
    FAIL() << "the frame went on with a bad archive";
  } catch (const AssetArchiveError& e) {
    EXPECT_EQ(e.entry(), "manifest.json");
  }
  EXPECT_EQ(eng.service<AssetStore>().archive(), nullptr);
}

TEST_F(LoadFixture, EngineTornDownWhileLoadingWaitsForTheWorker) {
  // Makes 401 entries with the manifest, so that the worker is likely to be still reading when the
  // engine is destroyed.
  Archive::withSprites(400).write(file);
  // Declared outside the block so that it outlives the engine. Its state can then be checked
  // without calling wait(), which would hide a worker left running.
  std::shared_ptr<AssetLoadRequest> request;
  {
    EngineWithModules eng;
    request = eng.service<AssetStore>().loadAsync(file);
  }
  // The store cancelled and joined the worker before the engine went away.
  EXPECT_TRUE(request->finished());
}

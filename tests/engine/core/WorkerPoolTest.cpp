/*
 * Checks the order and the thread in which WorkerPool runs its jobs, with one worker thread and
 * with none. In the first case posted jobs run by themselves; in the second they wait until
 * runBetweenFrames or drain is called.
 */
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

using engine::WorkerPool;

TEST(WorkerPool, JobsPostedFirstRunAheadOfThoseWaiting) {
  WorkerPool pool(1);
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::mutex m;
  std::vector<int> order;
  auto note = [&](int i) {
    // i is copied because the job runs after note has returned; m and order outlive the drain.
    return [&, i] {
      std::lock_guard lock(m);
      order.push_back(i);
    };
  };
  pool.post([open] { open.wait(); });  // holds the only thread while the others queue
  pool.post(note(1));
  pool.post(note(2));
  pool.postFirst(note(3));
  pool.postFirst(note(4));
  // Opened only once all four are queued, or job 1 could run before 3 and 4 are posted.
  gate.set_value();
  pool.drain();
  // Each postFirst goes to the very front: 1 2, then 3 1 2, then 4 3 1 2.
  EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 2}));
}

TEST(WorkerPool, WithoutThreadsJobsRunOnlyBetweenFramesOnTheCallingThread) {
  WorkerPool pool(WorkerPool::BetweenFrames{});
  EXPECT_EQ(pool.threadCount(), 0u);
  std::atomic<int> ran{0};
  const auto caller = std::this_thread::get_id();
  std::atomic<bool> sameThread{true};
  for (int i = 0; i < 3; ++i)
    pool.post([&] {
      ++ran;
      if (std::this_thread::get_id() != caller) sameThread = false;
    });
  EXPECT_TRUE(pool.busy());
  EXPECT_EQ(ran.load(), 0);
  // A budget already spent still lets one job through, so that the work moves on.
  EXPECT_EQ(pool.runBetweenFrames(0.0), 1);
  EXPECT_EQ(ran.load(), 1);
  pool.drain();
  EXPECT_EQ(ran.load(), 3);
  EXPECT_TRUE(sameThread);
  EXPECT_FALSE(pool.busy());
  EXPECT_EQ(pool.runBetweenFrames(10.0), 0);
}

TEST(WorkerPool, WithThreadsBetweenFramesDoesNothing) {
  WorkerPool pool(1);
  EXPECT_EQ(pool.runBetweenFrames(10.0), 0);
}

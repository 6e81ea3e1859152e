#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Jobs run away from the frame (decoding pictures ahead of their first draw), in the order posted,
// those posted first() ahead of the rest. Jobs must not throw.
//
// Either a few threads run them, or, where there are no threads (a browser build without them),
// nobody does until runBetweenFrames() is called on the main thread after a present: that is the
// one seam the background work goes through, whichever way it runs.
//
// Destroying the pool drops the jobs not yet started and waits for the running ones; it must not
// be destroyed from one of its own jobs.
class WorkerPool {
 public:
  // threads 0: one fewer than the processors, at least one and at most four.
  explicit WorkerPool(unsigned threads = 0);
  // A pool without threads: its jobs run only in runBetweenFrames() (and drain()).
  struct BetweenFrames {};
  explicit WorkerPool(BetweenFrames);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> job);
  // Ahead of every job still waiting (what the next frame draws).
  void postFirst(std::function<void()> job);
  // Blocks until every job posted so far has run (tests, benchmarks); a pool without threads runs
  // them here.
  void drain();
  // A job is waiting or running.
  bool busy() const;
  std::size_t threadCount() const { return threads_.size(); }
  // Runs waiting jobs on this thread until none is left or budgetMs has passed (at least one runs
  // when any waits); how many ran. The frame loop calls it after each present; with threads it
  // does nothing.
  int runBetweenFrames(double budgetMs);

 private:
  void work();
  void push(std::function<void()> job, bool first);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  bool betweenFrames_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine

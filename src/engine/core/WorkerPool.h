#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that run posted jobs in the order posted (decoding pictures ahead of their first
// draw). Jobs must not throw. Destroying the pool drops the jobs not yet started and waits for the
// running ones; it must not be destroyed from one of its own jobs.
class WorkerPool {
 public:
  // threads 0: one fewer than the processors, at least one and at most four.
  explicit WorkerPool(unsigned threads = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> job);
  // Blocks until every job posted so far has run (tests, benchmarks).
  void drain();
  // A job is waiting or running.
  bool busy() const;
  std::size_t threadCount() const { return threads_.size(); }

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine

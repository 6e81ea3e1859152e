/*
 * Passes jobs from the posting threads to whoever runs them through one deque guarded by mutex_.
 * Taking a job off the deque and counting it in running_ happen under one lock, so drain() and
 * busy() cannot miss a job between the two. Jobs run with the lock released, so they may post
 * more.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
  if (threads == 0) {
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the count is unknown, which gives one thread; 3
    // cores give 2, 8 give 4.
    threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
  }
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::WorkerPool(BetweenFrames) : betweenFrames_(true) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::push(std::function<void()> job, bool first) {
  {
    std::lock_guard lock(mutex_);
    if (first) jobs_.push_front(std::move(job));
    else jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::post(std::function<void()> job) { push(std::move(job), false); }
void WorkerPool::postFirst(std::function<void()> job) { push(std::move(job), true); }

void WorkerPool::drain() {
  if (betweenFrames_) {
    // Jobs posted by the jobs themselves run here too; 0 means nothing was waiting.
    while (runBetweenFrames(1e9) > 0) {
    }
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

bool WorkerPool::busy() const {
  std::lock_guard lock(mutex_);
  return !jobs_.empty() || running_ != 0;
}

int WorkerPool::runBetweenFrames(double budgetMs) {
  if (!betweenFrames_) return 0;
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(budgetMs));
  int ran = 0;
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty() || stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    job();
    job = nullptr;
    ++ran;
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    // Checked after the job, so even a budget of 0 runs one.
    if (Clock::now() >= until) break;
  }
  return ran;
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    job();
    // Destroys what the job captured while it still counts as running and the lock is free, so
    // drain() waits for those destructors too.
    job = nullptr;
    lock.lock();
    --running_;
    if (jobs_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace engine

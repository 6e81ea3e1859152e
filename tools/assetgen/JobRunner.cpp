/*
 * Worker threads claim jobs from a shared counter until the list runs out or a job throws, and the
 * calling thread works alongside them.
 */
#include "JobRunner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

void JobRunner::add(std::string label, std::function<void()> job) {
  jobs_.push_back({std::move(label), std::move(job)});
}

void JobRunner::run(unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Cap the threads at the job count: with 3 jobs and 8 threads asked for, two are spawned and the
  // caller is the third.
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(1, jobs_.size())));
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::string errorLabel;
  std::mutex errorMutex;

  auto worker = [&] {
    while (!failed) {
      std::size_t i = next++;
      if (i >= jobs_.size()) return;
      try {
        jobs_[i].fn();
      } catch (...) {
        std::lock_guard lock(errorMutex);
        // Jobs already running on other threads may throw as well; the first error wins and keeps
        // its label.
        if (!error) {
          error = std::current_exception();
          errorLabel = jobs_[i].label;
        }
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (error) {
    // Exceptions not derived from std::exception pass through without the label.
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      throw std::runtime_error(errorLabel + ": " + e.what());
    }
  }
}

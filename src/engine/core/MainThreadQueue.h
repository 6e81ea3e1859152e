#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand to the main thread; drained at the start of every frame.
class MainThreadQueue {
 public:
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  // Runs everything posted so far; work posted while draining runs next frame.
  void drain() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(pending_);
    }
    for (auto& work : running_) work();
    running_.clear();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine

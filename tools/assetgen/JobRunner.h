#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs independent drawing jobs on a few threads. Each job draws and encodes its own assets;
// the first exception is rethrown after all threads have stopped.
class JobRunner {
 public:
  void add(std::string label, std::function<void()> job);
  // threads 0 means one per hardware thread.
  void run(unsigned threads = 0);
  std::size_t size() const { return jobs_.size(); }

 private:
  struct Job {
    std::string label;
    std::function<void()> fn;
  };
  std::vector<Job> jobs_;
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the routines and the delayed calls of every component. Each entry remembers its owner, so
// disabling or destroying a component ends all of its routines in one sweep. Entries added while
// the scheduler is resuming are first considered in the next frame; stopped entries are marked
// and swept after the loop.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Component* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component* owner);
  bool running(RoutineHandle handle) const;
  // Ends every routine and drops every delayed call (engine shutdown).
  void clear();
  std::size_t count() const;

  void invoke(Component* owner, const std::string& name, float delay, float interval,
              std::function<void()> fn);
  void cancelInvoke(const Component* owner, const std::string* name);
  bool isInvoking(const Component* owner, const std::string& name) const;
  void dropInvokes(const Component* owner) { cancelInvoke(owner, nullptr); }

  // Frame steps: routines and delayed calls whose wait is over; routines waiting for the end of
  // the frame (after drawing).
  void resumeDue();
  void resumeEndOfFrame();

  const Time& time() const { return time_; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Routine::Handle root;
    std::unique_ptr<detail::RoutineState> state;
    const Component* owner = nullptr;
    bool stopped = false;
  };
  struct Delayed {
    const Component* owner = nullptr;
    std::weak_ptr<detail::Lifetime> life;
    std::string name;
    double due = 0.0;
    float interval = -1.0f;
    std::int64_t sinceFrame = 0;
    std::function<void()> fn;
    bool cancelled = false;
  };

  bool due(const detail::RoutineState& s, bool endOfFrame) const;
  void resume(std::size_t index);
  void sweep();
  void destroyEntry(Entry& e);
  bool isRunning(std::uint64_t id) const;

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Delayed> delayed_;
  std::vector<Delayed> delayedAdded_;
  std::uint64_t nextId_ = 1;
  std::vector<std::uint64_t> runningIds_;  // routines being resumed, innermost last
  bool needsSweep_ = false;
  bool inDelayed_ = false;
};

}  // namespace engine

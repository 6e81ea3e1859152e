#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the routines and the delayed calls of every component. Both are indexed by their owner
// (each component heads a list of its own), so that disabling, destroying or ending the life of a
// component stops its work in time proportional to that work alone, however much else runs.
// Entries added while the scheduler is resuming are first considered in the next frame; stopped
// entries are marked and their slots recycled after the loop, so a frame of steady work (an
// object pool handing out and taking back) allocates nothing once the slots have grown.
//
// A delayed call remembers the life of its owner's object (Object::lifeGeneration); when the
// life has moved on by the time the call comes due (the object went back to its pool and was
// handed out again), the call is dropped instead of acting on the new life.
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
  // Routines running (not counting delayed calls).
  std::size_t count() const { return liveRoutines_; }
  // Delayed calls pending.
  std::size_t invokeCount() const { return liveInvokes_; }

  void invoke(Component* owner, const std::string& name, float delay, float interval,
              std::function<void()> fn);
  void cancelInvoke(const Component* owner, const std::string* name);
  bool isInvoking(const Component* owner, const std::string& name) const;
  void dropInvokes(const Component* owner) { cancelInvoke(owner, nullptr); }
  // Stops and drops everything of an owner that is going away without the engine's teardown.
  void forgetOwner(Component* owner);

  // Frame steps: routines and delayed calls whose wait is over; routines waiting for the end of
  // the frame (after drawing).
  void resumeDue();
  void resumeEndOfFrame();

  const Time& time() const { return time_; }

  // Checks the owner lists against the slots (debug and sanitizer builds; a broken one stops the
  // program with its name).
  void checkInvariants() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    Routine::Handle root;
    std::unique_ptr<detail::RoutineState> state;  // kept with the slot and reused
    Component* owner = nullptr;
    bool inUse = false;
    bool stopped = false;
    std::int32_t prevOfOwner = -1;
    std::int32_t nextOfOwner = -1;
  };
  struct Delayed {
    Component* owner = nullptr;
    std::weak_ptr<detail::Lifetime> life;
    std::uint32_t lifeGeneration = 0;
    std::string name;
    double due = 0.0;
    float interval = -1.0f;
    std::int64_t sinceFrame = 0;
    std::function<void()> fn;
    bool inUse = false;
    bool cancelled = false;
    std::int32_t prevOfOwner = -1;
    std::int32_t nextOfOwner = -1;
  };

  bool due(const detail::RoutineState& s, bool endOfFrame) const;
  void resume(std::int32_t slot);
  void sweep();
  void destroyEntry(Entry& e);
  bool isRunning(std::uint64_t id) const;
  void markStopped(std::int32_t slot);
  void markCancelled(std::int32_t slot);
  void linkRoutine(std::int32_t slot);
  void unlinkRoutine(std::int32_t slot);
  void linkInvoke(std::int32_t slot);
  void unlinkInvoke(std::int32_t slot);
  void sweepDelayed();

  const Time& time_;
  // Slots stay in place (deques) while the work they run starts more.
  std::deque<Entry> entries_;
  std::vector<std::int32_t> order_;  // routine slots in the order they started
  std::vector<std::int32_t> freeEntries_;
  std::deque<Delayed> delayed_;
  std::vector<std::int32_t> delayedOrder_;  // delayed-call slots in the order they were made
  std::vector<std::int32_t> delayedAdded_;  // made while the delayed calls run: join after
  std::vector<std::int32_t> freeDelayed_;
  std::uint64_t nextId_ = 1;
  std::vector<std::uint64_t> runningIds_;  // routines being resumed, innermost last
  std::size_t liveRoutines_ = 0;
  std::size_t liveInvokes_ = 0;
  bool needsSweep_ = false;
  bool delayedNeedsSweep_ = false;
  bool inDelayed_ = false;
};

}  // namespace engine

#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RunningWork.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    p.state->current = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

namespace detail {
namespace {
RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void beginWait(Routine::Handle h, WaitKind kind, double seconds) {
  RoutineState& s = stateOf(h);
  const Time& t = s.scheduler->time();
  s.kind = kind;
  s.sinceFrame = t.frameCount();
  if (kind == WaitKind::GameSeconds) s.until = t.time() + seconds;
  if (kind == WaitKind::RealSeconds) s.until = t.realTime() + seconds;
  s.current = h;
}

void beginWaitUntil(Routine::Handle h, std::function<bool()> predicate) {
  RoutineState& s = stateOf(h);
  s.kind = WaitKind::Until;
  s.sinceFrame = s.scheduler->time().frameCount();
  s.predicate = std::move(predicate);
  s.current = h;
}
}  // namespace detail

// A wait of n seconds ends on the first frame whose clock has reached the target; the small slack
// keeps 60 frames of 1/60 s from missing one second by a rounding error.
static constexpr double kSlack = 1e-6;

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  for (auto& e : entries_) destroyEntry(e);
  entries_.clear();
  delayed_.clear();
  delayedAdded_.clear();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  Entry e;
  e.id = nextId_++;
  e.root = routine.release();
  e.state = std::make_unique<detail::RoutineState>();
  e.state->scheduler = this;
  e.state->current = e.root;
  e.root.promise().state = e.state.get();
  e.owner = owner;
  entries_.push_back(std::move(e));
  RoutineHandle handle{entries_.back().id};
  resume(entries_.size() - 1);  // runs up to its first wait, like any start
  return handle;
}

void RoutineScheduler::destroyEntry(Entry& e) {
  if (e.root) {
    auto root = std::exchange(e.root, {});
    root.destroy();
  }
}

void RoutineScheduler::resume(std::size_t index) {
  Entry* e = &entries_[index];
  if (e->stopped || !e->root || e->root.done()) return;
  const std::uint64_t id = e->id;
  runningIds_.push_back(id);
  e->state->kind = detail::WaitKind::None;
  auto target = e->state->current;
  RunningWork work("routine", e->owner);
  target.resume();
  runningIds_.pop_back();
  // The vector may have grown while the routine ran.
  e = &entries_[index];
  std::exception_ptr error;
  if (e->root.done()) {
    error = e->root.promise().error;
    e->stopped = true;
  }
  if (e->stopped) {
    destroyEntry(*e);
    needsSweep_ = true;
  }
  if (error) std::rethrow_exception(error);
}

bool RoutineScheduler::isRunning(std::uint64_t id) const {
  return std::find(runningIds_.begin(), runningIds_.end(), id) != runningIds_.end();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e.id != handle.id || e.stopped) continue;
    e.stopped = true;
    needsSweep_ = true;
    if (!isRunning(e.id)) destroyEntry(e);
    return;
  }
}

void RoutineScheduler::stopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner != owner || e.stopped) continue;
    e.stopped = true;
    needsSweep_ = true;
    if (!isRunning(e.id)) destroyEntry(e);
  }
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  for (const auto& e : entries_)
    if (e.id == handle.id) return !e.stopped && e.root && !e.root.done();
  return false;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::due(const detail::RoutineState& s, bool endOfFrame) const {
  using detail::WaitKind;
  if (endOfFrame) return s.kind == WaitKind::EndOfFrame;
  if (s.sinceFrame >= time_.frameCount()) return false;
  switch (s.kind) {
    case WaitKind::GameSeconds: return time_.time() + kSlack >= s.until;
    case WaitKind::RealSeconds: return time_.realTime() + kSlack >= s.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return s.predicate && s.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::sweep() {
  if (!needsSweep_ || !runningIds_.empty()) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.stopped; }),
                 entries_.end());
  needsSweep_ = false;
}

void RoutineScheduler::resumeDue() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.stopped && e.root && due(*e.state, false)) resume(i);
  }
  sweep();

  // Delayed calls: those added while running wait for the next frame.
  inDelayed_ = true;
  for (auto& d : delayed_) {
    if (d.cancelled) continue;
    if (d.life.expired() || d.life.lock()->alive == false) {
      d.cancelled = true;
      continue;
    }
    if (d.sinceFrame >= time_.frameCount() || time_.time() + kSlack < d.due) continue;
    if (d.interval >= 0.0f) {
      d.due += std::max(d.interval, 1e-4f);
      auto fn = d.fn;  // the call may cancel itself
      RunningWork work("delayed call", d.owner);
      fn();
    } else {
      d.cancelled = true;
      auto fn = std::move(d.fn);
      RunningWork work("delayed call", d.owner);
      fn();
    }
  }
  inDelayed_ = false;
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const Delayed& d) { return d.cancelled; }),
                 delayed_.end());
  for (auto& d : delayedAdded_) delayed_.push_back(std::move(d));
  delayedAdded_.clear();
}

void RoutineScheduler::resumeEndOfFrame() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.stopped && e.root && due(*e.state, true)) resume(i);
  }
  sweep();
}

void RoutineScheduler::invoke(Component* owner, const std::string& name, float delay, float interval,
                              std::function<void()> fn) {
  Delayed d;
  d.owner = owner;
  if (owner) d.life = owner->lifetime();
  d.name = name;
  d.due = time_.time() + std::max(0.0f, delay);
  d.interval = interval;
  d.sinceFrame = time_.frameCount();
  d.fn = std::move(fn);
  (inDelayed_ ? delayedAdded_ : delayed_).push_back(std::move(d));
}

void RoutineScheduler::cancelInvoke(const Component* owner, const std::string* name) {
  for (auto* list : {&delayed_, &delayedAdded_})
    for (auto& d : *list)
      if (d.owner == owner && (!name || d.name == *name)) d.cancelled = true;
  if (!inDelayed_) {
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return d.cancelled; }),
                   delayed_.end());
  }
}

bool RoutineScheduler::isInvoking(const Component* owner, const std::string& name) const {
  for (const auto* list : {&delayed_, &delayedAdded_})
    for (const auto& d : *list)
      if (!d.cancelled && d.owner == owner && d.name == name) return true;
  return false;
}

}  // namespace engine

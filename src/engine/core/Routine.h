#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's C++ library (emscripten's libc++) has the coroutine types only under
// std::experimental, where its compiler looks for them too.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

namespace detail {
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// What a running routine (with the routines it awaits) is waiting for.
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  WaitKind kind = WaitKind::None;
  double until = 0.0;              // clock value to reach, for the timed waits
  std::int64_t sinceFrame = 0;     // frame in which the wait began; it never ends in the same frame
  std::function<bool()> predicate; // for Until
  std::coroutine_handle<> current; // innermost routine of the chain, the one to resume
};
}  // namespace detail

// A resumable routine: a C++20 coroutine returning Routine. It starts suspended; the scheduler
// runs it up to its first wait when a component starts it. A routine may co_await another Routine,
// which then runs to its end before the caller goes on. Exceptions are never swallowed: they
// travel out of the scheduler's resume.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another runs it as part of the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept {
    auto& p = handle_.promise();
    p.state = caller.promise().state;
    p.parent = caller;
    p.state->current = handle_;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  Handle handle_;
};

// Identifies a started routine; stopping a handle whose routine has ended does nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  std::int32_t slot = -1;  // where the scheduler keeps it; the id tells whether it still does
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

namespace detail {
void beginWait(Routine::Handle h, WaitKind kind, double seconds);
// A WaitUntil's predicate is held here from the moment the awaiter is made until its wait takes
// it (by the number holdPredicate gave), so that the awaiter itself owns nothing.
std::uint64_t holdPredicate(std::function<bool()> predicate);
void beginWaitUntil(Routine::Handle h, std::uint64_t held);
}  // namespace detail

// co_await WaitSeconds{1.5f}: seconds of game time (stands still at time scale 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h, detail::WaitKind::GameSeconds, seconds); }
  void await_resume() const noexcept {}
};

// co_await WaitRealSeconds{0.75f}: seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h, detail::WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h, detail::WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// co_await EndOfFrame{}: resume after this frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h, detail::WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

// co_await WaitUntil{[&]{ return done; }}: resume in the first frame (after this one) where it holds.
//
// GCC 12 destroys the temporaries of a co_await expression twice (it copies them into the routine's
// frame bitwise and destroys the copy as well), so nothing made in the co_await may own anything:
// the predicate captures by reference, by pointer or plain values (a lambda holding a shared_ptr
// does not compile; keep the shared value in a named local of the routine and capture its get()),
// and the awaiter keeps only a number while the scheduler holds the predicate itself.
struct WaitUntil {
  template <class F>
    requires std::is_trivially_destructible_v<std::remove_cvref_t<F>>
  WaitUntil(F&& predicate)  // NOLINT: implicit, so that WaitUntil{lambda} reads as it always has
      : held(detail::holdPredicate(std::function<bool()>(std::forward<F>(predicate)))) {}
  std::uint64_t held;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWaitUntil(h, held); }
  void await_resume() const noexcept {}
};

}  // namespace engine

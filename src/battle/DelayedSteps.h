#pragma once
#include <array>
#include <cstddef>

namespace game {

// Calls of one step that were put off by the same delay, kept as their due times in game seconds.
// Because the delay is the same for all of them, they fall due in the order they were added, so a
// ring of due times is enough; nothing is allocated per call (the heroine puts off a step with
// every shot). Past its capacity the oldest waiting call is run early rather than lost.
class DelayedSteps {
 public:
  static constexpr std::size_t CAPACITY = 64;

  // Adds a call due at `due`; returns true when the ring was full and the oldest call must run now.
  bool Add(double due) {
    bool overflow = count_ == CAPACITY;
    if (overflow) Pop();
    due_[(head_ + count_) % CAPACITY] = due;
    ++count_;
    return overflow;
  }
  // Takes the oldest call if it is due at `now`.
  bool PopDue(double now) {
    if (count_ == 0 || due_[head_] > now) return false;
    Pop();
    return true;
  }
  std::size_t Count() const { return count_; }
  void Clear() { head_ = count_ = 0; }

 private:
  void Pop() {
    head_ = (head_ + 1) % CAPACITY;
    --count_;
  }
  std::array<double, CAPACITY> due_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace game

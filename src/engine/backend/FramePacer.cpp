#include "engine/backend/FramePacer.h"

namespace engine {

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now, int fps) {
  if (fps <= 0) return now;
  using std::chrono::duration_cast;
  using std::chrono::nanoseconds;
  auto at = [&](long long i) { return grid_ + nanoseconds(i * 1'000'000'000LL / fps_); };
  if (fps != fps_ || grid_ == Clock::time_point{}) {
    fps_ = fps;
    grid_ = now;
    index_ = 0;
  }
  ++index_;
  // Behind by more than a whole period: the missed frames are gone; start again from now.
  if (now > at(index_) + nanoseconds(1'000'000'000LL / fps_)) {
    grid_ = now;
    index_ = 1;
  }
  const Clock::time_point due = at(index_);
  // Each whole second the grid moves up, so the frame count never grows large.
  if (index_ >= fps_) {
    grid_ = due;
    index_ = 0;
  }
  return due;
}

}  // namespace engine

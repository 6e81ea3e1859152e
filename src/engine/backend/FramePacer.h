#pragma once
#include <chrono>

namespace engine {

// When the next frame is due at a frame rate. Frames are due on a fixed grid (start + n / fps),
// not one period after the previous frame ended, so the rate holds exactly on average however
// long each sleep overshoots. A frame that is more than one period late starts a new grid rather
// than rushing the missed frames out back to back.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The moment the frame after the one ending at now is due. A change of fps starts a new grid.
  Clock::time_point next(Clock::time_point now, int fps);

 private:
  Clock::time_point grid_{};
  long long index_ = 0;
  int fps_ = 0;
};

}  // namespace engine

#pragma once
#include <cstdint>

namespace engine {

// The two clocks of a frame. The game clock runs at real time times the time scale; the real clock
// ignores the scale, so dialogs and notices keep moving while the battle stands still.
class Time {
 public:
  // Seconds of game time since start (stands still at time scale 0).
  double time() const { return time_; }
  // Seconds of real time since start.
  double realTime() const { return realTime_; }
  float deltaTime() const { return deltaTime_; }
  float realDeltaTime() const { return realDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  std::int64_t frameCount() const { return frameCount_; }
  // The physics step, in seconds of game time.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
  // The longest game delta of one frame; a long stall does not teleport the battle.
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  // Called once per frame by the engine, before anything else reads the clocks.
  void advance(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    realDeltaTime_ = static_cast<float>(realDelta);
    realTime_ += realDelta;
    double game = realDelta * timeScale_;
    if (game > maximumDeltaTime_) game = maximumDeltaTime_;
    deltaTime_ = static_cast<float>(game);
    time_ += game;
    ++frameCount_;
  }

 private:
  double time_ = 0.0;
  double realTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float realDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine

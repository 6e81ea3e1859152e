/*
 * Checks when the pacer says the next frame is due, using made-up clock values so that no test
 * sleeps. Each call passes the current time and the rate, and the pacer keeps a grid of due times
 * between calls.
 */
#include "engine/backend/FramePacer.h"

#include <gtest/gtest.h>

using engine::FramePacer;
using namespace std::chrono;
using Clock = FramePacer::Clock;

namespace {
const Clock::time_point kStart = Clock::time_point{} + hours(1);
}

TEST(FramePacer, FramesFallOnAGridOfExactPeriods) {
  FramePacer pacer;
  Clock::time_point now = kStart;
  std::vector<Clock::time_point> due;
  for (int i = 0; i < 120; ++i) {
    due.push_back(pacer.next(now, 60));
    now = due.back();
  }
  EXPECT_EQ(due[0], kStart + nanoseconds(16'666'666));
  // Adding a truncated period of 16'666'666 ns sixty times would fall 40 ns short, so due times
  // must be worked out from the start of the grid.
  EXPECT_EQ(due[59], kStart + seconds(1));
  EXPECT_EQ(due[119], kStart + seconds(2));
}

TEST(FramePacer, LateWakeUpsDoNotSlowTheAverageRate) {
  // Each sleep overshoots by 3 ms and each frame takes 5 ms of work, yet 600 frames end at 10 s.
  FramePacer pacer;
  Clock::time_point now = kStart, due{};
  for (int i = 0; i < 600; ++i) {
    due = pacer.next(now, 60);
    // 8 ms is less than a period, so the next grid point still lies ahead. Counting each period
    // from now would end the run near 14.8 s.
    now = due + milliseconds(8);
  }
  EXPECT_EQ(due, kStart + seconds(10));
}

TEST(FramePacer, AStallStartsANewGridInsteadOfRushingMissedFrames) {
  FramePacer pacer;
  Clock::time_point due = pacer.next(kStart, 60);
  const Clock::time_point stalled = due + milliseconds(250);
  const Clock::time_point after = pacer.next(stalled, 60);
  EXPECT_EQ(after, stalled + nanoseconds(16'666'666));
  // Two periods from the new start, again without the rounding loss of 2 * 16'666'666.
  EXPECT_EQ(pacer.next(after, 60), stalled + nanoseconds(33'333'333));
}

TEST(FramePacer, ANewRateStartsFromNow) {
  FramePacer pacer;
  Clock::time_point due = pacer.next(kStart, 60);
  EXPECT_EQ(pacer.next(due, 30), due + nanoseconds(33'333'333));
}

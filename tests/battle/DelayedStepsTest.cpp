/*
 * Drives DelayedSteps with hand-picked times: Add queues a due time, and PopDue takes at most one
 * due entry per call.
 */
#include "battle/DelayedSteps.h"

#include <gtest/gtest.h>

using game::DelayedSteps;

TEST(DelayedSteps, CallsFallDueInTheOrderTheyWereAdded) {
  DelayedSteps steps;
  EXPECT_FALSE(steps.Add(1.0));
  EXPECT_FALSE(steps.Add(1.5));
  EXPECT_FALSE(steps.PopDue(0.99));
  // A call is due at exactly its own time, not just after it.
  EXPECT_TRUE(steps.PopDue(1.0));
  EXPECT_FALSE(steps.PopDue(1.2));
  EXPECT_TRUE(steps.PopDue(2.0));
  EXPECT_FALSE(steps.PopDue(9.0));
  EXPECT_EQ(steps.Count(), 0u);
}

TEST(DelayedSteps, AFullRingRunsItsOldestCallEarlyInsteadOfLosingIt) {
  DelayedSteps steps;
  for (std::size_t i = 0; i < DelayedSteps::CAPACITY; ++i) EXPECT_FALSE(steps.Add(10.0 + static_cast<double>(i)));
  EXPECT_TRUE(steps.Add(100.0));  // the caller runs the oldest now
  EXPECT_EQ(steps.Count(), DelayedSteps::CAPACITY);
  // CAPACITY entries remain, as the early one made room for the new one.
  int due = 0;
  while (steps.PopDue(1000.0)) ++due;
  EXPECT_EQ(due, static_cast<int>(DelayedSteps::CAPACITY));
}

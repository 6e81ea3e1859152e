/*
 * Checks the start-up milestones and the summary given at quit. Milestones are marked with a given
 * time or with the timeline's own clock, and go to a sink once one is set; presented frames are
 * counted separately, with a CPU figure only for the steady part.
 */
#include "engine/core/StartupTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::StartupTimeline;

TEST(StartupTimeline, EachMilestoneIsRecordedAndPrintedOnceWhenFirstReached) {
  StartupTimeline timeline;
  std::vector<std::string> lines;
  timeline.mark("libraries", 12.25);  // before printing was on: kept, not printed
  timeline.setSink([&](const std::string& line) { lines.push_back(line); });
  timeline.mark("window", 80.0);
  timeline.mark("window", 95.0);
  timeline.mark("archive open");
  // Two lines from four marks: the first came before the sink and the repeated "window" is
  // ignored.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "window 80.0 ms");
  EXPECT_EQ(lines[1].rfind("archive open ", 0), 0u) << lines[1];
  EXPECT_EQ(timeline.at("libraries"), 12.25);
  EXPECT_EQ(timeline.at("window"), 80.0) << "the first time counts";
  EXPECT_FALSE(timeline.at("first frame"));
  EXPECT_GE(*timeline.at("archive open"), 0.0);
}

TEST(StartupTimeline, TheSummaryCountsFramesAndGivesTheCpuOnlyAfterTheStartUp) {
  StartupTimeline timeline;
  timeline.framePresented(1e12);  // the start-up never ends: no steady part
  EXPECT_EQ(timeline.summary(), "quit after 1 frames");
  EXPECT_FALSE(timeline.steadyCpuPerFrame());
  // The first of these three calls begins the steady part and the other two are measured against
  // it; with the earlier frame that makes four.
  for (int i = 0; i < 3; ++i) timeline.framePresented(0.0);
  EXPECT_EQ(timeline.frames(), 4);
  ASSERT_TRUE(timeline.steadyCpuPerFrame()) << "two frames after the steady part began";
  EXPECT_NE(timeline.summary().find("quit after 4 frames, cpu "), std::string::npos) << timeline.summary();
}

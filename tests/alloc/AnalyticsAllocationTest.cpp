#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "sdk/LocalAnalytics.h"

namespace fs = std::filesystem;

// A kill's event, logged and written to the file in batches, allocates nothing once the first
// batch has gone out: the line is written by hand into room kept, and memory keeps it in room made
// at the start.
TEST(AnalyticsAllocations, AKillsEventAllocatesNothing) {
  if (!alloccount::available()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  const fs::path dir = fs::temp_directory_path() / ("velorine-alloc-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    double clock = 1.0;
    sdk::LocalAnalytics::Config config;
    config.file = dir / "data" / sdk::LocalAnalytics::kFileName;
    config.clock = [&clock] { return clock; };
    sdk::LocalAnalytics analytics(std::move(config));
    const std::string name = "GAME_kill_mob", parameter = "code_s";
    std::string level = "12";
    for (int i = 0; i < 64; ++i) analytics.logEvent(name, parameter, level);
    alloccount::start();
    for (int i = 0; i < 500; ++i) {
      clock += 0.75;
      level[0] = static_cast<char>('1' + i % 9);
      analytics.logEvent(name, parameter, level);
      analytics.logEvent("GAME_fever", "n", static_cast<std::int32_t>(i));
    }
    const long allocations = alloccount::stop();
    EXPECT_EQ(allocations, 0) << "in 1,000 events, " << 1000 / 32 << " batches written";
    analytics.flush();
    EXPECT_EQ(analytics.pendingLines(), 0u);
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 1064u);
    EXPECT_EQ(events.back().name, "GAME_fever");
    EXPECT_EQ(events.back().parameters, (std::vector<sdk::AnalyticsParameter>{{"n", 499}}));
  }
  EXPECT_GT(fs::file_size(dir / "data" / sdk::LocalAnalytics::kFileName), 1000u * 60);
  fs::remove_all(dir);
}

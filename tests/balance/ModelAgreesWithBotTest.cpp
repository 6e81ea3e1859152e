// The progression model and the bot on the shipped tables: eight seeds each to stage 10, and the
// medians of their times agree within 5 % (single seeds need not: their random draws differ).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSeeds = 8;
constexpr int kStage = 10;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The seconds at which the table reached the stage, or -1.
double reachedAt(const nlohmann::json& table, int stage) {
  for (const auto& r : table["stages"])
    if (r["stage"] == stage) return r["seconds"].get<double>();
  return -1;
}

}  // namespace

TEST(ModelAndBot, AgreeOnTheMedianTimeToStageTen) {
  const fs::path work = fs::temp_directory_path() / ("velorine-agreement-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path bin = VELORINE_TEST_BINARY_DIR;
  // All sixteen runs at once, each writing its table.
  std::string cmd = "cd '" + work.string() + "' && pids= && for s in $(seq 1 " + std::to_string(kSeeds) + "); do " +
                    "( timeout 200 '" + (bin / "velorine").string() + "' bot --seed $s --until-stage " +
                    std::to_string(kStage) + " --out bot --assets '" + (bin / "streaming-assets").string() +
                    "' >bot$s.txt 2>&1 ) & pids=\"$pids $!\"; " + "( timeout 200 '" + (bin / "progression").string() +
                    "' --seed $s --until-stage " + std::to_string(kStage) + " --json model/seed$s.json >model$s.txt 2>&1 ) & " +
                    "pids=\"$pids $!\"; done; fail=0; for p in $pids; do wait $p || fail=1; done; exit $fail";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << testsupport::readAll(work / "bot1.txt") << testsupport::readAll(work / "model1.txt");
  std::vector<double> bot, model;
  for (int s = 1; s <= kSeeds; ++s) {
    const auto b = nlohmann::json::parse(testsupport::readAll(work / "bot" / ("time_to_stage_seed" + std::to_string(s) + ".json")));
    const auto m = nlohmann::json::parse(testsupport::readAll(work / "model" / ("seed" + std::to_string(s) + ".json")));
    bot.push_back(reachedAt(b, kStage));
    model.push_back(reachedAt(m, kStage));
    ASSERT_GT(bot.back(), 0) << "seed " << s;
    ASSERT_GT(model.back(), 0) << "seed " << s;
  }
  const double b = median(bot), m = median(model);
  std::printf("stage %d: median bot %.0f s, model %.0f s (%+.1f %%)\n", kStage, b, m, 100 * (m / b - 1));
  EXPECT_NEAR(m / b, 1.0, 0.05);
  fs::remove_all(work);
}

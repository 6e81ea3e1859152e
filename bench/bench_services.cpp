// How much a kill's analytics event and a refresh of the tunable values cost on the main thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalRemoteConfig.h"
#include "services/BrisvaleRemoteConfig.h"

using namespace game;

namespace {
namespace fs = std::filesystem;

fs::path freshDir() {
  std::random_device rd;
  auto p = fs::temp_directory_path() / ("velorine-bench-services-" + std::to_string(rd()));
  fs::create_directories(p);
  return p;
}

// One event per kill, with its string parameter; every 32nd call also appends the batch to disk.
void BM_LogKillEvent(benchmark::State& state) {
  auto dir = freshDir();
  {
    sdk::LocalAnalytics analytics(sdk::LocalAnalytics::Config{
        .file = dir / "analytics.jsonl", .post = {}, .clock = [] { return 1.0; }, .batchSize = 32});
    for (auto _ : state) analytics.logEvent("GAME_kill_mob", "code_s", "37");
    state.SetItemsProcessed(state.iterations());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_LogKillEvent);

// Copying all seven remote values into the fields, as after each activation.
void BM_CacheAllValues(benchmark::State& state) {
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  sdk::LocalRemoteConfig::Config config;
  BrisvaleRemoteConfig::UseServiceOnCreation(std::make_unique<sdk::LocalRemoteConfig>(config));
  BrisvaleRemoteConfig remote;
  remote.Initialize();
  for (auto _ : state) {
    remote.CacheAllValues();
    benchmark::DoNotOptimize(remote.teamUpgradeMaxLevel);
  }
  engine::log::setSink({});
}
BENCHMARK(BM_CacheAllValues);

}  // namespace

BENCHMARK_MAIN();

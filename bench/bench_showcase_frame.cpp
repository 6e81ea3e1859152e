// The showcase scene with the game's own archive, drawn every frame headless on the software
// renderer at 540 x 960 (the window's software path without the window).
//   BM_ShowcaseFrame: main-thread work of a steady frame (step and draw), its p50 and p99, and the
//                     heap allocations per frame.
//   BM_NewMobFrame:   the frame in which "NEXT MOB" shows a mob not shown before, the next one
//                     decoded ahead on a worker while the current one is shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/backend/Backend.h"
#include "engine/modules/EngineModules.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiClick.h"
#include "foundation/AssetBundleCenter.h"
#include "scenes/SceneList.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Showcase {
  engine::EngineWithModules eng;
  std::unique_ptr<engine::Backend> backend;

  Showcase() {
    backend = engine::createHeadlessBackend(eng, {.width = 540, .height = 960, .drawEveryFrame = true});
    scenes::RegisterScenes(eng);
    eng.scenes().loadScene(0);
    eng.scenes().process();
    // Past the start-up: decodes done, copies baked, text drawn.
    for (int i = 0; i < 120; ++i) backend->runFrame();
  }
  // Milliseconds of one whole frame on this thread.
  double frame() {
    const auto t0 = Clock::now();
    backend->runFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  void click(const char* path) {
    engine::Object* o = eng.scenes().activeScene()->find(path);
    if (auto* b = o ? o->getComponent<engine::Button>() : nullptr) engine::ui::click(*b);
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * double(v.size() - 1))];
}

void BM_ShowcaseFrame(benchmark::State& state) {
  Showcase s;
  std::vector<double> ms;
  const long long allocs0 = bench::allocations();
  for (auto _ : state) ms.push_back(s.frame());
  state.counters["allocations_per_frame"] = double(bench::allocations() - allocs0) / double(ms.size());
  state.counters["p50_ms"] = percentile(ms, 0.5);
  state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_NewMobFrame(benchmark::State& state) {
  Showcase s;
  std::vector<double> newMob, others;
  for (auto _ : state) {
    s.click("Canvas/Panel/nextMobButton");
    newMob.push_back(s.frame());
    // Half a second of play before the next one; the worker decodes the one after meanwhile.
    for (int i = 0; i < 30; ++i) others.push_back(s.frame());
  }
  state.counters["new_mob_frame_max_ms"] = percentile(newMob, 1.0);
  state.counters["new_mob_frame_p50_ms"] = percentile(newMob, 0.5);
  state.counters["other_frames_p99_ms"] = percentile(others, 0.99);
}
BENCHMARK(BM_NewMobFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

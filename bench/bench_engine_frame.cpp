// bench-libs: engine_core engine_tween engine_modules
// One frame of the engine with 1,000 active objects carrying a component, 200 running tweens and
// 100 routines. Reports ns per frame and heap allocations per frame (steady state: none).
#include <benchmark/benchmark.h>

#include "engine/modules/EngineModules.h"
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0.0f;
  void update() override {
    angle += 90.0f * engine().time().deltaTime();
    transform().localRotation = angle;
  }
};

engine::Routine pulse(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::WaitSeconds{0.25f};
    co_await engine::NextFrame{};
  }
}

struct World {
  engine::EngineWithModules eng;
  int ticks = 0;
  World() {
    auto& scene = eng.scenes().activateEmptyScene("bench");
    auto& tweens = eng.service<engine::TweenSystem>();
    for (int i = 0; i < 1000; ++i) {
      auto& o = scene.createObject(std::string("o").append(std::to_string(i)));
      auto& s = o.addComponent<Spinner>();
      if (i < 200) {
        tweens.scale(o, 0.8f, 0.3f + 0.001f * i).from(engine::Vec3{1, 1, 1}).setLoops(-1, engine::LoopType::Yoyo);
      }
      if (i < 100) s.startRoutine(pulse(ticks));
    }
    for (int i = 0; i < 120; ++i) eng.step(1.0 / 60.0);  // past start-up into steady state
  }
};

void BM_EngineFrame(benchmark::State& state) {
  World world;
  long long before = bench::allocations();
  long long frames = 0;
  for (auto _ : state) {
    world.eng.step(1.0 / 60.0);
    ++frames;
  }
  long long allocs = bench::allocations() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["tweens"] = world.eng.service<engine::TweenSystem>().count();
  state.counters["routines"] = static_cast<double>(world.eng.routines().count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

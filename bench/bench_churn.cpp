// bench-libs: engine_core engine_tween engine_modules
// Activation churn: 200 pooled objects handed out and given back per frame while 1,000 or 10,000
// other routines and delayed calls run. Reports the cost per toggle (one take plus one give-back)
// and heap allocations per toggle in steady state. Each pooled object does what a bullet does when
// fired: schedules its own return, starts a move tween, and updates every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kPooled = 200;

struct Bullet : engine::Cloneable<Bullet> {
  engine::ObjectPool* pool = nullptr;
  float travelled = 0.0f;
  void onEnable() override {
    invoke("ReturnToPool", 1.0f, [this] { pool->giveBack(object()); });
    engine().service<engine::TweenSystem>().moveY(object(), 5.0f, 1.0f);
  }
  void update() override { travelled += engine().time().deltaTime(); }
};

// Something else in the battle, busy with a long routine and a long delayed call.
struct Busy : engine::Component {
  static engine::Routine idle() {
    for (;;) co_await engine::WaitSeconds{1000.0f};
  }
  void start() override {
    startRoutine(idle());
    invoke("later", 1000.0f, [] {});
  }
};

struct World {
  engine::EngineWithModules eng;
  engine::Object* proto = nullptr;
  std::unique_ptr<engine::ObjectPool> pool;
  std::vector<engine::Object*> out;

  explicit World(int others) {
    auto& scene = eng.scenes().activateEmptyScene("bench");
    for (int i = 0; i < others; ++i) scene.createObject("busy" + std::to_string(i)).addComponent<Busy>();
    proto = &eng.templates().createObject("bullet");
    proto->addComponent<Bullet>();
    engine::Object& layer = scene.createObject("bullets");
    pool = std::make_unique<engine::ObjectPool>(eng, *proto, &layer, kPooled);
    proto->getComponent<Bullet>()->pool = pool.get();
    for (engine::Object* o : layerChildren(layer)) o->getComponent<Bullet>()->pool = pool.get();
    out.reserve(kPooled);
    for (int i = 0; i < 5; ++i) {
      churn();
      eng.step(1.0 / 60.0);
    }
  }
  static std::vector<engine::Object*> layerChildren(engine::Object& layer) {
    std::vector<engine::Object*> v;
    for (std::size_t i = 0; i < layer.childCount(); ++i) v.push_back(layer.child(i));
    return v;
  }
  // Every pooled object handed out, then every one given back.
  void churn() {
    for (int i = 0; i < kPooled; ++i) out.push_back(&pool->take());
    for (engine::Object* o : out) pool->giveBack(*o);
    out.clear();
  }
};

void BM_ActivationChurn(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  long long allocs = 0;
  long long toggles = 0;
  for (auto _ : state) {
    const long long before = bench::allocations();
    world.churn();
    allocs += bench::allocations() - before;
    toggles += kPooled;
    state.PauseTiming();
    world.eng.step(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.counters["toggle"] = benchmark::Counter(static_cast<double>(toggles),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_toggle"] = static_cast<double>(allocs) / static_cast<double>(toggles);
  state.counters["routines"] = static_cast<double>(world.eng.routines().count());
  state.counters["delayed_calls"] = static_cast<double>(world.eng.routines().invokeCount());
}
BENCHMARK(BM_ActivationChurn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// bench-libs: engine_core engine_tween engine_modules
// Cost of one frame of tweens with 200 running: time per frame and heap allocations per frame
// (AllocationCounter.h replaces the global operator new/delete in this binary).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/modules/EngineModules.h"
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace {
using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;

// A battle-like mix of 200 endless tweens: pulses, jumping marks, colour flashes, gauges on real
// time, and looping pop-and-fade sequences (each with three children and a callback).
struct Scene200 {
  EngineWithModules eng;
  TweenSystem& tweens = eng.service<TweenSystem>();
  std::vector<Color> colours = std::vector<Color>(40, Color::white());
  int callbacks = 0;

  Scene200() {
    Scene& scene = eng.scenes().activateEmptyScene();
    for (int i = 0; i < 200; ++i) {
      Object& o = scene.createObject("o");
      o.transform().localPosition = {static_cast<float>(i), 0.0f, 0.0f};
      switch (i % 5) {
        case 0:
          tweens.scale(o, 0.9f, 0.3f).from(1.0f).setLoops(-1, LoopType::Yoyo).setDelay(0.1f);
          break;
        case 1:
          tweens.localJump(o, o.transform().localPosition, 25.0f, 5, 3.0f, true).setEase(Ease::Linear).setLoops(-1);
          break;
        case 2: {
          Color* c = &colours[i / 5];
          tweens.to(o, [c] { return *c; }, [c](Color v) { *c = v; }, Color{1, 0.92f, 0.02f, 1}, 0.8f)
              .setLoops(-1, LoopType::Yoyo)
              .onUpdate([this] { ++callbacks; });
          break;
        }
        case 3:
          tweens.scaleX(o, 0.0f, 16.0f).from(1.0f).setRealTime().setLoops(-1);
          break;
        case 4: {
          Sequence s = tweens.sequence(o);
          s.appendInterval(0.55f)
              .join(tweens.scale(o, 2.0f, 0.2f).from(0.5f).setEase(Ease::OutQuint))
              .append(tweens.moveY(o, 1.0f, 0.5f).setEase(Ease::OutQuint))
              .join(tweens.scale(o, 0.3f, 0.5f))
              .appendCallback([this] { ++callbacks; })
              .setLoops(-1);
          break;
        }
      }
    }
    // Let every tween begin and the lists settle before measuring.
    for (int i = 0; i < 120; ++i) tweens.update(kFrame, kFrame);
  }
};

void reportAllocations(benchmark::State& state, long long before) {
  const long long made = bench::allocations() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

// The tween step alone.
void BM_TweenStep200(benchmark::State& state) {
  Scene200 s;
  const long long before = bench::allocations();
  for (auto _ : state) s.tweens.update(kFrame, kFrame);
  reportAllocations(state, before);
  state.counters["tweens"] = s.tweens.count();
  benchmark::DoNotOptimize(s.callbacks);
}
BENCHMARK(BM_TweenStep200);

// A whole engine frame with the same tweens (input, clocks, updates, routines, tweens, destroys).
void BM_EngineFrameWith200Tweens(benchmark::State& state) {
  Scene200 s;
  const long long before = bench::allocations();
  for (auto _ : state) s.eng.step(kFrame);
  reportAllocations(state, before);
}
BENCHMARK(BM_EngineFrameWith200Tweens);

// The same, plus the churn of a busy frame: one short tween made (and later swept) and one kept
// floating-number sequence restarted every frame.
void BM_TweenStep200WithChurn(benchmark::State& state) {
  Scene200 s;
  Object& hit = s.eng.activeScene()->createObject("hit");
  Sequence number = s.tweens.sequence(hit);
  number.appendInterval(0.55f).join(s.tweens.scale(hit, 2.0f, 0.2f).from(0.5f)).setAutoKill(false);
  for (int i = 0; i < 10; ++i) {
    s.tweens.moveX(hit, 1.0f, 0.1f);
    s.tweens.update(kFrame, kFrame);
  }
  const long long before = bench::allocations();
  for (auto _ : state) {
    s.tweens.moveX(hit, 1.0f, 0.1f);
    number.restart();
    s.tweens.update(kFrame, kFrame);
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_TweenStep200WithChurn);
}  // namespace

BENCHMARK_MAIN();

// The upgrade and costume screens in the shipped battle scene, played as a returning player with
// silver and tiger oil: a frame that opens a screen (the first costume opening builds its rows
// from the template), a battle frame with a screen open against one without, and the costume
// list scrolled by a drag and its fling, with heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/ui/ScrollView.h"
#include "scenes/SceneList.h"
#include "ui/battle/BottomTapPanel.h"
#include "ui/progression/CostumePanel.h"
#include "ui/progression/UpgradePanel.h"

namespace {

using namespace engine;
constexpr double kFrame = 1.0 / 60.0;

struct Battle {
  std::filesystem::path save = std::filesystem::temp_directory_path() / "velorine-bench-screens";
  EngineWithModules eng{[this] {
    std::filesystem::remove_all(save);
    EngineConfig c;
    c.dataDir = save;
    return c;
  }()};
  Scene* scene = nullptr;

  Battle() {
    log::setDebugEnabled(false);
    auto& p = game::GameProperty::Instance();
    p.SetShowPrologue(true);
    p.SetTipIndex(255);
    p.SetSilver(50'000'000);
    p.SetRuviOil(1000);
    game::GameCenter::Instance().Refresh();
    scenes::RegisterScenes(eng);
    eng.scenes().loadScene("battle");
    frames(60);
    scene = eng.activeScene();
  }
  ~Battle() { std::filesystem::remove_all(save); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  template <class T>
  T* find(const char* path) {
    Object* o = scene->find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  game::BottomTapPanel& tabs() { return *find<game::BottomTapPanel>("Canvas/BottomTapPanel"); }
};

// Arg 0: the upgrade screen, 1: the costume screen (opened once before, so its rows exist).
void BM_OpenScreenAgain(benchmark::State& state) {
  Battle b;
  const bool costume = state.range(0) == 1;
  auto open = [&] { costume ? b.tabs().ShowCostumePanel() : b.tabs().ShowUPgradePanel(); };
  auto close = [&] {
    if (costume) b.find<game::CostumePanel>("Canvas/Panels/CostumePanel")->BackAction();
    else b.find<game::UpgradePanel>("Canvas/Panels/UpgradePanel")->BackAction();
  };
  open();
  b.frames(40);
  close();
  b.frames(40);
  for (auto _ : state) {
    open();
    b.eng.step(kFrame);
    state.PauseTiming();
    b.frames(40);
    close();
    b.frames(40);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenScreenAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first costume opening: the rows are made from the template, one per costume.
void BM_FirstCostumeOpening(benchmark::State& state) {
  Battle b;
  auto* panel = b.find<game::CostumePanel>("Canvas/Panels/CostumePanel");
  b.tabs().ShowCostumePanel();
  b.frames(40);
  for (auto _ : state) {
    panel->RemakeCells();
    state.PauseTiming();
    b.eng.step(kFrame);  // the old rows go at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstCostumeOpening)->Unit(benchmark::kMicrosecond);

// A battle frame (update only) with no screen, the upgrade screen, or the costume screen open.
void BM_BattleFrameWithScreen(benchmark::State& state) {
  Battle b;
  if (state.range(0) == 1) b.tabs().ShowUPgradePanel();
  if (state.range(0) == 2) b.tabs().ShowCostumePanel();
  b.frames(120);
  long long before = bench::allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    b.eng.step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameWithScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The costume list dragged up and let go, frame by frame: drag, fling and the spring at its end.
void BM_ScrollCostumeList(benchmark::State& state) {
  Battle b;
  b.tabs().ShowCostumePanel();
  b.frames(40);
  auto* scroll = b.find<ScrollView>("Canvas/Panels/CostumePanel/scrollView");
  long long allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    long long before = bench::allocations();
    scroll->beginDrag({540, 1400});
    for (int i = 1; i <= 10; ++i) {
      scroll->drag({540, 1400.0f - 40.0f * static_cast<float>(i)});
      b.eng.step(kFrame);
    }
    scroll->endDrag();
    b.frames(50);
    allocations += bench::allocations() - before;
    frames += 60;
    scroll->setVerticalNormalizedPosition(1.0f);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ScrollCostumeList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

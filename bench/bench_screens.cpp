// The upgrade, costume, team and mob book screens in the shipped battle scene, played as a
// returning player with silver and tiger oil: a frame that opens a screen (the first costume
// opening builds its rows from the template, the first mob book opening its hundred cells), a
// battle frame with a screen open against one without, and the costume, team and mob lists
// scrolled by a drag and its fling, with heap allocations per frame.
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
#include "foundation/Extensions.h"
#include "ui/progression/CostumePanel.h"
#include "ui/progression/MobBookPanel.h"
#include "ui/progression/TeamPanel.h"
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

// Opens screen `which`: 0 the upgrade screen, 1 the costume screen, 2 the team screen, 3 the mob book.
void OpenScreen(Battle& b, std::int64_t which) {
  switch (which) {
    case 1: b.tabs().ShowCostumePanel(); break;
    case 2: b.tabs().ShowTeamPanel(); break;
    case 3: b.tabs().ShowMobBookPanel(); break;
    default: b.tabs().ShowUPgradePanel(); break;
  }
}

void CloseScreen(Battle& b, std::int64_t which) {
  switch (which) {
    case 1: b.find<game::CostumePanel>("Canvas/Panels/CostumePanel")->BackAction(); break;
    case 2: b.find<game::TeamPanel>("Canvas/Panels/TeamPanel")->BackAction(); break;
    case 3: b.find<game::MobBookPanel>("Canvas/Panels/MobBookPanel")->BackAction(); break;
    default: b.find<game::UpgradePanel>("Canvas/Panels/UpgradePanel")->BackAction(); break;
  }
}

// Each screen opened once before, so its rows exist.
void BM_OpenScreenAgain(benchmark::State& state) {
  Battle b;
  const std::int64_t which = state.range(0);
  auto open = [&] { OpenScreen(b, which); };
  auto close = [&] { CloseScreen(b, which); };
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
BENCHMARK(BM_OpenScreenAgain)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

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

// The first mob book opening's grid: a hundred cells made from the template.
void BM_MobBookCells(benchmark::State& state) {
  Battle b;
  auto* book = b.find<game::MobBookPanel>("Canvas/Panels/MobBookPanel");
  b.tabs().ShowMobBookPanel();
  b.frames(40);
  for (auto _ : state) {
    state.PauseTiming();
    game::Extensions::DestroyChildren(book->contentView->object());
    b.eng.step(kFrame);  // the old cells go at the end of the frame
    state.ResumeTiming();
    book->MakeCells();
  }
}
BENCHMARK(BM_MobBookCells)->Unit(benchmark::kMicrosecond);

// A battle frame (update only) with no screen (-1) or screen `which` open (see OpenScreen).
void BM_BattleFrameWithScreen(benchmark::State& state) {
  Battle b;
  if (state.range(0) >= 0) OpenScreen(b, state.range(0));
  b.frames(120);
  long long before = bench::allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    b.eng.step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameWithScreen)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A list dragged up and let go, frame by frame: drag, fling and the spring at its end; the costume
// list (1), the team list (2), the mob grid (3).
void BM_ScrollList(benchmark::State& state) {
  Battle b;
  OpenScreen(b, state.range(0));
  b.frames(40);
  const char* lists[] = {"", "Canvas/Panels/CostumePanel/scrollView", "Canvas/Panels/TeamPanel/scrollView",
                         "Canvas/Panels/MobBookPanel/scrollView"};
  auto* scroll = b.find<ScrollView>(lists[state.range(0)]);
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
BENCHMARK(BM_ScrollList)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

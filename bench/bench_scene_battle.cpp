// The shipped battle scene as the game builds it: battle.json with its includes and instances
// (the HUD, the tab bar, the panels, the team's eight slots, the gauges), every game component
// made and every reference bound, into a scene that never goes live.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/SceneLibrary.h"
#include "scenes/SceneList.h"

namespace {

using namespace engine;

int countObjects(const Object& o) {
  int n = 1;
  for (const auto& c : o.children()) n += countObjects(*c);
  return n;
}

void BM_LoadBattleScene(benchmark::State& state) {
  EngineWithModules eng;
  auto& library = eng.service<SceneLibrary>();
  scenes::RegisterComponents(library.components());
  scenes::RegisterSlots(library);
  // No archive here: every picture and sound is absent, reported once by the first round.
  library.load(*std::make_unique<Scene>(eng, "warm", -1, false), "battle");
  int objects = 0;
  for (auto _ : state) {
    // Dropping the caches makes every round read and parse the files again.
    library.setFolder(library.folder());
    Scene scene(eng, "bench", -1, false);
    objects = 0;
    for (Object* o : library.load(scene, "battle")) objects += countObjects(*o);
    state.PauseTiming();
    eng.step(1.0 / 60);  // the templates' scratch objects go
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_LoadBattleScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

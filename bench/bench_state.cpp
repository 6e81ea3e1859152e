// Costs of the saved state: one protected read or write (one MD5 each), loading the balance
// tables, and GameCenter::Save with its flush to disk (what the game does on focus loss).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/modules/EngineModules.h"
#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "tables/CostumeInfoParser.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TableCells.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace {

// One engine for the whole run, saving into a scratch folder; the save holds what a played game
// holds (every saved key and a collection document).
engine::Engine& bench_engine() {
  static std::unique_ptr<engine::Engine> eng = [] {
    auto dir = std::filesystem::temp_directory_path() / "velorine-bench-state";
    std::filesystem::remove_all(dir);
    auto e = std::make_unique<engine::EngineWithModules>(engine::EngineConfig{.dataDir = dir, .seed = 1});
    GameProperty& p = GameProperty::Instance();
    p.SetMaxLevel(57);
    p.SetLvNormalShot(420);
    p.SetLvRuviShot(380);
    p.SetLvRuviProbability(400);
    p.SetAvatorCode(1007);
    p.SetCheckedMobLevel(50);
    p.SetTipIndex(255);
    p.SetMigrationNumber(1);
    p.SetAchivementsJsonstring(R"({"kill_100":100,"stage_50":50})");
    GameDataCenter& g = GameDataCenter::Instance();
    for (int code = 1002; code <= 1010; ++code) g.AddCostume(code);
    for (int code = 1; code <= 8; ++code) {
      g.AddTeam(code);
      g.AddTeamLevel(code);
    }
    GameCenter::Instance().Save();
    return e;
  }();
  return *eng;
}

void BM_GamePropertyGetter(benchmark::State& state) {
  bench_engine();
  GameProperty& p = GameProperty::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(p.GetSilver());
}
BENCHMARK(BM_GamePropertyGetter);

void BM_GamePropertySetter(benchmark::State& state) {
  bench_engine();
  GameProperty& p = GameProperty::Instance();
  int v = 0;
  for (auto _ : state) p.SetSilver(++v);
}
BENCHMARK(BM_GamePropertySetter);

void BM_CollectionDocumentRead(benchmark::State& state) {
  bench_engine();
  GameProperty& p = GameProperty::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(p.GameDataJsonString());
}
BENCHMARK(BM_CollectionDocumentRead);

template <class Parser>
void loadTable(benchmark::State& state, const char* name) {
  bench_engine();
  for (auto _ : state) {
    Parser parser;
    parser.Load(TableCells::Load(name));
    benchmark::DoNotOptimize(parser.infos.size());
  }
}
void BM_LoadUpgradeInfo(benchmark::State& s) { loadTable<UpgradeInfoParser>(s, "upgradeInfo"); }
void BM_LoadCostumeInfo(benchmark::State& s) { loadTable<CostumeInfoParser>(s, "costumeInfo"); }
void BM_LoadEnemyInfo(benchmark::State& s) { loadTable<EnemyInfoParser>(s, "enemyInfo"); }
void BM_LoadTeamInfo(benchmark::State& s) { loadTable<TeamInfoParser>(s, "teamInfo"); }
BENCHMARK(BM_LoadUpgradeInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCostumeInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadEnemyInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTeamInfo)->Unit(benchmark::kMicrosecond);

// Five protected writes and the atomic file write with fsync: the stall on losing focus.
void BM_SaveWithFlush(benchmark::State& state) {
  bench_engine();
  GameCenter& gc = GameCenter::Instance();
  int v = 0;
  for (auto _ : state) {
    gc.SetCoin(++v);  // something changed, so the flush writes
    gc.Save();
  }
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

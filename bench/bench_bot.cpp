// How fast the balance bot's frames run: the shipped battle scene played as the bot plays it (a
// simulation frame, no drawing, a fixed 1/60 s clock), at stage 30 with eight companions and
// three taps a second, in each of the three states of a battle: the normal mobs, fever (started
// again whenever it ends) and the boss (challenged again whenever the challenge ends, count-ins
// and result panels included). Reports microseconds per frame and game minutes per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "scenes/SceneList.h"

namespace {

using namespace engine;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kTapFrames = 20;

enum class State { Normal, Fever, Boss };

struct BotBattle {
  std::filesystem::path save = std::filesystem::temp_directory_path() / "velorine-bench-bot";
  EngineWithModules eng{[this] {
    std::filesystem::remove_all(save);
    EngineConfig c;
    c.dataDir = save;
    c.headless = true;
    c.seed = 3;
    return c;
  }()};
  game::Hero* hero = nullptr;
  game::GameController* controller = nullptr;
  long frame = 0;

  BotBattle() {
    log::setDebugEnabled(false);
    eng.setFrameMode(FrameMode::Simulation);
    auto& p = game::GameProperty::Instance();
    p.SetShowPrologue(true);
    p.SetTipIndex(255);
    p.SetMaxLevel(30);
    p.SetSilver(1000);
    game::GameDataCenter::Instance().root["team"] = nlohmann::json::array({1, 2, 3, 4, 5, 6});
    game::GameCenter::Instance().Refresh();
    scenes::RegisterScenes(eng);
    eng.scenes().loadScene("battle");
    for (int i = 0; i < 120; ++i) eng.step(kFrame);
    Scene* scene = eng.activeScene();
    hero = scene->find("Hero")->getComponent<game::Hero>();
    controller = scene->find("GameController")->getComponent<game::GameController>();
  }
  ~BotBattle() { std::filesystem::remove_all(save); }

  void step(State state) {
    if (state == State::Fever && !hero->bFever) hero->SetFeverMode(true);
    if (state == State::Boss && !controller->bBossMode) controller->ApplyBossGame();
    if (frame % kTapFrames == 0) {
      eng.queueInput({InputEvent::Kind::PointerDown, {540, 900}});
      eng.queueInput({InputEvent::Kind::PointerUp, {540, 900}});
    }
    eng.step(kFrame);
    ++frame;
  }
};

void BM_BotFrame(benchmark::State& state) {
  const auto which = static_cast<State>(state.range(0));
  BotBattle battle;
  for (int i = 0; i < 600; ++i) battle.step(which);  // into the state's steady play
  long frames = 0;
  for (auto _ : state) {
    battle.step(which);
    ++frames;
  }
  // Minutes of play per second of the wall clock.
  state.counters["game_min_per_wall_s"] =
      benchmark::Counter(static_cast<double>(frames) * kFrame / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("normal0_fever1_boss2")->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

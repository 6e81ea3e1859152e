// One battle frame during fever: the heroine's barrage, eight team members firing pooled bullets,
// the mob taking hits and dying with its animator, and the two floating numbers popping. Update
// alone and update plus software drawing at 540 x 960, with the median and 99th percentile of a
// frame, heap allocations (SDL's among them) and text rasterisations per frame; and how many game
// minutes one wall second simulates headless, without drawing.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "battle/EmptyNormalBullet.h"
#include "battle/Enemy.h"
#include "battle/EnemyStateMachineBehaviour.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/SimpleBullet.h"
#include "battle/SimplePool.h"
#include "battle/TeamSlot.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "tables/TeamInfoParser.h"
#include "battle/TweenDamage.h"
#include "core/GameCenter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/CircleTrigger.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetBundleCenter.h"
#include "scenes/SceneList.h"

namespace {
using namespace engine;
// The fixed step handed to eng.step, so frame counts turn into game time: 600 frames are 10 game
// seconds, whatever the wall clock says.
constexpr double kFrame = 1.0 / 60.0;

SpritePtr Art(const std::string& name) { return game::AssetBundleCenter::Instance().LoadAsset<Sprite>(name); }

// bDead and bAppear can fire from any state, whereas the two damage triggers leave only from
// mob_idle. Both damage clips end at scale 0.8, where mob_idle begins, and mob_boom ends at 0,
// where mob_appear begins, so the picture does not jump between them. A death therefore runs 0.6 s
// of mob_boom and 0.4 s of mob_appear before the mob idles again.
std::shared_ptr<const AnimatorController> EnemyController() {
  return AnimatorControllerBuilder()
      .parameter("bDamage").parameter("bRuvyDamage").parameter("bDead").parameter("bAppear")
      .state("mob_idle", 1.6f).loop()
      .localScale("", {{0.0f, {0.8f, 0.8f, 1}}, {0.8f, {0.82f, 0.78f, 1}}, {1.6f, {0.8f, 0.8f, 1}}})
      .state("mob_s_damage", 0.18f).then("mob_idle")
      .localScale("", {{0.0f, {0.9f, 0.7f, 1}}, {0.18f, {0.8f, 0.8f, 1}}})
      .state("mob_s_damage_ruvi", 0.3f).then("mob_idle")
      .localScale("", {{0.0f, {0.95f, 0.65f, 1}}, {0.3f, {0.8f, 0.8f, 1}}})
      .state("mob_boom", 0.6f).then("mob_appear")
      .localScale("", {{0.0f, {0.8f, 0.8f, 1}}, {0.6f, {0.0f, 0.0f, 1}}})
      .state("mob_appear", 0.4f).then("mob_idle")
      .localScale("", {{0.0f, {0.0f, 0.0f, 1}}, {0.3f, {0.9f, 0.9f, 1}}, {0.4f, {0.8f, 0.8f, 1}}})
      .fromAnyState("mob_boom").when("bDead")
      .fromAnyState("mob_appear").when("bAppear")
      .transition("mob_idle", "mob_s_damage").when("bDamage")
      .transition("mob_idle", "mob_s_damage_ruvi").when("bRuvyDamage")
      .build();
}

// Drawn as the window draws in software: onto 32-bit pixels without alpha (an X11 window's
// format), pictures straight into them; or, for comparison, everything through SDL's renderer.
struct WindowPixels {
  // The surface and the renderer are made by their member initialisers before this body runs, so
  // both exist when they are registered here. Nothing in this struct frees them: the world that
  // holds it does so in its destructor.
  explicit WindowPixels(bool direct) {
    // Pictures scale smoothly, as in the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (direct) RendererRegistry::setSoftwareTarget(renderer, surface);
  }
  // Must stay declared above the renderer: members are initialised in declaration order, and the
  // renderer is created on this surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
};

struct BattleWorld {
  // Build runs in the constructor body, after every member initialiser; called any earlier, the
  // pointers it stores in hero and mob would be reset to null.
  explicit BattleWorld(bool direct = true) : pixels(direct) { Build(); }
  EngineWithModules eng{EngineConfig{.seed = 3, .headless = true}};
  WindowPixels pixels;
  // Plain copies of the pointers in pixels, not second owners; the destructor releases each of
  // them once.
  SDL_Surface* surface = pixels.surface;
  SDL_Renderer* renderer = pixels.renderer;
  RenderSystem& rs = eng.service<RenderSystem>();
  game::Hero* hero = nullptr;
  game::Enemy* mob = nullptr;

  // Makes a bullet among the engine's templates rather than in the scene; the heroine and her team
  // get it through Template(). The normal kind carries one more component, EmptyNormalBullet, than
  // the ruvi kind.
  Object& Bullet(const char* name, const char* sprite, bool ruvi) {
    Object& b = eng.templates().createObject(name);
    b.addComponent<SpriteRenderer>(Art(sprite)).setSortingOrder(5);
    b.addComponent<Body2D>();
    b.addComponent<CircleTrigger>(0.2f);
    b.addComponent<game::SimpleBullet>().bRuvi = ruvi;
    if (!ruvi) b.addComponent<game::EmptyNormalBullet>();
    return b;
  }

  void Build() {
    log::setDebugEnabled(false);
    Scene& scene = eng.scenes().activateEmptyScene("battle");
    Object& root = scene.createObject("Battle");
    // The tree is assembled under an inactive root and switched on at the end of Build, because
    // links such as controller.hero and mob->gameController are filled in only after the
    // components holding them exist.
    root.setActive(false);
    scene.createObject("Main Camera", &root).addComponent<Camera>();
    scene.createObject("Background", &root).addComponent<SpriteRenderer>(Art("bg_battle")).setSortingOrder(-100);
    Object& normal = Bullet("NormalBullet", "bullet_1001p", false);
    Object& ruvi = Bullet("RuviBullet", "bullet_1001", true);

    Object& gc = scene.createObject("GameController", &root);
    auto& controller = gc.addComponent<game::GameController>();
    controller.audioSource = &scene.createObject("audioSource", &gc).addComponent<AudioSource>();

    Object& canvas = scene.createObject("Canvas", &root);
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();

    Object& h = scene.createObject("Hero", &root);
    h.addComponent<SpriteRenderer>(Art("ruvi_1001_back")).setSortingOrder(10);
    hero = &h.addComponent<game::Hero>();
    Object& aim = scene.createObject("leftAimPoint", &h);
    aim.transform().localPosition = {0.0f, 1.2f, 0.0f};
    hero->leftAimPoint = &aim;
    hero->normalBulletTemplate = Template(&normal);
    hero->playerBulletTemplate = Template(&ruvi);
    hero->gameController = &controller;
    // Four mirrored pairs, left then right, relative to the heroine because the slots are her
    // children.
    const Vec3 seats[8] = {{-2.2f, 0.3f, 0}, {2.2f, 0.3f, 0}, {-3.6f, 1.1f, 0}, {3.6f, 1.1f, 0},
                           {-1.4f, 1.6f, 0}, {1.4f, 1.6f, 0}, {-4.4f, -0.2f, 0}, {4.4f, -0.2f, 0}};
    for (int i = 0; i < 8; ++i) {
      Object& slot = scene.createObject("TeamSlot" + std::to_string(i), &h);
      slot.transform().localPosition = seats[i];
      auto& member = slot.addComponent<game::TeamSlot>();
      member.spriteRenderer = &slot.addComponent<SpriteRenderer>();
      member.spriteRenderer->setSortingOrder(9);
      member.bulletTemplate = Template(&normal);
      hero->teamSlots.add(&slot);
    }
    // Eight members in the saved team: the heroine seats them when she starts.
    nlohmann::json team = nlohmann::json::array();
    // Takes the first eight codes in the table's own order, or fewer if the table is shorter. The
    // data centre is shared by the whole process, so each new world overwrites the team, and it
    // has to do so before the root is activated.
    for (const auto& [code, info] : game::TeamInfoParser::Instance().infos)
      if (team.size() < 8) team.push_back(code);
    game::GameDataCenter::Instance().root["team"] = team;

    Object& enemyRoot = scene.createObject("NormalEnemyRoot", &root);
    Object& e = scene.createObject("NormalEnemy", &enemyRoot);
    e.transform().localPosition = {0.0f, 1.8f, 0.0f};
    e.setTag("Enemy");
    e.addComponent<SpriteRenderer>(Art("mob_001"));
    e.addComponent<Animator>(EnemyController());
    e.addComponent<game::EnemyStateMachineBehaviour>();
    e.addComponent<BoxTrigger>(Vec2{4.0f, 4.0f});
    mob = &e.addComponent<game::Enemy>();
    Object& gauge = scene.createObject("hpGaugeRoot", &enemyRoot);
    gauge.transform().localPosition = {0.0f, 5.0f, 0.0f};
    gauge.addComponent<SpriteRenderer>(Art("gauge_hp_frame"));
    mob->hpGaugeRoot = &gauge;
    mob->hpGaugeInter = &scene.createObject("hpGaugeInter", &gauge);
    mob->hpGaugeInter->addComponent<SpriteRenderer>(Art("gauge_hp_inter"));
    mob->hpGauge = &scene.createObject("hpGauge", &gauge);
    mob->hpGauge->addComponent<SpriteRenderer>(Art("gauge_hp_fill"));
    // Builds both floating numbers with one body: false gives damageTween at x -160 in size 56,
    // true gives ruviDamageTween at x 160 in size 72. They start inactive, and the conditional at
    // the end of the loop picks which field of the mob receives the pointer.
    for (bool isRuvi : {false, true}) {
      Object& n = scene.createObject(isRuvi ? "ruviDamageTween" : "damageTween", &canvas);
      n.addComponent<RectTransform>().place({0.5f, 0.5f}, {isRuvi ? 160.0f : -160.0f, 420.0f}, {420, 110});
      n.setActive(false);
      auto& label = n.addComponent<Label>();
      label.setFontSize(isRuvi ? 72 : 56);
      label.setAlignment(Label::Alignment::MiddleCenter);
      auto& number = n.addComponent<game::TweenDamage>();
      number.damageLabel = &label;
      (isRuvi ? mob->ruviDamageTween : mob->damageTween) = &number;
    }
    // The hero, the controller and the mob refer to one another, so these links can be closed only
    // now that all three exist.
    controller.hero = hero;
    controller.normalEnemy = mob;
    mob->gameController = &controller;
    controller.normalAnimator = e.getComponent<Animator>();

    // From here on the battle is live; anything its components need at their start has to be set
    // above this line.
    root.setActive(true);
    // Frame queues no input, so the battle has to keep going without taps.
    game::GameCenter::Instance().SetIsAutoShot(true);
    // Warm up: pools grown, pictures baked, a few mobs killed and reborn.
    for (int i = 0; i < 600; ++i) Frame(true);
    // Frame asks for fever itself, so the 600 frames above already run in it, and this call does
    // something only if fever has ended by now. The warm-up lasts 720 frames, or 12 game seconds.
    StartFever();
    for (int i = 0; i < 120; ++i) Frame(true);
  }
  // The renderer is forgotten while its pointer is still valid, then destroyed, and the surface
  // goes last because the renderer draws onto it and does not own it. The engine is a member, so
  // it is torn down only after this body.
  ~BattleWorld() {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // Fever lasts 16 s; a long run starts the next one as soon as it ends.
  void StartFever() {
    // The check keeps a running fever from being started over on each frame. At 60 frames a second
    // its 16 s make 960 frames.
    if (!hero->bFever) hero->SetFeverMode(true);
  }
  void Frame(bool draw) {
    // Checked before the step, so that a measured frame does not run outside fever just because
    // the previous one ended it.
    StartFever();
    eng.step(kFrame);
    if (draw) rs.render(renderer, 540, 960);
  }
};

// The shipped battle scene (data/scenes/battle.json with the screens and dialogs it includes), a
// team of eight, during fever.
struct ShippedBattle {
  EngineWithModules eng{EngineConfig{.seed = 3, .headless = true}};
  WindowPixels pixels;
  SDL_Surface* surface = pixels.surface;
  SDL_Renderer* renderer = pixels.renderer;
  RenderSystem& rs = eng.service<RenderSystem>();
  // Null until the constructor looks it up, and Frame relies on that: without a hero it steps the
  // scene and leaves fever alone.
  game::Hero* hero = nullptr;

  explicit ShippedBattle(bool direct = true) : pixels(direct) {
    log::setDebugEnabled(false);
    nlohmann::json team = nlohmann::json::array();
    for (const auto& [code, info] : game::TeamInfoParser::Instance().infos)
      if (team.size() < 8) team.push_back(code);
    // The team and the prologue flag are written before the scene is loaded, so the battle finds
    // them in place when it starts.
    game::GameDataCenter::Instance().root["team"] = team;
    game::GameProperty::Instance().SetShowPrologue(true);  // a returning player: no prologue pausing the battle
    scenes::RegisterScenes(eng);
    eng.scenes().loadScene("battle");
    // These 10 game seconds are ordinary play, since hero is still null and Frame forces no fever.
    // The 120 frames after the lookup add 2 s with fever on, so measuring begins inside it.
    for (int i = 0; i < 600; ++i) Frame(true);
    hero = eng.findObjectOfType<game::Hero>();
    for (int i = 0; i < 120; ++i) Frame(true);
  }
  // Same order as in BattleWorld: forget, destroy the renderer, free the surface, and only then
  // does the engine go.
  ~ShippedBattle() {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Frame(bool draw) {
    if (hero && !hero->bFever) hero->SetFeverMode(true);
    eng.step(kFrame);
    if (draw) rs.render(renderer, 540, 960);
  }
};

// World must be constructible from a bool and offer rs and Frame(bool). Its constructor does the
// warm-up, so neither the timings nor the counters below include building the scene.
template <class World>
void Measure(benchmark::State& state, bool draw, bool direct = true) {
  World world(direct);
  std::vector<double> micros;
  // Room for 65,536 samples is taken before the allocation baseline. The loop stops storing once
  // the room is used up, so the vector never grows and its own allocations stay out of the count.
  micros.reserve(1 << 16);
  const auto rasters0 = world.rs.text().rasterizations();
  // The counters run for the whole process and already hold the set-up and warm-up, so only
  // differences from these starting values are reported.
  const long long allocs0 = bench::allocations(), sdlAllocs0 = bench::sdlAllocations();
  const auto bakes0 = world.rs.bakes().bakes(), buffers0 = world.rs.bakes().buffersMade();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    world.Frame(draw);
    auto t1 = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  // Read before anything is written to state.counters, whose entries allocate too. The SDL figure
  // is a part of the total, not an addition to it.
  const long long allocs = bench::allocations() - allocs0, sdlAllocs = bench::sdlAllocations() - sdlAllocs0;
  // Counts all frames of the loop, including those past the 65,536 whose times were kept.
  const double n = static_cast<double>(state.iterations());
  std::sort(micros.begin(), micros.end());
  // Needs the sorted samples, and rounds the position down without interpolating: with 100 samples
  // the median is index 49 (49.5) and the 99th percentile index 98 (98.01). No samples give 0.
  auto at = [&](double q) { return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
  state.counters["sdl_allocs_per_frame"] = static_cast<double>(sdlAllocs) / n;
  state.counters["text_rasters_per_frame"] = static_cast<double>(world.rs.text().rasterizations() - rasters0) / n;
  // Copies baked as tweens change sizes, and the buffers the pool had to make for them.
  state.counters["bakes_per_frame"] = static_cast<double>(world.rs.bakes().bakes() - bakes0) / n;
  state.counters["bake_buffers_made_per_frame"] = static_cast<double>(world.rs.bakes().buffersMade() - buffers0) / n;
}

void BM_BattleFeverUpdate(benchmark::State& state) { Measure<BattleWorld>(state, false); }
// The library may call the function several times while it looks for an iteration count that fills
// the two seconds, and each call builds and warms up a new world.
BENCHMARK(BM_BattleFeverUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BattleFeverUpdateAndDraw(benchmark::State& state) { Measure<BattleWorld>(state, true); }
BENCHMARK(BM_BattleFeverUpdateAndDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same on the scene the game ships, with everything it includes.
void BM_ShippedBattleFeverUpdate(benchmark::State& state) { Measure<ShippedBattle>(state, false); }
BENCHMARK(BM_ShippedBattleFeverUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
void BM_ShippedBattleFeverUpdateAndDraw(benchmark::State& state) { Measure<ShippedBattle>(state, true); }
BENCHMARK(BM_ShippedBattleFeverUpdateAndDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// The same with every picture drawn through SDL's software renderer.
void BM_ShippedBattleFeverUpdateAndDrawThroughSdl(benchmark::State& state) {
  // With direct false no software target is registered for the renderer; the rest of the run is
  // the same, so the two results can be compared.
  Measure<ShippedBattle>(state, true, false);
}
BENCHMARK(BM_ShippedBattleFeverUpdateAndDrawThroughSdl)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Game minutes one wall second simulates headless, without drawing, on the shipped scene.
void BM_BattleHeadlessGameMinutesPerSecond(benchmark::State& state) {
  ShippedBattle world;
  long long frames = 0;
  // Started after the world is built, so its drawn warm-up frames do not count as wall time.
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // One iteration is 600 frames, so the time reported per iteration is that of 10 game seconds,
    // not of one frame.
    for (int i = 0; i < 600; ++i) world.Frame(false);
    frames += 600;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Frames times 1/60 s, divided by 60, are game minutes: 36,000 frames are 10 minutes, and if
  // they took 2 s of wall time the counter shows 5.
  state.counters["game_minutes_per_wall_second"] = (static_cast<double>(frames) * kFrame / 60.0) / wall;
}
BENCHMARK(BM_BattleHeadlessGameMinutesPerSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

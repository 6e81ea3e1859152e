// The window's software path draws a frame again only where it changed since the last one. On the
// shipped battle (a team of eight, normal play, fever, the team screen sliding in and out, a boss
// fight) every frame drawn that way is, pixel for pixel, the frame drawn whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/Hero.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiClick.h"
#include "foundation/Singleton.h"
#include "scenes/SceneList.h"
#include "tables/TeamInfoParser.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 540, kHeight = 960;

// One run of the battle, drawn as the window draws in software: onto 32-bit pixels without alpha,
// pictures straight into them, whole or only where changed.
struct BattleRun {
  engine::EngineWithModules eng{engine::EngineConfig{.seed = 3, .headless = true}};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::RenderSystem& rs = eng.service<engine::RenderSystem>();
  // Each drawn frame's pixels, as a number, and what the frame was.
  std::vector<std::uint64_t> frames;
  std::vector<std::string> what;
  int partialFrames = 0;
  double changedShare = 0.0;

  explicit BattleRun(bool partial) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::RendererRegistry::setSoftwareTarget(renderer, surface);
    rs.setPartialRedraw(partial);
    engine::log::setDebugEnabled(false);
    nlohmann::json team = nlohmann::json::array();
    for (const auto& [code, info] : game::TeamInfoParser::Instance().infos)
      if (team.size() < 8) team.push_back(code);
    game::GameDataCenter::Instance().root["team"] = team;
    game::GameProperty::Instance().SetShowPrologue(true);
    scenes::RegisterScenes(eng);
    eng.scenes().loadScene("battle");
  }
  ~BattleRun() {
    engine::RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void play(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
  void draw(int n, const std::string& label) {
    for (int i = 0; i < n; ++i) {
      eng.step(kFrame);
      rs.render(renderer, kWidth, kHeight);
      if (rs.lastFramePartial()) {
        ++partialFrames;
        double share = 0;
        for (const SDL_Rect& r : rs.lastDamage()) share += double(r.w) * r.h / (kWidth * kHeight);
        changedShare += share;
      }
      std::uint64_t h = 1469598103934665603ull;
      for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kWidth; ++x) h = (h ^ (row[x] & 0xffffffu)) * 1099511628211ull;
      }
      frames.push_back(h);
      what.push_back(label + " frame " + std::to_string(i));
    }
  }
  bool click(const std::string& path) {
    engine::Object* o = eng.findObject(path, true);
    if (!o || !o->getComponent<engine::Button>()) return false;
    return engine::ui::click(*o->getComponent<engine::Button>());
  }
  // The same play whichever way it is drawn.
  void script() {
    play(90);
    draw(60, "normal play");
    auto* hero = eng.findObjectOfType<game::Hero>();
    ASSERT_NE(hero, nullptr);
    hero->SetFeverMode(true);
    draw(90, "fever");
    play(16 * 60);
    ASSERT_FALSE(hero->bFever);
    ASSERT_TRUE(click("teamButton"));
    draw(50, "team screen sliding in");
    ASSERT_TRUE(click("TeamPanel/backButton"));
    draw(50, "team screen sliding out");
    play(60);
    ASSERT_TRUE(click("bossButton"));
    draw(150, "boss count-in and fight");
  }
};

TEST(PartialRedraw, EveryFrameOfTheShippedBattleEqualsTheWholeFrame) {
  std::vector<std::uint64_t> whole;
  std::vector<std::string> what;
  {
    BattleRun run(false);
    run.script();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(run.partialFrames, 0);
    whole = run.frames;
    what = run.what;
  }
  // The second run starts from the same fresh state as the first.
  game::ForgetSingletonsForTests();
  BattleRun run(true);
  run.script();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_EQ(run.frames.size(), whole.size());
  int differing = 0;
  for (std::size_t i = 0; i < whole.size(); ++i)
    if (run.frames[i] != whole[i] && ++differing <= 5) ADD_FAILURE() << what[i] << " differs from the whole frame";
  EXPECT_EQ(differing, 0);
  // Most frames were drawn in part, and only a part of the screen each.
  EXPECT_GT(run.partialFrames, int(whole.size()) / 2);
  ASSERT_GT(run.partialFrames, 0);
  EXPECT_LT(run.changedShare / run.partialFrames, 0.6);
  std::printf("%d of %zu frames drawn in part, %.1f %% of the screen each on average\n", run.partialFrames,
              whole.size(), 100.0 * run.changedShare / run.partialFrames);
}

}  // namespace

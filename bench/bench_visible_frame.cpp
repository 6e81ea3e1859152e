// bench-libs: engine_render engine_modules
// What a frame costs beside what exists: 300 world sprites and 2 visible overlay canvases of
// buttons, then the same frame with 18 hidden canvases (half switched off, half with their Canvas
// disabled) and a pool of 500 switched-off objects added. Draw: one render on the software renderer;
// input: one tap (down and up) on a button of the upper visible canvas. The "full" figure should
// stay close to the "lean" one: hidden and inactive things should not be paid for.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace {
using namespace engine;
constexpr double kFrame = 1.0 / 60.0;

// A full-screen canvas with a panel and a 4 x 6 grid of buttons over it.
Object& buttonCanvas(Scene& scene, const std::string& name, int order) {
  Object& canvas = scene.createObject(name);
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>().setSortingOrder(order);
  Object& panel = canvas.createChild("panel");
  panel.addComponent<RectTransform>().stretch(40, 40, 40, 40);
  panel.addComponent<Image>().setColor({0.2f, 0.2f, 0.3f, 0.3f});
  for (int i = 0; i < 24; ++i) {
    Object& b = panel.createChild("button" + std::to_string(i));
    b.addComponent<RectTransform>().place({0.0f, 0.0f}, {160.0f + (i % 4) * 240.0f, 200.0f + (i / 4) * 280.0f},
                                         {200, 120});
    b.addComponent<Image>().setColor({0.9f, 0.8f, 0.3f, 1.0f});
    b.addComponent<Button>();
    Object& icon = b.createChild("icon");
    icon.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {60, 60});
    icon.addComponent<Image>().setRaycastTarget(false);
  }
  return canvas;
}

struct VisibleFrame {
  EngineWithModules eng;
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  RenderSystem& rs = eng.service<RenderSystem>();
  UiEventSystem& ui = eng.service<UiEventSystem>();
  int width, height;

  VisibleFrame(bool extras, int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)), width(w), height(h) {
    Scene& scene = eng.scenes().activateEmptyScene();
    scene.createObject("Main Camera").addComponent<Camera>();
    std::vector<SpritePtr> art;
    for (int i = 0; i < 6; ++i)
      art.push_back(Sprite::solid(std::string("s").append(std::to_string(i)), 120, 120, {0.2f + 0.1f * i, 0.8f - 0.1f * i, 0.5f, 0.85f}));
    for (int i = 0; i < 300; ++i) {
      Object& o = scene.createObject("sprite");
      o.transform().localPosition = {-5.0f + (i % 20) * 0.53f, -9.0f + (i / 20) * 1.2f, 0.0f};
      o.addComponent<SpriteRenderer>(art[i % art.size()]).setSortingOrder(i % 7);
    }
    if (extras) {
      // Pooled objects waiting switched off, as the battle keeps its bullets.
      Object& pool = scene.createObject("pool");
      for (int i = 0; i < 500; ++i) {
        Object& o = pool.createChild("pooled");
        o.addComponent<SpriteRenderer>(art[i % art.size()]);
        o.setActive(false);
      }
      for (int i = 0; i < 18; ++i) {
        Object& c = buttonCanvas(scene, "hidden" + std::to_string(i), 20 + i);
        if (i % 2 == 0)
          c.setActive(false);
        else
          c.getComponent<Canvas>()->setEnabled(false);
      }
    }
    buttonCanvas(scene, "lower", 1);
    buttonCanvas(scene, "upper", 2);
    for (int i = 0; i < 3; ++i) {
      eng.step(kFrame);
      rs.render(renderer, width, height);
    }
  }
  ~VisibleFrame() {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void BM_DrawVisibleFrame(benchmark::State& state) {
  VisibleFrame f(state.range(0) != 0, static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 16 / 9);
  for (auto _ : state) f.rs.render(f.renderer, f.width, f.height);
  state.counters["sprites"] = f.rs.lastFrame().sprites;
  state.counters["graphics"] = f.rs.lastFrame().graphics;
}
BENCHMARK(BM_DrawVisibleFrame)
    ->ArgNames({"extras", "width"})
    ->Args({0, 540})
    ->Args({1, 540})
    ->Args({0, 54})
    ->Args({1, 54})
    ->Unit(benchmark::kMicrosecond);

// The full frame while the pool gives out one object and takes another back before every draw, as
// the battle does with its bullets: the tree order is worked out again each time.
void BM_DrawVisibleFrameWithPoolChurn(benchmark::State& state) {
  VisibleFrame f(true, 54, 96);
  Object* pool = f.eng.activeScene()->find("pool");
  std::size_t next = 0;
  for (auto _ : state) {
    pool->child(next % 500)->setActive(false);
    pool->child((next + 7) % 500)->setActive(true);
    ++next;
    f.rs.render(f.renderer, f.width, f.height);
  }
  state.counters["sprites"] = f.rs.lastFrame().sprites;
}
BENCHMARK(BM_DrawVisibleFrameWithPoolChurn)->Unit(benchmark::kMicrosecond);

void BM_TapVisibleFrame(benchmark::State& state) {
  VisibleFrame f(state.range(0) != 0, 54, 96);
  // Both visible canvases cover the whole screen; a tap reaches the upper one's button.
  const Vec2 at{160.0f, 1920.0f - 200.0f};
  for (auto _ : state) {
    f.ui.handle({InputEvent::Kind::PointerDown, at});
    f.ui.handle({InputEvent::Kind::PointerUp, at});
  }
  benchmark::DoNotOptimize(f.ui.pressedButton());
}
BENCHMARK(BM_TapVisibleFrame)->ArgNames({"extras"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

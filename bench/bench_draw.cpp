// bench-libs: engine_render engine_modules
// Cost of drawing one frame headless: 300 world sprites, a full-screen nine-slice panel and 40
// labels, on the software renderer at 540 x 960. Counters per frame: text drawn into pixels
// (must be 0 when no label changed), draw calls and heap allocations.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {
using namespace engine;
constexpr double kFrame = 1.0 / 60.0;

struct DrawScene {
  EngineWithModules eng;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();
  // Borrowed pointers to components living in the scene; they stay usable as long as eng does.
  std::vector<Label*> labels;

  DrawScene() {
    Scene& scene = eng.scenes().activateEmptyScene();
    scene.createObject("Main Camera").addComponent<Camera>();
    // Mob-sized sprites with soft alpha, spread over the screen.
    std::vector<SpritePtr> art;
    // Red climbs from 0.2 to 0.7 while green falls from 0.8 to 0.3, which gives six distinct
    // pictures. Alpha 0.85 makes every sprite blend with what lies under it.
    for (int i = 0; i < 6; ++i)
      art.push_back(Sprite::solid(std::string("s").append(std::to_string(i)), 120, 120,
                                  {0.2f + 0.1f * i, 0.8f - 0.1f * i, 0.5f, 0.85f}));
    // A grid of 20 columns and 15 rows, from (-5, -9) to about (5.07, 7.8). Pictures repeat every
    // 6 sprites and sorting orders every 7, so each order mixes all six pictures.
    for (int i = 0; i < 300; ++i) {
      Object& o = scene.createObject("sprite");
      o.transform().localPosition = {-5.0f + (i % 20) * 0.53f, -9.0f + (i / 20) * 1.2f, 0.0f};
      o.addComponent<SpriteRenderer>(art[i % art.size()]).setSortingOrder(i % 7);
    }
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    Object& panel = canvas.createChild("panel");
    panel.addComponent<RectTransform>().stretch(20, 20, 20, 20);
    auto frame = std::make_shared<Sprite>("frame", SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(frame->pixels(), nullptr, SDL_MapRGBA(frame->pixels()->format, 240, 235, 255, 200));
    // Borders of 32 on a 96 pixel picture leave a 32 pixel middle, so all nine slices have an
    // area.
    frame->setBorder({32, 32, 32, 32});
    Image& img = panel.addComponent<Image>(frame);
    img.setType(Image::Type::Sliced);
    for (int i = 0; i < 40; ++i) {
      // Two columns and 20 rows: label 39 lands at x 790, y 1790. Steps of 520 and 90 exceed the
      // 500 x 80 box, so labels do not overlap. The numbers run from 1000 to 2443 in steps of 37,
      // so no two labels share a text.
      Object& o = panel.createChild("label");
      o.addComponent<RectTransform>().place({0.0f, 0.0f}, {270.0f + (i % 2) * 520.0f, 80.0f + (i / 2) * 90.0f},
                                            {500, 80});
      Label& l = o.addComponent<Label>("Silver <color=#ffd54a>" + std::to_string(1000 + i * 37) + "</color>");
      l.setFontSize(40);
      l.setAlignment(Label::Alignment::MiddleCenter);
      labels.push_back(&l);
    }
    // Warm up: textures made, steady pictures baked (see BakedCopyCache).
    for (int i = 0; i < 3; ++i) {
      eng.step(kFrame);
      rs.render(renderer, 540, 960);
    }
  }
  // The renderer is forgotten before its pointer dies, and the surface it draws onto is freed
  // last.
  ~DrawScene() {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// The callers pass totals over the loop, already reduced by their starting values, and these are
// averaged here. The sprite count is not an average but that of the last frame drawn.
void report(benchmark::State& state, DrawScene& s, std::int64_t rasters, long long allocs, long long calls) {
  const double n = static_cast<double>(state.iterations());
  state.counters["text_rasters_per_frame"] = static_cast<double>(rasters) / n;
  state.counters["draw_calls_per_frame"] = static_cast<double>(calls) / n;
  state.counters["allocations_per_frame"] = static_cast<double>(allocs) / n;
  state.counters["sprites"] = s.rs.lastFrame().sprites;
}

// A frame in which no label changed: nothing is drawn into pixels again.
void BM_DrawFrameUnchangedLabels(benchmark::State& state) {
  DrawScene s;
  const auto rasters0 = s.rs.text().rasterizations();
  // Taken after the scene has been built and warmed up, so that work is left out.
  const long long allocs0 = bench::allocations();
  long long calls = 0;
  for (auto _ : state) {
    s.eng.step(kFrame);
    s.rs.render(s.renderer, 540, 960);
    // Added up after each render, because lastFrame describes one frame only.
    calls += s.rs.lastFrame().drawCalls;
  }
  report(state, s, s.rs.text().rasterizations() - rasters0, bench::allocations() - allocs0, calls);
}
BENCHMARK(BM_DrawFrameUnchangedLabels)->Unit(benchmark::kMillisecond);

// The same frame with `changing` labels showing a new number each frame (a counter ticking up).
void BM_DrawFrameChangingLabels(benchmark::State& state) {
  DrawScene s;
  // Used as an index bound into the 40 labels, so an argument above 40 would read past the vector.
  const int changing = static_cast<int>(state.range(0));
  const auto rasters0 = s.rs.text().rasterizations();
  const long long allocs0 = bench::allocations();
  long long calls = 0, tick = 0;
  for (auto _ : state) {
    // Each frame moves on by 40, the number of labels, so no text ever returns: frame 1 uses
    // 100040 to 100079 and frame 2 starts at 100080. A repeated text could be served without
    // drawing it again. The strings built here count towards the allocations per frame.
    ++tick;
    for (int i = 0; i < changing; ++i)
      s.labels[i]->setText("Silver <color=#ffd54a>" + std::to_string(100000 + tick * 40 + i) + "</color>");
    s.eng.step(kFrame);
    s.rs.render(s.renderer, 540, 960);
    calls += s.rs.lastFrame().drawCalls;
  }
  report(state, s, s.rs.text().rasterizations() - rasters0, bench::allocations() - allocs0, calls);
}
BENCHMARK(BM_DrawFrameChangingLabels)->Arg(1)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

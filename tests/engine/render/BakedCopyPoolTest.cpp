#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/render/BakedCopyCache.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// A frame drawn as the window draws in software: 32-bit pixels without alpha, pictures straight
// into them.
struct BakedCopyPool : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();
  Object* soft = nullptr;

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    RendererRegistry::setSoftwareTarget(renderer, surface);
    scene.createObject("Main Camera").addComponent<Camera>().setBackgroundColor({0.2f, 0.3f, 0.4f, 1});
    // A soft-edged picture, tinted and faded: drawn from a baked copy of each size it holds.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
            SDL_MapRGBA(s->format, Uint8(x * 4), 200, Uint8(y * 4), Uint8(255 - x * 3));
    soft = &scene.createObject("soft");
    soft->addComponent<SpriteRenderer>(std::make_shared<const Sprite>("soft", s)).setColor({0.6f, 1, 0.8f, 0.7f});
  }
  void TearDown() override {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<Uint32> frame(float scale) {
    soft->transform().localScale = {scale, scale, 1};
    eng.step(uitest::kFrame);
    rs.render(renderer, 270, 480);
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    return {p, p + surface->pitch / 4 * surface->h};
  }
};

// A tween passing through sizes, each held for two frames, again and again: the second pass
// makes no new buffer (the copies of the first gave theirs back), and each copy made again draws
// the very pixels the first one did.
TEST_F(BakedCopyPool, ATweenRepeatedBakesIntoGivenBackBuffersAndLooksTheSame) {
  // (All below the size at which a copy is costly enough to wait for a steadier size.)
  const float scales[] = {1.6f, 2.0f, 2.5f, 3.0f, 3.6f, 4.2f, 3.4f, 2.2f};
  std::vector<std::vector<Uint32>> first;
  frame(5.0f);  // the frame in which the scene starts
  for (float s : scales) {
    frame(s);  // first sight: drawn straight from the picture
    first.push_back(frame(s));  // seen again: baked
  }
  const std::int64_t bakes = rs.bakes().bakes(), made = rs.bakes().buffersMade();
  ASSERT_EQ(bakes, std::int64_t(std::size(scales)));
  ASSERT_GT(made, 0);
  // Held still for a while: the passed sizes' copies give their buffers back.
  for (int f = 0; f < 3 * BakedCopyCache::kSweepFrames; ++f) frame(5.0f);
  EXPECT_GE(rs.bakes().spareBuffers(), std::size(scales) - 1);
  const std::int64_t madeWhileStill = rs.bakes().buffersMade();

  for (std::size_t i = 0; i < std::size(scales); ++i) {
    const std::vector<Uint32> again = frame(scales[i]);  // made again at once, from a spare buffer
    EXPECT_EQ(again, first[i]) << "scale " << scales[i] << ", first frame of the second pass";
    EXPECT_EQ(frame(scales[i]), first[i]) << "scale " << scales[i];
  }
  EXPECT_EQ(rs.bakes().bakes(), bakes + 1 + std::int64_t(std::size(scales))) << "the still size, then each again";
  EXPECT_EQ(rs.bakes().buffersMade(), madeWhileStill) << "no new buffer for sizes seen before";
}

// A picture held at one size keeps its copy: it is not made again.
TEST_F(BakedCopyPool, ACopyDrawnEveryFrameIsMadeOnce) {
  for (int f = 0; f < 5 * BakedCopyCache::kSweepFrames; ++f) frame(3.0f);
  EXPECT_EQ(rs.bakes().bakes(), 1);
  EXPECT_EQ(rs.bakes().buffersMade(), 1);
}

// A copy drawn at one size for long and then no more (its picture gone, or kept at that size
// itself) gives its pixels back to the system, not to the pool, which is for a tween's sizes.
TEST_F(BakedCopyPool, ACopyHeldLongAndThenForgottenIsNotPooled) {
  struct Case {
    const char* what;
    int heldFrames;
    bool pooled;
  } cases[] = {{"a size a tween passed through", 2, true}, {"a size held", 3 * BakedCopyCache::kSettleFrames, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rs.bakes().clear();
    for (int f = 0; f < c.heldFrames; ++f) frame(3.0f);
    ASSERT_EQ(rs.bakes().spareBuffers(), 0u);
    // Drawn elsewhere long enough for the copy to be forgotten.
    for (int f = 0; f < 12 * BakedCopyCache::kSweepFrames; ++f) frame(5.0f);
    EXPECT_EQ(rs.bakes().spareBuffers(), c.pooled ? 1u : 0u);
  }
}

}  // namespace

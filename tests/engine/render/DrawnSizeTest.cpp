#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "engine/modules/EngineModules.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// A soft-edged translucent gradient of size x size pixels that counts its decodes: a picture too
// small and too see-through for a baked copy to stand in for it.
struct CountedGradient {
  explicit CountedGradient(int size) : size(size) {}
  int size;
  int loads = 0;
  SpritePtr sprite = std::make_shared<const Sprite>("gradient", size, size, [this] {
    ++loads;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, kPicturePixelFormat);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
        *p = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / (size - 1)), static_cast<Uint8>(y * 255 / (size - 1)),
                         static_cast<Uint8>((x ^ y) & 0xff), static_cast<Uint8>(255 - (x + y) * 100 / (2 * size)));
      }
    return s;
  });
};

// A 540 x 960 frame drawn by the software renderer: one world unit
// is 50 pixels, so a picture of 200 pixels at 100 per unit shows at 100 x 100.
struct DrawnSize : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, kPicturePixelFormat);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    // Pictures drawn straight into the pixels, as the window's software path draws them.
    RendererRegistry::setSoftwareTarget(renderer, surface);
    Object& cam = scene.createObject("Main Camera");
    cam.addComponent<Camera>().setBackgroundColor({0.2f, 0.3f, 0.4f, 1.0f});
  }
  void TearDown() override {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng.step(uitest::kFrame);
      rs.render(renderer, 540, 960);
    }
  }
  std::vector<Uint8> shot() const {
    const auto* p = static_cast<const Uint8*>(surface->pixels);
    return {p, p + std::size_t(surface->pitch) * surface->h};
  }
  // The frames drawn while the picture goes through these scales, each held for a while; with
  // fit, the pictures are kept at their drawn size between each hold and the next (twice: the
  // first call only starts watching).
  std::vector<std::vector<Uint8>> play(const CountedGradient& picture, std::initializer_list<float> scales, Color tint,
                                       bool fit) {
    SpriteRenderer& sr = scene.createObject("picture").addComponent<SpriteRenderer>(picture.sprite);
    sr.setColor(tint);
    std::vector<std::vector<Uint8>> out;
    for (float s : scales) {
      sr.object().transform().localScale = {s, s, 1.0f};
      frames(3);
      out.push_back(shot());
      if (fit) {
        picture.sprite->fitToDrawnSize();
        frames(3);
        picture.sprite->fitToDrawnSize();
      } else {
        frames(3);
      }
      frames(3);
      out.push_back(shot());
    }
    sr.object().setActive(false);
    frames(1);
    rs.bakes().clear();
    return out;
  }
};

}  // namespace

TEST_F(DrawnSize, APictureKeptAtItsDrawnSizeDrawsTheSameRectangleAndGrowsBackWhenDrawnLarger) {
  struct Case {
    const char* what;
    Color tint;
  } cases[] = {{"plain", {1, 1, 1, 1}}, {"tinted and faded", {0.6f, 1.0f, 0.8f, 0.7f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Half size (kept at 100 x 100), then larger than that (the window grew: decoded again, and
    // then kept at 150 x 150).
    CountedGradient kept(200), whole(200);
    const auto fitted = play(kept, {1.0f, 1.5f}, c.tint, true);
    const SurfaceTexture& pixels = kept.sprite->source();
    EXPECT_TRUE(pixels.fitted());
    EXPECT_EQ(pixels.width(), 150);
    EXPECT_EQ(pixels.height(), 150);
    EXPECT_EQ(kept.loads, 2) << "decoded again once, when drawn larger than kept";

    const auto plain = play(whole, {1.0f, 1.5f}, c.tint, false);
    EXPECT_FALSE(whole.sprite->source().fitted());
    EXPECT_EQ(whole.loads, 1);
    ASSERT_EQ(fitted.size(), plain.size());
    for (std::size_t i = 0; i < fitted.size(); ++i)
      EXPECT_TRUE(fitted[i] == plain[i]) << "frame " << i << " differs from the one drawn from the whole picture";
  }
}

TEST_F(DrawnSize, OnlyPicturesDrawnWholeAndWellBelowTheirSizeAreKeptSmaller) {
  struct Case {
    const char* what;
    float scale;
    bool wrapped;
    bool fitted;
  } cases[] = {
      {"at half size", 1.0f, false, true},
      {"near its own size", 1.9f, false, false},
      {"in parts (a wrapped scroll)", 1.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountedGradient picture(200);
    SpriteRenderer& sr = scene.createObject("picture").addComponent<SpriteRenderer>(picture.sprite);
    sr.object().transform().localScale = {c.scale, c.scale, 1.0f};
    if (c.wrapped) sr.setTextureOffset({0.25f, 0.0f});
    frames(2);
    EXPECT_FALSE(picture.sprite->fitToDrawnSize()) << "the first look only starts watching";
    frames(2);
    EXPECT_EQ(picture.sprite->fitToDrawnSize(), c.fitted);
    EXPECT_EQ(picture.sprite->source().width(), c.fitted ? 100 : 200);
    frames(2);
    EXPECT_EQ(picture.loads, 1);
    sr.object().setActive(false);
    frames(1);
  }
}

TEST_F(DrawnSize, PixelsThatCannotBeMadeAgainOrWereNeverDrawnKeepTheirSize) {
  // Text and solid pictures have no decoder to come back to.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, kPicturePixelFormat);
  SurfaceTexture text(s);
  text.drawnWhole(50, 50);
  EXPECT_FALSE(text.fitToDrawnSize());
  EXPECT_FALSE(text.fitToDrawnSize());
  EXPECT_EQ(text.width(), 200);

  CountedGradient unseen(200);
  unseen.sprite->prepare();
  EXPECT_FALSE(unseen.sprite->fitToDrawnSize());
  EXPECT_FALSE(unseen.sprite->fitToDrawnSize());
  EXPECT_EQ(unseen.sprite->source().width(), 200);
}

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/ui/UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

// A 540 x 960 frame drawn by the software renderer, as the headless game does it.
struct RenderSoftware : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();
  Camera* camera = nullptr;

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    Object& cam = scene.createObject("Main Camera");
    camera = &cam.addComponent<Camera>();
    camera->setBackgroundColor(Color::black());
  }
  void TearDown() override {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void frame() {
    eng.step(uitest::kFrame);
    rs.render(renderer, 540, 960);
  }
  Rgb pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface->format, &r, &g, &b, &a);
    return {r, g, b};
  }
  void expectPixel(int x, int y, Rgb want, const char* what) const {
    Rgb got = pixel(x, y);
    EXPECT_NEAR(got.r, want.r, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 3) << what << " at " << x << "," << y;
  }
  SpriteRenderer& sprite(const std::string& name, Color c, Vec3 at, int order = 0) {
    Object& o = scene.createObject(name);
    o.transform().localPosition = at;
    auto& sr = o.addComponent<SpriteRenderer>(Sprite::solid(name, 100, 100, c));  // one world unit square
    sr.setSortingOrder(order);
    return sr;
  }
};

// Half red (left), half green (right).
SpritePtr twoTone() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 50, 100}, right{50, 0, 50, 100};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  return std::make_shared<const Sprite>("two_tone", s);
}

}  // namespace

TEST_F(RenderSoftware, SpritesLandWhereTheCameraSeesThem) {
  // At 540 x 960 a world unit is 50 pixels; the camera looks at the origin.
  sprite("red", Color::red(), {2, 3, 0});
  frame();
  expectPixel(370, 330, {255, 0, 0}, "middle of the sprite");
  expectPixel(370 + 20, 330 + 20, {255, 0, 0}, "inside its corner");
  expectPixel(370 + 30, 330, {0, 0, 0}, "past its edge");

  // The camera moved down by 5 units: everything shows 250 pixels higher.
  camera->object().transform().localPosition = {0, -5, 0};
  frame();
  expectPixel(370, 330 - 250 + 125, {0, 0, 0}, "old place, shifted");
  expectPixel(370, 80, {255, 0, 0}, "new place");
}

TEST_F(RenderSoftware, SortingOrderFlipAndColourDecideWhatShows) {
  SpriteRenderer& top = sprite("top", Color::white(), {0, 0, 0}, 5);
  top.setColor({0, 0, 1, 1});
  sprite("below", Color::red(), {0.5f, 0, 0}, 1);  // later in the tree, lower in order
  frame();
  expectPixel(270, 480, {0, 0, 255}, "higher order on top");
  expectPixel(270 + 40, 480, {255, 0, 0}, "the lower one shows beside it");

  Object& tone = scene.createObject("tone");
  tone.transform().localPosition = {-3, 0, 0};
  auto& sr = tone.addComponent<SpriteRenderer>(twoTone());
  sr.setSortingOrder(9);
  frame();
  expectPixel(120 - 10, 480, {255, 0, 0}, "left half red");
  sr.setFlipX(true);
  frame();
  expectPixel(120 - 10, 480, {0, 255, 0}, "mirrored");
  sr.setColor({1, 1, 1, 0.5f});
  frame();
  expectPixel(120 - 10, 480, {0, 128, 0}, "half faded over black");

  // Shifted by half its width, the picture wraps around: green comes in from the left.
  sr.setFlipX(false);
  sr.setColor(Color::white());
  sr.setTextureOffset({0.5f, 0});
  frame();
  expectPixel(120 - 10, 480, {0, 255, 0}, "wrapped left");
  expectPixel(120 + 10, 480, {255, 0, 0}, "wrapped right");
  sr.setTextureOffset({0.25f, 0.5f});
  frame();
  expectPixel(120 - 20, 480 - 20, {255, 0, 0}, "a quarter along");
  expectPixel(120, 480 - 20, {0, 255, 0}, "a quarter along");
  expectPixel(120 + 20, 480 + 20, {255, 0, 0}, "and wrapped back to red");
}

TEST_F(RenderSoftware, APictureDecodedFromItsHalfSizeCopyWrapsAtTheSamePlaces) {
  // 100 x 100 to lay out and place, 50 x 50 in memory (the archive's half-size copy).
  auto half = std::make_shared<const Sprite>("two_tone_half", 100, 100, [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, kPicturePixelFormat);
    SDL_Rect left{0, 0, 25, 50}, right{25, 0, 25, 50};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    return s;
  });
  Object& tone = scene.createObject("tone");
  tone.transform().localPosition = {-3, 0, 0};
  auto& sr = tone.addComponent<SpriteRenderer>(half);
  sr.setTextureOffset({0.5f, 0});
  frame();
  expectPixel(120 - 10, 480, {0, 255, 0}, "wrapped left");
  expectPixel(120 + 10, 480, {255, 0, 0}, "wrapped right");
  expectPixel(120 - 20, 480, {0, 255, 0}, "out to its left edge");
  expectPixel(120 + 20, 480, {255, 0, 0}, "out to its right edge");
}

TEST_F(RenderSoftware, BakedCopiesLookLikeDrawingDirectly) {
  // A soft-edged, tinted, scaled picture: the slow path of the software renderer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
      *p = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), 200, static_cast<Uint8>(y * 4), static_cast<Uint8>(255 - x * 3));
    }
  Object& o = scene.createObject("soft");
  o.transform().localScale = {1.5f, 1.5f, 1};
  auto& sr = o.addComponent<SpriteRenderer>(std::make_shared<const Sprite>("soft", s));
  sr.setColor({0.6f, 1.0f, 0.8f, 0.7f});
  camera->setBackgroundColor({0.2f, 0.2f, 0.2f, 1});

  frame();  // first sight: drawn directly
  ASSERT_EQ(rs.bakes().bakes(), 0);
  std::vector<Rgb> direct;
  const int xs[] = {250, 262, 270, 281, 290}, ys[] = {462, 475, 480, 490, 498};
  for (int y : ys)
    for (int x : xs) direct.push_back(pixel(x, y));
  frame();  // seen again at the same size and tint: baked
  EXPECT_EQ(rs.bakes().bakes(), 1);
  std::size_t i = 0;
  for (int y : ys)
    for (int x : xs) {
      Rgb now = pixel(x, y);
      EXPECT_NEAR(now.r, direct[i].r, 12) << x << "," << y;
      EXPECT_NEAR(now.g, direct[i].g, 12) << x << "," << y;
      EXPECT_NEAR(now.b, direct[i].b, 12) << x << "," << y;
      ++i;
    }
  // A tint that changes every frame (a fade) is never baked.
  for (int f = 0; f < 10; ++f) {
    sr.setColor({0.6f, 1.0f, 0.8f, 0.7f - 0.05f * f});
    frame();
  }
  EXPECT_EQ(rs.bakes().bakes(), 1);
}

TEST_F(RenderSoftware, TheUiDrawsOverTheWorldInTreeOrder) {
  sprite("world", Color::red(), {0, 0, 0}, 1000);
  Object& canvas = uitest::canvasObject(scene);
  uitest::imageBox(canvas, "panel", 540, 960, 200, 200, {0, 0, 1, 1});
  uitest::imageBox(canvas, "badge", 540 + 80, 960, 60, 60, {0, 1, 0, 1});
  frame();
  expectPixel(270, 480, {0, 0, 255}, "panel over a sprite of any order");
  expectPixel(270 + 40, 480, {0, 255, 0}, "later sibling on top");
  expectPixel(270 + 70, 480, {0, 0, 0}, "beyond the panel");

  // A filled image shows only its share, from the left.
  Image& bar = uitest::imageBox(canvas, "bar", 540, 400, 400, 40, {1, 1, 0, 1});
  bar.setType(Image::Type::Filled);
  bar.setFillAmount(0.5f);
  frame();
  const int barY = 960 - 200;
  expectPixel(270 - 90, barY, {255, 255, 0}, "filled part");
  expectPixel(270 + 10, barY, {0, 0, 0}, "empty part");

  // Hidden elements and their children are not drawn.
  canvas.find("panel")->setActive(false);
  frame();
  expectPixel(270, 480, {255, 0, 0}, "the world shows again");
}

TEST_F(RenderSoftware, AWorldCanvasStandsAmongTheSprites) {
  // A 200 x 100 canvas at world (2, 3): 2 x 1 world units, 100 x 50 pixels around (370, 330).
  Object& gauge = scene.createObject("gauge");
  gauge.transform().localPosition = {2, 3, 0};
  gauge.addComponent<RectTransform>().setSizeDelta({200, 100});
  Canvas& canvas = gauge.addComponent<Canvas>();
  canvas.setRenderMode(Canvas::RenderMode::World);
  Object& fill = gauge.createChild("fill");
  fill.addComponent<RectTransform>().stretch();
  fill.addComponent<Image>().setColor({0, 0, 1, 1});
  uitest::CountedButton hit;
  uitest::addCountedButton(gauge, "hit", 150, 50, 100, 100, hit);  // the right half
  hit.button->targetGraphic()->setColor({0, 1, 0, 1});
  sprite("over", Color::red(), {0.9f, 3, 0}, 5);

  frame();
  expectPixel(355, 330, {0, 0, 255}, "the canvas where its object stands");
  expectPixel(390, 330, {0, 255, 0}, "its button");
  expectPixel(325, 330, {255, 0, 0}, "a sprite of higher order covers it");
  expectPixel(370, 360, {0, 0, 0}, "below the canvas");
  canvas.setSortingOrder(10);
  frame();
  expectPixel(325, 330, {0, 0, 255}, "now the canvas is on top");

  // Taps reach it through the camera, wherever the camera looks.
  const Vec2 pointer{540 + 250, 960 - 300};  // world (2.5, 3) at 100 reference pixels per unit
  uitest::tap(eng, pointer);
  EXPECT_EQ(hit.clicks, 1);
  camera->object().transform().localPosition = {0, -5, 0};
  frame();
  expectPixel(390, 80, {0, 255, 0}, "moved with the world");
  uitest::tap(eng, pointer);
  EXPECT_EQ(hit.clicks, 1) << "the button is no longer there";
  uitest::tap(eng, {pointer.x, pointer.y - 500});
  EXPECT_EQ(hit.clicks, 2);

  // Any overlay canvas lies above it.
  Object& hud = uitest::canvasObject(scene, "HUD", -100);
  uitest::imageBox(hud, "cover", 790, 1920 - 160, 100, 100, {1, 1, 1, 0});
  uitest::tap(eng, {pointer.x, pointer.y - 500});
  EXPECT_EQ(hit.clicks, 2);
}

TEST_F(RenderSoftware, LabelsShowTheirTextAndItsColours) {
  if (!rs.fonts().available()) GTEST_SKIP() << "no font";
  Object& canvas = uitest::canvasObject(scene);
  Object& box = uitest::box(canvas, "label", 540, 960, 800, 200);
  Label& label = box.addComponent<Label>("WWWW<color=red>WWWW</color>");
  label.setFontSize(80);
  label.setAlignment(Label::Alignment::MiddleCenter);
  frame();
  // Count white and red pixels over the label's area (540 x 960: the box is 400 x 100 pixels).
  int white = 0, red = 0;
  for (int y = 430; y < 530; ++y)
    for (int x = 70; x < 470; ++x) {
      Rgb p = pixel(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
      if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
    }
  EXPECT_GT(white, 200);
  EXPECT_GT(red, 200);
  // The label's colour tints its own text, not the tagged part.
  label.setColor({0, 1, 0, 1});
  frame();
  int green = 0;
  red = 0;
  for (int y = 430; y < 530; ++y)
    for (int x = 70; x < 470; ++x) {
      Rgb p = pixel(x, y);
      if (p.g > 200 && p.r < 60) ++green;
      if (p.r > 200 && p.g < 60) ++red;
    }
  EXPECT_GT(green, 200);
  EXPECT_GT(red, 200);
}

TEST_F(RenderSoftware, LetterboxKeepsTheShape) {
  struct Case {
    int w, h;
    SDL_Rect want;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},
      {1000, 960, {230, 0, 540, 960}},
      {540, 1200, {0, 120, 540, 960}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SDL_Rect r = RenderSystem::letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
  // Drawing into a letterboxed viewport leaves black bars and centres the picture.
  camera->setBackgroundColor({0, 0, 1, 1});
  sprite("mid", Color::red(), {0, 0, 0});
  eng.step(uitest::kFrame);
  rs.render(renderer, SDL_Rect{100, 0, 340, 604});
  expectPixel(50, 300, {0, 0, 0}, "bar");
  expectPixel(270, 302, {255, 0, 0}, "the middle of the picture");
  expectPixel(150, 300, {0, 0, 255}, "background inside");
}

// In simulation frames (the bot's) a burst draws the same random numbers and its particles live
// and die on the same frames as in full ones, but none is placed or moved: only the drawing reads
// where they are.
TEST_F(RenderSoftware, SimulationFramesAgeParticlesWithoutMovingThem) {
  ParticleBurst::Settings s;
  s.count = 12;
  s.lifetimeMin = 0.2f;
  s.lifetimeMax = 0.6f;
  s.radius = 0.5f;
  struct Run {
    std::vector<int> alive;  // after each frame
    float nextDraw = 0.0f;   // the engine's next random number after the burst
    float highest = 0.0f;
  };
  auto play = [&](FrameMode mode, const char* name) {
    eng.setFrameMode(mode);
    Object& o = scene.createObject(name);
    o.transform().localPosition = {1.0f, 2.0f, 0.0f};
    auto& burst = o.addComponent<ParticleBurst>(s);
    Run r;
    for (int i = 0; i < 45; ++i) {
      frame();
      r.alive.push_back(burst.aliveCount());
      for (const auto& p : burst.particles()) r.highest = std::max(r.highest, p.position.y);
    }
    r.nextDraw = eng.random().value();
    o.setActive(false);
    return r;
  };
  eng.random().seed(7);
  const Run full = play(FrameMode::Full, "full");
  eng.random().seed(7);
  const Run simulated = play(FrameMode::Simulation, "simulated");
  EXPECT_EQ(simulated.alive, full.alive);
  EXPECT_EQ(simulated.nextDraw, full.nextDraw);
  EXPECT_EQ(full.alive.back(), 0);
  EXPECT_GT(full.highest, 2.0f) << "full frames throw them up from the burst's place";
  EXPECT_EQ(simulated.highest, 0.0f) << "simulation frames leave them unplaced";
}

TEST_F(RenderSoftware, ParticlesFlyFallAndFadeOnGameTime) {
  Object& o = scene.createObject("burst");
  ParticleBurst::Settings s;
  s.count = 40;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.0f;
  s.gravity = -10.0f;
  s.spread = 0.0f;  // straight up
  s.speedMin = s.speedMax = 5.0f;
  auto& burst = o.addComponent<ParticleBurst>(s);
  EXPECT_EQ(burst.aliveCount(), 40) << "plays when shown";
  EXPECT_TRUE(burst.isPlaying());

  eng.time().setTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(burst.particles().front().position.y, 0.0f) << "stands still while the game is paused";
  eng.time().setTimeScale(1.0f);

  for (int i = 0; i < 15; ++i) frame();
  const auto& p = burst.particles().front();
  EXPECT_GT(p.position.y, 0.8f);
  EXPECT_LT(p.velocity.y, 5.0f) << "gravity slows the rise";
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(burst.aliveCount(), 0);
  EXPECT_FALSE(burst.isPlaying());

  // Rewound and played again: one fresh burst.
  burst.setTime(0.0f);
  burst.play();
  EXPECT_EQ(burst.aliveCount(), 40);
  o.setActive(false);
  EXPECT_EQ(burst.aliveCount(), 0) << "hiding clears it";
}

TEST_F(RenderSoftware, NothingIsFilledUnderAnOpaqueBackgroundThatCoversTheView) {
  camera->setBackgroundColor({0, 0, 1, 1});
  Object& bg = scene.createObject("background");
  // 1080 x 1920 pixels at 100 per unit: exactly the camera's view.
  auto& sr = bg.addComponent<SpriteRenderer>(Sprite::solid("bg", 1080, 1920, Color::red()));
  struct Case {
    const char* label;
    Color tint;
    Vec3 at;
    int drawCalls;  // the camera's fill and the background, or the background alone
    Rgb corner;     // the pixel at the top left corner
  };
  const Case cases[] = {
      {"opaque and covering", Color::white(), {0, 0, 0}, 1, {255, 0, 0}},
      {"faded", {1, 1, 1, 0.5f}, {0, 0, 0}, 2, {128, 0, 128}},
      {"moved aside", Color::white(), {1, 0, 0}, 2, {0, 0, 255}},
  };
  for (const Case& c : cases) {
    sr.setColor(c.tint);
    bg.transform().localPosition = c.at;
    frame();
    EXPECT_EQ(rs.lastFrame().drawCalls, c.drawCalls) << c.label;
    expectPixel(0, 0, c.corner, c.label);
  }
  // Letterboxed, the bars are still cleared where the last frame drew.
  sr.setColor(Color::white());
  bg.transform().localPosition = {0, 0, 0};
  eng.step(uitest::kFrame);
  rs.render(renderer, SDL_Rect{100, 0, 340, 604});
  expectPixel(50, 300, {0, 0, 0}, "bar");
  expectPixel(270, 302, {255, 0, 0}, "the background inside");
}

TEST_F(RenderSoftware, MirroredSpritesAreBakedOnceAndStayMirrored) {
  // Quarters: red top left, green top right, blue bottom left, white bottom right.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  const struct {
    SDL_Rect at;
    Uint8 r, g, b;
  } quarters[] = {{{0, 0, 50, 50}, 255, 0, 0}, {{50, 0, 50, 50}, 0, 255, 0}, {{0, 50, 50, 50}, 0, 0, 255},
                  {{50, 50, 50, 50}, 255, 255, 255}};
  for (const auto& q : quarters) SDL_FillRect(s, &q.at, SDL_MapRGBA(s->format, q.r, q.g, q.b, 255));
  auto& sr = scene.createObject("quarters").addComponent<SpriteRenderer>(std::make_shared<const Sprite>("quarters", s));
  struct Case {
    bool x, y;
    Rgb topLeft;
  };
  const Case cases[] = {{true, false, {0, 255, 0}}, {false, true, {0, 0, 255}}, {true, true, {255, 255, 255}}};
  std::int64_t bakes = rs.bakes().bakes();
  for (const Case& c : cases) {
    sr.setFlipX(c.x);
    sr.setFlipY(c.y);
    for (int f = 0; f < 3; ++f) {
      frame();  // the first drawn directly, then from the baked mirror image
      expectPixel(270 - 12, 480 - 12, c.topLeft, f == 0 ? "drawn directly" : "baked");
    }
    EXPECT_EQ(rs.bakes().bakes(), ++bakes) << "one baked copy per mirroring";
  }
}

namespace {

// An opaque square picture of soft gradients that is decoded again on demand, counting how often.
struct CountedPicture {
  explicit CountedPicture(int size, Uint8 alpha = 255) : size(size), alpha(alpha) {}
  int size;
  Uint8 alpha;
  int loads = 0;
  SpritePtr sprite = std::make_shared<const Sprite>("gradient", size, size, [this] {
    ++loads;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
        *p = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / (size - 1)), static_cast<Uint8>(y * 255 / (size - 1)),
                         90, alpha);
      }
    return s;
  });
};

}  // namespace

TEST_F(RenderSoftware, AnOpaquePictureShownSmallIsDrawnFromOneScaledCopyMadePerSize) {
  // At 540 x 960 the 8-unit picture shows at 400 x 400, half its size, about the middle.
  CountedPicture picture(800);
  auto& sr = scene.createObject("backdrop").addComponent<SpriteRenderer>(picture.sprite);
  const SurfaceTexture& full = picture.sprite->source();
  const int xs[] = {75, 160, 270, 381, 464}, ys[] = {285, 370, 480, 591, 674};
  auto sample = [&] {
    std::vector<Rgb> out;
    for (int y : ys)
      for (int x : xs) out.push_back(pixel(x, y));
    return out;
  };
  auto expectSame = [&](const std::vector<Rgb>& want, const char* what) {
    std::vector<Rgb> got = sample();
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].r, want[i].r, 3) << what << " sample " << i;
      EXPECT_NEAR(got[i].g, want[i].g, 3) << what << " sample " << i;
      EXPECT_NEAR(got[i].b, want[i].b, 3) << what << " sample " << i;
    }
  };

  frame();  // first sight: scaled from the full picture
  const std::vector<Rgb> direct = sample();
  EXPECT_EQ(rs.bakes().bakes(), 0);
  EXPECT_TRUE(full.holdsTexture());
  frame();
  EXPECT_EQ(rs.bakes().bakes(), 1) << "seen again at the same size: one copy of that size";
  expectSame(direct, "from the copy");
  for (int f = 0; f < BakedCopyCache::kSettleFrames; ++f) frame();
  EXPECT_EQ(rs.bakes().standIns(), 1);
  EXPECT_FALSE(full.holdsTexture()) << "the full-size texture is let go";
  EXPECT_EQ(full.surface(), nullptr) << "and so are its pixels";
  expectSame(direct, "drawn from the copy alone");
  EXPECT_EQ(picture.loads, 1);
  EXPECT_EQ(rs.bakes().bakes(), 1) << "the copy is made once";

  // A new window size: the picture is decoded again once and a copy of the new size made.
  for (int f = 0; f < 2 + BakedCopyCache::kSettleFrames; ++f) {
    eng.step(uitest::kFrame);
    rs.render(renderer, 270, 480);
  }
  EXPECT_EQ(picture.loads, 2);
  EXPECT_EQ(rs.bakes().bakes(), 2);
  EXPECT_EQ(rs.bakes().standIns(), 2);
  EXPECT_FALSE(full.holdsTexture());

  // A size that changes slowly (a tween, a pixel every two or three frames) is drawn from the
  // full picture: no copy every other frame, and the picture is decoded again once.
  for (int f = 1; f <= 40; ++f) {
    sr.object().transform().localScale = {1.0f - 0.001f * f, 1.0f - 0.001f * f, 1.0f};
    frame();
  }
  EXPECT_LE(rs.bakes().bakes(), 2 + 40 / BakedCopyCache::kSettleFrames + 1) << "a copy at most every kSettleFrames";
  EXPECT_EQ(picture.loads, 3);
  EXPECT_TRUE(full.holdsTexture());
  EXPECT_EQ(rs.bakes().standIns(), 2);
}

TEST_F(RenderSoftware, ABackgroundImageOfTheUiAlsoLetsItsFullSizeGo) {
  // A 400-pixel picture in a box of 300 canvas units: 150 pixels at 540 x 960.
  CountedPicture picture(400);
  Object& canvas = uitest::canvasObject(scene);
  Image& image = uitest::imageBox(canvas, "backdrop", 540, 960, 300, 300);
  image.setSprite(picture.sprite);
  for (int f = 0; f < 2 + BakedCopyCache::kSettleFrames; ++f) frame();
  EXPECT_EQ(rs.bakes().standIns(), 1);
  EXPECT_FALSE(picture.sprite->source().holdsTexture());
  frame();
  EXPECT_EQ(picture.loads, 1) << "drawing the image does not ask for the full texture again";
  Rgb middle = pixel(270, 480);
  EXPECT_NEAR(middle.r, 128, 4);
  EXPECT_NEAR(middle.g, 128, 4);
  EXPECT_NEAR(middle.b, 90, 3);
}

TEST_F(RenderSoftware, ALargeTranslucentPictureShownSmallAlsoLetsItsFullSizeGoASmallOneKeepsIt) {
  // Boxes of half the picture's size in canvas units: a quarter of it in pixels at 540 x 960.
  struct Case {
    int size;
    bool standsIn;
  } cases[] = {{800, true}, {400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    CountedPicture picture(c.size, 128);
    Object& canvas = uitest::canvasObject(scene);
    Image& image = uitest::imageBox(canvas, "veil", 540, 960, static_cast<float>(c.size / 2), static_cast<float>(c.size / 2));
    image.setSprite(picture.sprite);
    const std::int64_t before = rs.bakes().standIns();
    for (int f = 0; f < 2 + BakedCopyCache::kSettleFrames; ++f) frame();
    EXPECT_EQ(rs.bakes().standIns() - before, c.standsIn ? 1 : 0);
    EXPECT_EQ(picture.sprite->source().holdsTexture() || picture.sprite->source().surface() != nullptr, !c.standsIn);
    frame();
    EXPECT_EQ(picture.loads, 1);
    // Half covered over the black camera background, whichever way it is drawn.
    Rgb middle = pixel(270, 480);
    EXPECT_NEAR(middle.r, 64, 4);
    EXPECT_NEAR(middle.g, 64, 4);
    EXPECT_NEAR(middle.b, 45, 3);
    canvas.setActive(false);
    rs.bakes().clear();
  }
}

namespace {

// A sprite scaled to 1e30 world units once asked the renderer for a copy of terabytes; one at an
// ordinary size beside it still draws.
TEST_F(RenderSoftware, APictureDrawnFarBeyondTheScreenIsSkippedWithOneWarning) {
  SpriteRenderer& huge = sprite("huge", Color{255, 0, 0, 255}, {0, 0, 0}, 1);
  huge.object().transform().localScale = {1e30f, 1e30f, 1};
  sprite("small", Color{0, 0, 255, 255}, {0, 0, 0}, 0);
  std::vector<std::string> warnings;
  log::setSink([&](log::Level l, std::string_view m) {
    if (l == log::Level::Warning) warnings.emplace_back(m);
  });
  frame();
  frame();
  log::setSink({});
  expectPixel(270, 480, {0, 0, 255}, "the ordinary sprite");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("far beyond the screen"), std::string::npos) << warnings[0];
}

}  // namespace

TEST_F(RenderSoftware, ASlicedButtonHasNoSeamAtAnySizeOrPlace) {
  // An opaque button picture with nine-slice borders as the shipped buttons have them, over a white
  // panel: a pixel well inside the button that is not green is a seam between two slices. Drawn
  // into the game's own pixels (the headless window's format) and through SDL's software copy (a
  // target the direct drawing cannot take), first from the picture, then from baked copies.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 240, 120, 32, kPicturePixelFormat);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
  auto picture = std::make_shared<Sprite>("sliced", s);
  picture->setBorder({48, 50, 48, 40});
  Object& canvas = uitest::canvasObject(scene);
  uitest::imageBox(canvas, "panel", 540, 960, 1080, 1920, Color::white());
  Image& button = uitest::imageBox(canvas, "button", 540, 960, 300, 140);
  button.setSprite(picture);
  button.setType(Image::Type::Sliced);
  RectTransform& rt = *button.rectTransform();
  SDL_Surface* game = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, kPicturePixelFormat);
  SDL_Renderer* gameRenderer = SDL_CreateSoftwareRenderer(game);
  ASSERT_NE(gameRenderer, nullptr);
  RendererRegistry::setSoftwareTarget(gameRenderer, game);
  int seams = 0;
  for (SDL_Surface* target : {game, surface}) {
    SDL_Renderer* r = target == game ? gameRenderer : renderer;
    for (float w : {280.0f, 290.0f, 295.0f, 296.0f, 300.0f, 301.0f, 333.0f, 400.0f})
      for (float at : {0.0f, 0.3f, 0.5f, 0.75f, 1.1f}) {
        const float h = 140 + at * 3, cx = 540 + at, cy = 960 + at * 1.7f;
        rt.place({0.0f, 0.0f}, {cx, cy}, {w, h});
        for (int f = 0; f < 2; ++f) {
          eng.step(uitest::kFrame);
          rs.render(r, 540, 960);
          // The button in pixels (half the canvas, y down), two pixels in from each side.
          const int x0 = static_cast<int>((cx - w / 2) / 2) + 2, x1 = static_cast<int>((cx + w / 2) / 2) - 2;
          const int y0 = static_cast<int>((1920 - cy - h / 2) / 2) + 2, y1 = static_cast<int>((1920 - cy + h / 2) / 2) - 2;
          for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
              Uint8 red, g, b, a;
              const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
              SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], target->format, &red, &g, &b, &a);
              if (red > 40 && seams++ < 5)
                ADD_FAILURE() << "seam at " << x << "," << y << ": width " << w << ", offset " << at
                              << (f ? ", baked" : ", first sight") << (target == game ? ", game pixels" : ", SDL copy");
            }
        }
      }
  }
  EXPECT_EQ(seams, 0);
  RendererRegistry::forget(gameRenderer);
  SDL_DestroyRenderer(gameRenderer);
  SDL_FreeSurface(game);
}

#include "engine/render/PixelBlend.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/modules/EngineModules.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

Uint32& at(SDL_Surface* s, int x, int y) {
  return *(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x);
}

// Soft-edged picture: colour changes across it, alpha falls from opaque in the middle to nothing
// at the corners.
SDL_Surface* softPicture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPicturePixelFormat);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
      const float d = std::min(1.0f, dx * dx + dy * dy);
      at(s, x, y) = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / w), 180, static_cast<Uint8>(y * 255 / h),
                                static_cast<Uint8>(255 * (1.0f - d)));
    }
  return s;
}

SDL_Surface* opaquePicture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPicturePixelFormat);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(s, x, y) = SDL_MapRGBA(s->format, 40, static_cast<Uint8>((x + y) % 256), 200, 255);
  return s;
}

int channelDifference(Uint32 a, Uint32 b, bool withAlpha) {
  int most = 0;
  for (int shift : {0, 8, 16, 24}) {
    if (shift == 24 && !withAlpha) continue;
    most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  }
  return most;
}

// A backdrop at its own size, soft pictures at their own size, faded, tinted and scaled, one half
// off the left edge, a UI image cut by a mask, and a label.
void buildScene(Scene& scene, bool withLabel) {
  scene.createObject("Main Camera").addComponent<Camera>().setBackgroundColor({0.3f, 0.5f, 0.2f, 1});
  auto place = [&](const std::string& name, SDL_Surface* pixels, Vec3 where) -> SpriteRenderer& {
    Object& o = scene.createObject(name);
    o.transform().localPosition = where;
    return o.addComponent<SpriteRenderer>(std::make_shared<const Sprite>(name, pixels));
  };
  place("backdrop", opaquePicture(300, 200), {0, 4, 0}).setSortingOrder(-1);
  place("soft", softPicture(120, 90), {-1.5f, 4.5f, 0});
  place("faded", softPicture(100, 100), {1.5f, 3.5f, 0}).setColor({1, 1, 1, 0.6f});
  SpriteRenderer& tinted = place("tinted", softPicture(80, 80), {-2, -2, 0});
  tinted.setColor({1, 0.5f, 0.8f, 1});
  tinted.object().transform().localScale = {1.5f, 1.5f, 1};
  place("edge", softPicture(100, 100), {-5.4f, 0, 0});
  Object& canvas = uitest::canvasObject(scene);
  Object& window = uitest::box(canvas, "window", 540, 600, 300, 200);
  window.addComponent<RectMask>();
  Image& inside = uitest::imageBox(window, "inside", 150, 100, 400, 400);
  inside.setSprite(std::make_shared<const Sprite>("inside", softPicture(200, 200)));
  if (withLabel) {
    Object& box = uitest::box(canvas, "label", 540, 300, 800, 200);
    Label& label = box.addComponent<Label>("Wand <color=red>42</color>");
    label.setFontSize(80);
  }
}

// Draws four frames of the scene onto a new 540 x 960 surface; the pictures go straight into its
// pixels when direct. Gives the surface and how many pictures went straight in the last frame.
std::pair<SDL_Surface*, int> drawScene(Uint32 format, bool direct) {
  EngineWithModules eng;
  RenderSystem& rs = eng.service<RenderSystem>();
  buildScene(eng.scenes().activateEmptyScene(), rs.fonts().available());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, format);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (direct) RendererRegistry::setSoftwareTarget(renderer, surface);
  // The scaled and tinted pictures are drawn from baked copies from the second frame on.
  for (int f = 0; f < 4; ++f) {
    eng.step(uitest::kFrame);
    rs.render(renderer, 540, 960);
  }
  const int directDraws = rs.lastFrame().directDraws;
  RendererRegistry::forget(renderer);
  SDL_DestroyRenderer(renderer);
  return {surface, directDraws};
}

}  // namespace

// The same frames drawn twice, once with pictures going straight into the target's pixels and
// once all through SDL, on both kinds of target a window has.
TEST(PixelBlend, AFrameDrawnIntoThePixelsLooksLikeSdlDrawingIt) {
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    auto [direct, directDraws] = drawScene(format, true);
    auto [bySdl, sdlDirectDraws] = drawScene(format, false);
    EXPECT_GE(directDraws, 6);
    EXPECT_EQ(sdlDirectDraws, 0) << "a renderer whose pixels are not known draws through SDL";

    const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        const int d = channelDifference(at(direct, x, y), at(bySdl, x, y), withAlpha);
        if (d > worst) {
          worst = d;
          wx = x;
          wy = y;
        }
      }
    EXPECT_LE(worst, 3) << "blending rounds a little differently, no more; worst at " << wx << "," << wy << ": "
                        << std::hex << at(direct, wx, wy) << " against " << at(bySdl, wx, wy);
    // Something was drawn at all: the soft picture's middle is its own colour over the backdrop.
    Uint8 r, g, b;
    SDL_GetRGB(at(direct, 270 - 75, 480 - 225), direct->format, &r, &g, &b);
    EXPECT_NEAR(g, 180, 3);
    SDL_FreeSurface(direct);
    SDL_FreeSurface(bySdl);
  }
}

TEST(PixelBlend, DrawsOnlyInsideTheClipTheTargetAndThePicture) {
  // An opaque 4 x 4 picture of value 0xff000000 | index onto a 10 x 10 target of zeros.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, kPicturePixelFormat);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) at(picture, x, y) = 0xff000000u | Uint32(y * 4 + x + 1);
  struct Case {
    const char* what;
    SDL_Rect clip, from;
    int x, y;
    int drawn;  // pixels written
    int firstX, firstY;
    Uint32 firstValue;  // at (firstX, firstY)
  };
  const Case cases[] = {
      {"whole picture", {0, 0, 10, 10}, {0, 0, 4, 4}, 2, 3, 16, 2, 3, 0xff000001u},
      {"off the top left", {0, 0, 10, 10}, {0, 0, 4, 4}, -2, -1, 6, 0, 0, 0xff000007u},
      {"off the bottom right", {0, 0, 10, 10}, {0, 0, 4, 4}, 8, 9, 2, 8, 9, 0xff000001u},
      {"cut by the clip", {3, 3, 2, 2}, {0, 0, 4, 4}, 2, 2, 4, 3, 3, 0xff000006u},
      {"a part of the picture", {0, 0, 10, 10}, {1, 2, 2, 2}, 0, 0, 4, 0, 0, 0xff00000au},
      {"a part reaching past the picture", {0, 0, 10, 10}, {2, 2, 5, 5}, 0, 0, 4, 0, 0, 0xff00000bu},
      {"clip outside the target", {20, 20, 5, 5}, {0, 0, 4, 4}, 0, 0, 0, 0, 0, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool copy : {true, false}) {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(target, nullptr, 0);
      ASSERT_TRUE(PixelBlend::canDrawOnto(target));
      PixelBlend::draw(target, c.clip, picture, c.from, c.x, c.y, 255, copy);
      int drawn = 0;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) drawn += at(target, x, y) != 0;
      EXPECT_EQ(drawn, c.drawn) << (copy ? "copied" : "blended");
      EXPECT_EQ(at(target, c.firstX, c.firstY), c.firstValue) << (copy ? "copied" : "blended");
      SDL_FreeSurface(target);
    }
  }
  SDL_FreeSurface(picture);
}

TEST(PixelBlend, BlendsStraightAlphaAndFadesAsSdlDoes) {
  // One row of every kind of pixel (four at a time and the rest one by one take the same sums):
  // transparent, opaque, half and a quarter covered, over a grey target with and without a fade.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 7, 1, 32, kPicturePixelFormat);
  const Uint32 pixels[7] = {0x00ff0000u, 0xff00ff00u, 0x800000ffu, 0x40ffffffu, 0xc0102030u, 0x01ffffffu, 0xfe000000u};
  for (int x = 0; x < 7; ++x) at(picture, x, 0) = pixels[x];
  for (Uint8 fade : {Uint8(255), Uint8(128), Uint8(30)}) {
    SCOPED_TRACE(int(fade));
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 7, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 7, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(ours, nullptr, 0xff808080u);
    SDL_FillRect(sdl, nullptr, 0xff808080u);
    PixelBlend::draw(ours, SDL_Rect{0, 0, 7, 1}, picture, SDL_Rect{0, 0, 7, 1}, 0, 0, fade, false);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture, fade);
    SDL_BlitSurface(picture, nullptr, sdl, nullptr);
    for (int x = 0; x < 7; ++x) EXPECT_LE(channelDifference(at(ours, x, 0), at(sdl, x, 0), true), 2) << "pixel " << x;
    EXPECT_EQ(at(ours, 0, 0), 0xff808080u) << "transparent leaves the target as it was";
    if (fade == 255) {
      EXPECT_EQ(at(ours, 1, 0), 0xff00ff00u) << "opaque replaces it";
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
  SDL_FreeSurface(picture);
}

namespace {

// One frame of turned, scaled, tinted and mirrored soft pictures, smoothly scaled as in
// the window; straight into the pixels when direct, otherwise all through SDL.
SDL_Surface* drawTurnedScene(bool direct) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  EngineWithModules eng;
  RenderSystem& rs = eng.service<RenderSystem>();
  Scene& scene = eng.scenes().activateEmptyScene();
  scene.createObject("Main Camera").addComponent<Camera>().setBackgroundColor({0.3f, 0.5f, 0.2f, 1});
  auto place = [&](const std::string& name, SDL_Surface* pixels, Vec3 where, float degrees, Vec3 scale) {
    Object& o = scene.createObject(name);
    o.transform().localPosition = where;
    o.transform().localRotation = degrees;
    o.transform().localScale = scale;
    return &o.addComponent<SpriteRenderer>(std::make_shared<const Sprite>(name, pixels));
  };
  // The muzzle flash: small, turned 30 degrees.
  place("flash", softPicture(120, 90), {-1.5f, 2.5f, 0}, 30, {0.6f, 0.6f, 1});
  place("turnedTinted", softPicture(100, 100), {1.5f, 2.0f, 0}, -75, {1.3f, 0.9f, 1})->setColor({1, 0.5f, 0.8f, 0.7f});
  place("turnedMirrored", softPicture(80, 60), {-1.0f, -2.0f, 0}, 140, {-1.5f, 1.5f, 1});
  // Half off the right edge, scaled up.
  place("edge", softPicture(100, 100), {2.6f, -1.0f, 0}, 10, {2, 2, 1});
  // Scaled and tinted at first sight: not baked yet.
  place("scaled", softPicture(90, 90), {0, -4.0f, 0}, 0, {0.7f, 1.7f, 1})->setColor({0.6f, 1, 1, 0.8f});
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (direct) RendererRegistry::setSoftwareTarget(renderer, surface);
  eng.step(uitest::kFrame);
  rs.render(renderer, 540, 960);
  RendererRegistry::forget(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nullptr);
  return surface;
}

}  // namespace

// SDL makes a surface or two for each turned or scaled draw; drawn straight into the pixels they
// look the same: the edges may fall a pixel apart, the insides match closely.
TEST(PixelBlend, TurnedAndScaledPicturesLookLikeSdlDrawingThem) {
  SDL_Surface* direct = drawTurnedScene(true);
  SDL_Surface* bySdl = drawTurnedScene(false);
  long long total = 0;
  int far = 0, drawn = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      const int d = channelDifference(at(direct, x, y), at(bySdl, x, y), false);
      total += d;
      if (d > 40) ++far;
      if (at(bySdl, x, y) != at(bySdl, 0, 0)) ++drawn;
    }
  EXPECT_GT(drawn, 10000) << "the pictures were drawn";
  EXPECT_LT(double(total) / (540.0 * 960.0), 0.5) << "mean difference per pixel";
  EXPECT_LT(far, drawn / 500) << "pixels clearly apart (edges a pixel off)";
  // The flash's middle shows its own colour over the background in both.
  const int fx = 194, fy = 354;
  EXPECT_GT(channelDifference(at(direct, fx, fy), at(direct, 0, 0), false), 40);
  EXPECT_LE(channelDifference(at(direct, fx, fy), at(bySdl, fx, fy), false), 10);
  SDL_FreeSurface(direct);
  SDL_FreeSurface(bySdl);
}

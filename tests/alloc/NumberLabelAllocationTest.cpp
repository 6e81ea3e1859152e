#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/modules/EngineModules.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererRegistry.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Frames drawn as the window draws in software: straight into 32-bit pixels, only what changed.
struct NumberLabels : ::testing::Test {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& canvas = uitest::canvasObject(scene);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RenderSystem& rs = eng.service<RenderSystem>();

  void SetUp() override {
    if (!alloccount::available()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    FontLibrary probe;
    if (!probe.available()) GTEST_SKIP() << "no font at " << FontLibrary::systemFontPath();
    ASSERT_NE(renderer, nullptr);
    RendererRegistry::setSoftwareTarget(renderer, surface);
    rs.setPartialRedraw(true);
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
  Label& label(const std::string& name, float x, float y, float w, float h) {
    return uitest::box(canvas, name, x, y, w, h).addComponent<Label>("0");
  }
};

}  // namespace

// A purse counting up by best fit, a tinted damage number and one popping in and out change every
// frame: after their first second on screen a frame allocates nothing, also when the purse passes
// 9,999 and its text is fitted at a size it never had (made ahead).
TEST_F(NumberLabels, ChangingNumbersDrawWithoutAllocating) {
  Label& purse = label("purse", 540, 1700, 150, 80);
  purse.setBestFit(true);
  purse.setBestFitRange(20, 48);
  purse.setFontStyle(FontLibrary::Bold);
  Label& damage = label("damage", 540, 1000, 520, 120);
  damage.setFontSize(64);
  damage.setAlignment(Label::Alignment::MiddleCenter);
  damage.setColor({1.0f, 0.8f, 0.2f, 1.0f});
  Label& pop = label("pop", 540, 600, 300, 100);
  pop.setFontSize(44);
  pop.setColor({1.0f, 1.0f, 1.0f, 0.7f});

  long silver = 9000;
  auto step = [&](int i) {
    silver += 7 + i % 13;
    purse.setText(std::to_string(silver));
    damage.setText(std::to_string(100 + (i * 37) % 900));
    pop.setText(std::to_string(i % 100) + "%");
    const float s = 1.0f + 0.05f * static_cast<float>(i % 4);
    pop.object().transform().localScale = {s, s, 1};
    frame();
  };
  for (int i = 0; i < 60; ++i) step(i);
  ASSERT_LT(silver, 10000);
  const auto rastersBefore = rs.text().rasterizations();
  alloccount::start();
  for (int i = 60; i < 300; ++i) step(i);
  const long allocations = alloccount::stop();
  EXPECT_EQ(allocations, 0) << "in 240 frames";
  EXPECT_EQ(rs.text().rasterizations() - rastersBefore, 3 * 240) << "every label drawn again every frame";
  EXPECT_GT(silver, 10000);
  EXPECT_GT(purse.textSize().x, 0.0f);
}

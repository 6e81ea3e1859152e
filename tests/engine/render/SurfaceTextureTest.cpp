#include "engine/render/SurfaceTexture.h"

#include <gtest/gtest.h>

#include "engine/render/BakedCopyCache.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RendererRegistry.h"

using namespace engine;

namespace {

SDL_Surface* redPicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, kPicturePixelFormat);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  return s;
}

SDL_Color firstPixel(SDL_Surface* s) {
  SDL_Color c{};
  SDL_GetRGBA(*static_cast<const Uint32*>(s->pixels), s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

struct SoftwareTarget : ::testing::Test {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, kPicturePixelFormat);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  void TearDown() override {
    RendererRegistry::forget(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
};

}  // namespace

TEST_F(SoftwareTarget, PixelsLetGoAfterTheUploadAreReadFromTheTextureAndMadeAgainOnlyWhenAskedFor) {
  int remakes = 0;
  SurfaceTexture picture(redPicture());
  picture.releaseAfterUpload([&] {
    ++remakes;
    return redPicture();
  });
  ASSERT_TRUE(picture.texture(renderer));
  EXPECT_EQ(picture.surface(), nullptr) << "the texture is the one copy kept";
  EXPECT_TRUE(picture.hasPixels());
  EXPECT_EQ(picture.width(), 8);

  SDL_Surface* inTexture = picture.readable(renderer);
  ASSERT_TRUE(inTexture);
  EXPECT_EQ(firstPixel(inTexture).r, 255);
  EXPECT_EQ(remakes, 0) << "read in place from the software renderer's texture";

  // A scaled copy is baked from the texture's pixels, still without decoding anything again.
  BakedCopyCache bakes;
  EXPECT_EQ(bakes.find(renderer, picture, nullptr, 16, 16, {255, 255, 255, 255}), nullptr) << "first sight";
  bakes.nextFrame();
  EXPECT_TRUE(bakes.find(renderer, picture, nullptr, 16, 16, {255, 255, 255, 255}));
  EXPECT_EQ(bakes.bakes(), 1);
  EXPECT_EQ(remakes, 0);

  ASSERT_TRUE(picture.pixels());
  EXPECT_EQ(firstPixel(picture.pixels()).r, 255);
  EXPECT_EQ(remakes, 1) << "asked for the pixels themselves, they are made again";
}

TEST_F(SoftwareTarget, PixelsNotMarkedForReleaseStayInMemory) {
  SurfaceTexture text(redPicture());
  ASSERT_TRUE(text.texture(renderer));
  EXPECT_TRUE(text.surface()) << "text and stand-ins keep their pixels";
}

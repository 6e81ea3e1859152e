/*
 * Checks when a picture's pixels stay in memory, when only the texture holds them, and when they
 * have to be made again. Small red pictures are uploaded to a software renderer, and a baked copy
 * cache makes scaled copies of them. A picture gives up its pixels only if it was marked for
 * release, and then on upload, so the marking comes before the first request for a texture.
 */
#include "engine/render/SurfaceTexture.h"

#include <gtest/gtest.h>

#include "engine/render/BakedCopyCache.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RendererRegistry.h"

using namespace engine;

namespace {

// Each call allocates a new surface, handed either to a SurfaceTexture or back from its remake
// callback; the tests never free it themselves.
SDL_Surface* redPicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, kPicturePixelFormat);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  return s;
}

// Reads the top left pixel as one Uint32, so the surface must be non-null and 32 bits deep.
SDL_Color firstPixel(SDL_Surface* s) {
  SDL_Color c{};
  SDL_GetRGBA(*static_cast<const Uint32*>(s->pixels), s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

struct SoftwareTarget : ::testing::Test {
  // Members are initialised in the order they are declared, so the target must stay above the
  // renderer that draws into it.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, kPicturePixelFormat);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  void TearDown() override {
    // The renderer is forgotten while its pointer is still valid, and destroyed before the surface
    // it draws into.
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
  // The first request for a size only notes it and returns null; the same request in the next
  // frame makes the copy.
  EXPECT_EQ(bakes.find(renderer, picture, nullptr, 16, 16, {255, 255, 255, 255}), nullptr) << "first sight";
  bakes.nextFrame();
  EXPECT_TRUE(bakes.find(renderer, picture, nullptr, 16, 16, {255, 255, 255, 255}));
  EXPECT_EQ(bakes.bakes(), 1);
  EXPECT_EQ(remakes, 0);

  // Unlike surface(), which just reports what is in memory, pixels() runs the callback when the
  // pixels are gone.
  ASSERT_TRUE(picture.pixels());
  EXPECT_EQ(firstPixel(picture.pixels()).r, 255);
  EXPECT_EQ(remakes, 1) << "asked for the pixels themselves, they are made again";
}

TEST_F(SoftwareTarget, PixelsNotMarkedForReleaseStayInMemory) {
  SurfaceTexture text(redPicture());
  ASSERT_TRUE(text.texture(renderer));
  EXPECT_TRUE(text.surface()) << "text and stand-ins keep their pixels";
}

TEST_F(SoftwareTarget, APictureNotYetUploadedCanBeBakedAtFirstSightWithoutItsFullSizeTexture) {
  // As a hardware renderer does for a background shown small: the pixels in memory are scaled
  // into the copy at once, and the full-size texture is never made.
  SurfaceTexture picture(redPicture());
  picture.setOpaque(true);
  picture.releaseAfterUpload([] { return redPicture(); });
  const SDL_Rect whole{0, 0, 8, 8};
  const SDL_Color plain{255, 255, 255, 255};
  // 4 is half of the picture's 8 pixels and qualifies; 7 is too close to 8.
  ASSERT_TRUE(BakedCopyCache::mayStandIn(picture, whole, 4, 4, plain, SDL_FLIP_NONE));
  EXPECT_FALSE(BakedCopyCache::mayStandIn(picture, whole, 7, 7, plain, SDL_FLIP_NONE)) << "not well below its size";
  EXPECT_FALSE(BakedCopyCache::mayStandIn(picture, whole, 4, 4, {255, 255, 255, 128}, SDL_FLIP_NONE)) << "faded";
  BakedCopyCache bakes;
  // The last argument asks for a copy at first sight, so no nextFrame() is needed before it.
  const SurfaceTexture* copy = bakes.find(renderer, picture, nullptr, 4, 4, plain, SDL_FLIP_NONE, true);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(bakes.bakes(), 1);
  EXPECT_FALSE(picture.holdsTexture());
  EXPECT_EQ(bakes.find(renderer, picture, nullptr, 4, 4, plain, SDL_FLIP_NONE, true), copy) << "the same copy after";
  EXPECT_EQ(bakes.bakes(), 1);
}

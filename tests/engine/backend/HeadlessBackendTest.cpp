/*
 * Runs the engine with no window and checks the frame loop, the pictures taken from it and the
 * work postponed until the first frame has been shown. runFrame() steps the engine by a fixed 1/60
 * s and returns false after a quit, while drawing waits until a picture is asked for. Captured
 * pictures are tightly packed RGBA, read back here by size or by single pixels. The backend works
 * on an engine it does not own, so each test creates the engine first and lets the backend go
 * before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/modules/EngineModules.h"
#include "engine/backend/Backend.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetsTestArchive.h"
#include "engine/assets/PngTestFiles.h"

using namespace engine;
using assets_test::TempDir;

namespace {
struct PngSize {
  int w = 0, h = 0;
};
// Takes the size from the written file, so it is checked apart from what the backend reports.
PngSize readPng(const std::filesystem::path& p) {
  png_test::RgbaPicture picture = png_test::readRgbaFile(p);
  return {picture.width, picture.height};
}
}  // namespace

TEST(BackendHeadless, ScreenshotIsAValidPngOfThePictureSize) {
  const PngSize sizes[] = {{540, 960}, {1080, 1920}};
  for (auto size : sizes) {
    TempDir dir;
    EngineWithModules eng;
    eng.scenes().activateEmptyScene();
    auto backend = createHeadlessBackend(eng, {.width = size.w, .height = size.h});
    ASSERT_TRUE(backend->runFrame());
    // The test does not make the shots folder itself, so the capture has to cope with a parent
    // that is missing.
    auto file = dir.path / "shots" / "frame.png";
    ASSERT_TRUE(backend->captureScreenshot(file));
    auto bytes = assets_test::readFile(file);
    ASSERT_GE(bytes.size(), 8u);
    // The letters follow the first byte of the PNG signature, hence indexes 1 to 3.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    EXPECT_EQ(bytes[3], 'G');
    PngSize got = readPng(file);
    EXPECT_EQ(got.w, size.w);
    EXPECT_EQ(got.h, size.h);
    EXPECT_EQ(eng.app().screenWidth(), size.w);
    EXPECT_EQ(eng.app().screenHeight(), size.h);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part")) << "no temporary left behind";
  }
}

TEST(BackendHeadless, FramesRunAtAFixedSixtiethAndTakeQueuedInput) {
  EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  auto backend = createHeadlessBackend(eng);
  EXPECT_TRUE(backend->headless());
  eng.queueInput({InputEvent::Kind::PointerDown, {540, 960}});
  ASSERT_TRUE(backend->runFrame());
  EXPECT_TRUE(eng.input().pointerPressed());
  EXPECT_EQ(eng.input().pointerPosition(), (Vec2{540, 960}));
  // One frame has already run, so 59 more make 60 frames of 1/60 s, which is one second.
  for (int i = 0; i < 59; ++i) backend->runFrame();
  EXPECT_NEAR(eng.time().realTime(), 1.0, 1e-9);
  EXPECT_EQ(eng.time().frameCount(), 60);
  eng.queueInput({InputEvent::Kind::Quit, {}});
  // The quit is taken from the queue by the very frame that reports the end.
  EXPECT_FALSE(backend->runFrame()) << "a quit ends the run";
}

TEST(BackendHeadless, DrawsOnlyWhenAPictureIsAskedForUnlessToldOtherwise) {
  EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  HeadlessBackend lazy(eng, {});
  for (int i = 0; i < 10; ++i) lazy.runFrame();
  // Ten frames were stepped, yet none was drawn; the capture below draws the first.
  EXPECT_EQ(lazy.framesDrawn(), 0);
  ASSERT_TRUE(lazy.captureFrame());
  EXPECT_EQ(lazy.framesDrawn(), 1);
}

TEST(BackendHeadless, GameCodeCapturesThroughTheEngineWithoutKnowingTheBackend) {
  TempDir dir;
  EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  auto& capture = eng.service<ScreenCapture>();
  EXPECT_FALSE(capture.capture()) << "no backend, no picture";
  {
    // The inner scope destroys the backend while the engine lives on, so that the last capture()
    // can show the service has let go of it.
    auto backend = createHeadlessBackend(eng, {.width = 1080, .height = 1920});
    auto image = capture.capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    // The shared screenshot is a strip of the screen.
    auto strip = image->crop(0, 1000, 1080, 485);
    EXPECT_EQ(strip.width, 1080);
    EXPECT_EQ(strip.height, 485);
    ASSERT_TRUE(strip.savePng(dir.path / "shared_img.png"));
    EXPECT_EQ(readPng(dir.path / "shared_img.png").h, 485);
  }
  EXPECT_FALSE(capture.capture()) << "a backend that is gone leaves no dangling capturer";
}

TEST(BackendHeadless, CropIsHeldToThePicture) {
  CapturedImage image{4, 3, std::vector<std::uint8_t>(4 * 3 * 4)};
  // Each byte holds its own index, so a value in the cropped picture tells where it came from. The
  // 48 bytes fit without wrapping.
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i);
  auto part = image.crop(2, 1, 10, 10);
  // From (2,1) in a 4 x 3 picture only 4 - 2 = 2 columns and 3 - 1 = 2 rows remain of the 10 x 10
  // asked for.
  EXPECT_EQ(part.width, 2);
  EXPECT_EQ(part.height, 2);
  EXPECT_EQ(part.rgba[0], (1 * 4 + 2) * 4) << "starts at pixel (2,1)";
  // A left edge beyond the picture gives an empty crop, not an error.
  EXPECT_EQ(image.crop(5, 0, 2, 2).width, 0);
  EXPECT_FALSE(CapturedImage{}.savePng("/nonexistent/never.png"));
}

TEST(BackendHeadless, RefusesImpossiblePictureSizes) {
  EngineWithModules eng;
  EXPECT_THROW(createHeadlessBackend(eng, {.width = 0, .height = 960}), BackendError);
}

#include "engine/render/SpriteRenderer.h"

namespace {
// A red square of one world unit at the world's origin: the middle of the screen.
engine::SpritePtr redSquare() {
  // At 100 pixels to the unit, 100 pixels make the square one unit wide.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  return std::make_shared<engine::Sprite>("red", s);
}
// Rows follow each other without padding, four bytes to a pixel, so pixel (x, y) starts at (y *
// width + x) * 4. There is no bounds check: the caller must stay inside the picture.
std::array<int, 4> pixel(const CapturedImage& image, int x, int y) {
  const auto* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(BackendHeadless, ScreenshotShowsTheLiveScene) {
  EngineWithModules eng;
  auto& scene = eng.scenes().activateEmptyScene();
  scene.createObject("red").addComponent<SpriteRenderer>().setSprite(redSquare());
  auto backend = createHeadlessBackend(eng, {.width = 540, .height = 960});
  backend->runFrame();
  auto image = backend->captureFrame();
  ASSERT_TRUE(image);
  // 100 px per unit at 1080 wide is 50 px at 540: the square spans 245..295 x 455..505.
  EXPECT_EQ(pixel(*image, 270, 480), (std::array<int, 4>{255, 0, 0, 255}));
  // Five pixels inside the top left corner at (245, 455), while x 240 below is five pixels outside
  // the left edge. Together they pin both size and place.
  EXPECT_EQ(pixel(*image, 250, 460), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_NE(pixel(*image, 240, 480), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_NE(pixel(*image, 10, 10), (std::array<int, 4>{255, 0, 0, 255}));
}

// The headless picture's size is the window's size for the pictures too: the shipped background
// decodes at the size that picture draws it.
TEST(HeadlessPictureSize, TheShippedBackgroundDecodesAtTheSizeThePictureDrawsIt) {
  const auto archivePath = std::filesystem::path(VELORINE_DEFAULT_STREAMING_ASSETS) / "newbundle";
  struct Case {
    int width, height, decoded;
  };
  for (Case c : {Case{540, 960, 540}, Case{1080, 1920, 1080}}) {
    engine::EngineWithModules eng;
    // Created before the sprite is requested, because the output size has to be known when the
    // background is decoded.
    auto backend = engine::createHeadlessBackend(eng, {.width = c.width, .height = c.height});
    auto& store = eng.service<engine::AssetStore>();
    store.setArchive(engine::AssetArchive::open(archivePath));
    auto background = store.sprite("bg_battle");
    ASSERT_TRUE(background);
    ASSERT_TRUE(background->pixels());
    // The decoded surface follows the output width, while width() stays at 1080, so layout does
    // not change with the size of the picture.
    EXPECT_EQ(background->pixels()->w, c.decoded) << c.width << " x " << c.height;
    EXPECT_EQ(background->width(), 1080) << "placed as the whole picture";
  }
}

TEST(BackendHeadless, WorkForAfterTheFirstFrameRunsOnceThatFrameShowsAScene) {
  EngineWithModules eng;
  auto backend = createHeadlessBackend(eng);
  int runs = 0;
  // Queued before there is a scene. The first frame leaves it waiting, the second runs it, and the
  // third shows that it is not run again.
  eng.scenes().afterFirstFrame([&] { ++runs; });
  ASSERT_TRUE(backend->runFrame());
  EXPECT_EQ(runs, 0) << "a frame without a scene shows nothing";
  eng.scenes().activateEmptyScene();
  ASSERT_TRUE(backend->runFrame());
  EXPECT_EQ(runs, 1);
  backend->runFrame();
  EXPECT_EQ(runs, 1);
}

namespace {
// Asks, in its start and each update, for work the frame does not show; logs when each runs.
struct SaveAsker : Component {
  std::vector<std::string>* log = nullptr;
  void ask() {
    const std::string frame = std::to_string(engine().time().frameCount());
    // The frame number is fixed when the work is asked for, so the log names the asking frame even
    // if the work runs later. Copying the log pointer keeps the callback independent of this
    // component.
    engine().scenes().soonAfterFirstFrame([log = log, frame] { log->push_back("written, asked in frame " + frame); });
  }
  void start() override { ask(); }
  void update() override { ask(); }
};
}  // namespace

// The first start's save waits for the first frame's present; before the frames, and from the
// second frame on, it is written at once.
TEST(BackendHeadless, WorkTheFirstFrameNeedNotWaitForRunsRightAfterItsPresent) {
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  auto backend = createHeadlessBackend(eng);
  std::vector<std::string> log;
  eng.scenes().soonAfterFirstFrame([&] { log.push_back("written before the frames"); });
  // No frame is under way yet, so the work has already run when the call returns.
  EXPECT_EQ(log, std::vector<std::string>{"written before the frames"});
  // The pointer must be set before the first frame, because start() and update() hand it to work
  // that writes through it.
  scene.createObject("asker").addComponent<SaveAsker>().log = &log;
  eng.scenes().afterFirstFrame([&] { log.push_back("frame 1 on the screen"); });
  ASSERT_TRUE(backend->runFrame());
  // Frame 1 asks twice, once from start() and once from update(). Both wait until the frame is
  // presented and come after the afterFirstFrame work.
  EXPECT_EQ(log, (std::vector<std::string>{"written before the frames", "frame 1 on the screen", "written, asked in frame 1",
                                           "written, asked in frame 1"}));
  log.clear();
  ASSERT_TRUE(backend->runFrame());
  // start() does not run again, so only the update asks.
  EXPECT_EQ(log, std::vector<std::string>{"written, asked in frame 2"});
}

TEST(BackendHeadless, AFaultFoundAfterTheFirstFrameComesOutOfThatFrameOnce) {
  EngineWithModules eng;
  eng.scenes().activateEmptyScene();
  auto backend = createHeadlessBackend(eng);
  eng.scenes().afterFirstFrame([] { throw std::runtime_error("a bad file"); });
  // The exception passes through runFrame() to its caller. The failed work must be gone from the
  // queue by then, or the next frame would throw it again.
  EXPECT_THROW(backend->runFrame(), std::runtime_error);
  EXPECT_NO_THROW(backend->runFrame());
}

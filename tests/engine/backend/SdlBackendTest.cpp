#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdlib>

#include "engine/modules/EngineModules.h"
#include "engine/automation/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/StartupTimeline.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetsTestArchive.h"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {
// No display and no sound card needed: SDL's dummy drivers stand in.
struct SdlFixture : ::testing::Test {
  // SDL reads these variables when its video and audio start, so they have to be set before a test
  // body builds its backend. The last argument overwrites values already in the environment.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The engine must stay declared before the scene, whose initialiser uses it.
  EngineWithModules eng;
  Scene& scene = eng.scenes().activateEmptyScene();
};

// SDL copies the event into its queue, so a local is enough. SDL_PushEvent gives 1 when the event
// was queued, 0 when it was filtered out and a negative number on error. A failed ASSERT here
// leaves only this helper, and the calling test goes on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Positions are in window points, not canvas units; the mapping to the canvas is part of what the
// tests check.
SDL_Event click(Uint32 type, int x, int y, SDL_Window* window) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
}  // namespace

TEST_F(SdlFixture, OpensAPortraitWindowFallingBackToSoftware) {
  SdlBackend backend(eng, {.sound = false});
  EXPECT_FALSE(backend.headless());
  int w = 0, h = 0;
  SDL_GetWindowSize(backend.window(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_TRUE(SDL_GetWindowFlags(backend.window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(backend.softwareRenderer()) << "the dummy driver has no hardware renderer";
  EXPECT_EQ(backend.letterbox().viewport(), (Letterbox::Area{0, 0, 540, 960}));
  EXPECT_EQ(eng.app().screenWidth(), 540);
  EXPECT_EQ(eng.app().screenHeight(), 960);
}

// The default window is 540 wide and the canvas 1080, so a click at (135, 240) arrives as (270,
// 480). The press and the key share one frame, the release gets a frame of its own, and the quit
// event makes runFrame return false.
TEST_F(SdlFixture, PlatformEventsReachTheEngineAsGameInput) {
  SdlBackend backend(eng, {.sound = false});
  push(click(SDL_MOUSEBUTTONDOWN, 135, 240, backend.window()));
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  push(esc);
  ASSERT_TRUE(backend.runFrame());
  EXPECT_TRUE(eng.input().pointerPressed());
  EXPECT_EQ(eng.input().pointerPosition(), (Vec2{270, 480}));
  EXPECT_TRUE(eng.input().backPressed());

  push(click(SDL_MOUSEBUTTONUP, 135, 240, backend.window()));
  ASSERT_TRUE(backend.runFrame());
  EXPECT_TRUE(eng.input().pointerReleased());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(backend.runFrame());
  EXPECT_TRUE(eng.quitRequested());
}

TEST_F(SdlFixture, ResizedWindowIsLetterboxedAndScreenshotsKeepTheCanvasShape) {
  assets_test::TempDir dir;
  SdlBackend backend(eng, {.sound = false});
  SDL_SetWindowSize(backend.window(), 1000, 960);
  backend.runFrame();
  EXPECT_EQ(backend.letterbox().viewport(), (Letterbox::Area{230, 0, 540, 960}));
  EXPECT_EQ(eng.app().screenWidth(), 1000);

  // The left bar is 230 wide, so this click lies 54 points into the canvas area and 96 down, which
  // doubles to (108, 192).
  push(click(SDL_MOUSEBUTTONDOWN, 230 + 54, 96, backend.window()));
  backend.runFrame();
  EXPECT_EQ(eng.input().pointerPosition(), (Vec2{108, 192}));

  auto file = dir.path / "window.png";
  ASSERT_TRUE(backend.captureScreenshot(file));
  png_test::RgbaPicture png = png_test::readRgbaFile(file);
  EXPECT_EQ(png.width, 540);
  EXPECT_EQ(png.height, 960);
}

// SDL_mixer is opened with the sound device, not at start: each half runs in a fresh process.
TEST_F(SdlFixture, TheMixerLibraryIsLoadedOnlyWithSound) {
  // The threadsafe style starts the test program anew for each death test, so a mixer loaded by an
  // earlier test can't show up here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking doesn't
  // load it.
  auto mixerLoaded = [] { return dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr; };
  for (bool sound : {false, true}) {
    SCOPED_TRACE(sound ? "with sound" : "without sound");
    // The child exits with 0 when the library's presence matches the sound option.
    EXPECT_EXIT(
        {
          SdlBackend backend(eng, {.sound = sound});
          backend.runFrame();
          std::exit(mixerLoaded() == sound ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(SdlFixture, PacesFramesToTheTargetRate) {
  SdlBackend backend(eng, {.sound = false});
  eng.app().setTargetFrameRate(30);
  backend.runFrame();
  backend.runFrame();
  // Frames are due on a grid of thirtieths from here, and sleeping never ends before a due time:
  // six more frames take at least six thirtieths, less the one late wake-up the grid makes up for
  // (a single frame after a late one may be shorter, so the rate holds exactly on average).
  const double lateWakeUp = eng.time().realDeltaTime() - 1.0 / 30.0;
  double elapsed = 0.0;
  for (int i = 0; i < 6; ++i) {
    backend.runFrame();
    elapsed += eng.time().realDeltaTime();
  }
  EXPECT_GE(elapsed, 6.0 / 30.0 - std::max(lateWakeUp, 0.0) - 1e-4);
}

TEST_F(SdlFixture, SoundGoesThroughTheMixerAndIsStillRecorded) {
  auto& automation = eng.service<Automation>();
  SdlBackend backend(eng, {.sound = true});
  auto& audio = eng.service<AudioSystem>();
  // Without this check the test could pass on the silent device and say nothing about the mixer.
  ASSERT_EQ(dynamic_cast<SilentAudioDevice*>(&audio.device()), nullptr) << "the dummy sound driver opens";
  auto clip = std::make_shared<const AudioClip>("mob_comes", assets_test::wavBytes(0.5f), 0.5f);
  AudioSource& source = scene.createObject("speaker").addComponent<AudioSource>();
  source.setClip(clip);
  // Looping keeps the half-second clip from ending by itself while isPlaying is checked. Pausing
  // and resuming add no entry to the sound log: one play gives one line.
  source.setLoop(true);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  audio.setPaused(true);
  EXPECT_TRUE(source.isPlaying()) << "paused, not stopped";
  audio.setPaused(false);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(automation.soundLog(), std::vector<std::string>{"mob_comes"});
}

TEST_F(SdlFixture, AClipTheMixerHoldsLetsItsFileGoAndStillPlays) {
  auto& automation = eng.service<Automation>();
  // Declared before the archive, so the directory is removed only after the archive is gone.
  assets_test::TempDir dir;
  assets_test::Archive::standard().write(dir.path / "newbundle");
  auto archive = AssetArchive::open(dir.path / "newbundle");
  SdlBackend backend(eng, {.sound = true});
  ASSERT_EQ(dynamic_cast<SilentAudioDevice*>(&eng.service<AudioSystem>().device()), nullptr) << "the dummy sound driver opens";
  AudioClipPtr clip = archive->clip("beep");
  AudioSource& source = scene.createObject("speaker").addComponent<AudioSource>();
  source.setClip(clip);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // The data is released by the first play, so the second one has to work without it. Each play is
  // logged, which is why the log ends with two entries.
  EXPECT_FALSE(clip->hasData()) << "the mixer's chunk holds the sound, the file is not kept beside it";
  source.stop();
  source.play();
  EXPECT_TRUE(source.isPlaying()) << "plays again from the chunk";
  EXPECT_FALSE(clip->hasData());
  EXPECT_FALSE(clip->data().empty()) << "read again when asked";
  EXPECT_EQ(automation.soundLog(), (std::vector<std::string>{"beep", "beep"}));
}

TEST_F(SdlFixture, ClosingTheWindowLeavesTheEngineSilentNotBroken) {
  AudioSource& source = scene.createObject("speaker").addComponent<AudioSource>();
  source.setClip(std::make_shared<const AudioClip>("beep", assets_test::wavBytes(0.25f), 0.25f));
  {
    // The inner block destroys the backend while the source and its clip live on in the engine, so
    // the source has to cope with its device going away in mid-play.
    SdlBackend backend(eng, {.sound = true});
    source.play();
  }
  EXPECT_FALSE(source.isPlaying());
  source.play();  // on the silent device now
  EXPECT_TRUE(source.isPlaying());
  eng.app().openUrl("https://example.org/");  // no opener left: only recorded
  EXPECT_EQ(eng.app().openedUrls().size(), 1u);
}

#include "engine/backend/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Takes a picture once the frame is drawn, as the shared screenshot does.
struct EndOfFrameShot : Component {
  // Set by the test right after addComponent; the routine writes through it only once the frame
  // has been drawn, so the target must outlive that frame.
  std::optional<CapturedImage>* out = nullptr;
  void start() override { startRoutine(shoot()); }
  Routine shoot() {
    co_await EndOfFrame{};
    *out = engine().service<ScreenCapture>().capture();
  }
};
}  // namespace

TEST_F(SdlFixture, PictureTakenAtTheEndOfTheFrameShowsThatFrameInsideTheBars) {
  SdlBackend backend(eng, {.sound = false});
  SDL_SetWindowSize(backend.window(), 1000, 960);
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  scene.createObject("red").addComponent<SpriteRenderer>().setSprite(std::make_shared<Sprite>("red", s));
  backend.runFrame();  // takes the new size
  std::optional<CapturedImage> shot;
  scene.createObject("share").addComponent<EndOfFrameShot>().out = &shot;
  backend.runFrame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 540) << "the canvas area, not the bars";
  EXPECT_EQ(shot->height, 960);
  // Pixel (270, 480) is the middle of the canvas area: 480 rows of 540 pixels plus 270, four bytes
  // each, gives offset 1037880. Red there shows that the sprite was drawn before the picture was
  // taken.
  const auto* mid = shot->rgba.data() + (480u * 540 + 270) * 4;
  EXPECT_EQ((std::array<int, 4>{mid[0], mid[1], mid[2], mid[3]}), (std::array<int, 4>{255, 0, 0, 255}));
}

// The choice of renderer is said once, in the --timings lines and the debug log; forced software
// never tries the accelerated one.
TEST_F(SdlFixture, TellsWhichRendererItChose) {
  std::vector<std::string> lines;
  eng.service<StartupTimeline>().setSink([&](const std::string& line) { lines.push_back(line); });
  {
    SdlBackend backend(eng, {.renderer = RendererChoice::Software, .sound = false});
    EXPECT_TRUE(backend.softwareRenderer());
  }
  eng.service<StartupTimeline>().setSink({});
  ASSERT_EQ(std::count(lines.begin(), lines.end(), "renderer software, as --renderer asked"), 1)
      << ::testing::PrintToString(lines);
}

// The game starts the video system and the sound device on a thread of their own while it builds
// its first scene: the window is made at the first use, with the icon asked for before, and the
// scene meanwhile is laid out for the size the window opens at.
TEST_F(SdlFixture, OpenedInTheBackgroundTheWindowIsMadeAtItsFirstUse) {
  eng.app().setScreenSize(1080, 1920);
  SdlBackend backend(eng, {.width = 360, .height = 640, .sound = true, .openInBackground = true});
  EXPECT_EQ(eng.app().screenWidth(), 360);
  EXPECT_EQ(eng.app().screenHeight(), 640);
  const png_test::Bytes icon = png_test::writePng({.width = 2, .height = 2}, png_test::Bytes(16, 255));
  EXPECT_TRUE(backend.setWindowIcon(icon)) << "kept for the window";
  EXPECT_FALSE(backend.setWindowIcon({1, 2, 3})) << "not a picture";
  ASSERT_TRUE(backend.runFrame());
  int w = 0, h = 0;
  SDL_GetWindowSize(backend.window(), &w, &h);
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 640);
  EXPECT_EQ(dynamic_cast<SilentAudioDevice*>(&eng.service<AudioSystem>().device()), nullptr)
      << "the sound device opened on the other thread is the engine's";
  EXPECT_TRUE(backend.setWindowIcon(icon));
}

// A video system that cannot start is said where the window is first needed, not in the constructor.
TEST_F(SdlFixture, OpenedInTheBackgroundAVideoSystemThatCannotStartIsSaidAtOpen) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  SdlBackend backend(eng, {.sound = true, .openInBackground = true});
  try {
    backend.open();
    ADD_FAILURE() << "opened without a video driver";
  } catch (const BackendError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot start the video system"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(backend.open()) << "said once";
  EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&eng.service<AudioSystem>().device()), nullptr);
}

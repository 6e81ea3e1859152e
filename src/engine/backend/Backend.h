#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/RendererChoice.h"
#include "engine/backend/CapturedImage.h"
#include "engine/core/Engine.h"

namespace engine {

class AssetStore;

class StartupTimeline;

// The platform under the engine: a window with sound (SDL2) or nothing at all (headless). Both
// implement this; nothing above the engine knows which one runs.
//
// How the app uses it:
//
//   engine::Engine eng(config);
//   std::unique_ptr<engine::Backend> backend =
//       headless ? engine::createHeadlessBackend(eng, {.width = 540, .height = 960})
//                : engine::createSdlBackend(eng, {.width = 540, .height = 960});  // throws BackendError
//
//   One frame:      bool goOn = backend->runFrame();   // events -> eng.step(delta) -> draw -> pacing
//   The whole run:  while (backend->runFrame()) {}
//   Headless input: eng.queueInput({engine::InputEvent::Kind::PointerDown, {540, 960}}) (canvas
//                   coordinates), then PointerUp, before the next runFrame(); likewise Back,
//                   FocusLost / FocusGained and Quit.
//   Screenshot:     backend->captureScreenshot("shot.png");   // the current frame as a PNG
//                   (game code: eng.service<engine::ScreenCapture>().captureToPng(path))
//   Fatal errors:   catch (const engine::AssetArchiveError& e) { backend->showFatalError(e.what()); return 1; }
//                   (thrown out of runFrame() in the frame where the archive load ends badly)
//   Teardown:       destroy the backend before the engine (it closes the window and the sound
//                   device and unbinds its draw step from the engine).
//
// The headless backend draws only when a picture is asked for (or every frame with
// drawEveryFrame), at 540 x 960 or 1080 x 1920, and runs each frame at a fixed 1/60 s as fast as
// the CPU allows. The SDL backend opens a portrait window (resizable, letterboxed to 9:16,
// high-DPI aware), prefers the hardware renderer and falls back to software, opens the sound
// device (silent when there is none), and paces frames to Application::targetFrameRate().
class Backend : public FramePart {
 public:
  ~Backend() override;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  Engine& engine() const { return engine_; }
  virtual bool headless() const = 0;

  // Moves what the platform reported since the last call into the engine for the next frame.
  virtual void pollEvents() = 0;
  // Real seconds since the previous frame began (headless: always 1/60).
  virtual double frameDelta() = 0;
  // Shows the frame drawn in the Draw step (drawing it first when no step ran since the last).
  virtual void present() = 0;
  // Waits until the next frame is due at Application::targetFrameRate() (headless: never waits).
  virtual void pace() = 0;
  // The current frame, the canvas area only; nothing when it cannot be read.
  virtual std::optional<CapturedImage> captureFrame() = 0;
  // Makes the window now when it is still being opened (WindowOptions::openInBackground); throws
  // BackendError when it cannot be. Nothing otherwise.
  virtual void open() {}
  // Tells the player why the game cannot go on (a dialog where there is a screen; always stderr).
  virtual void showFatalError(const std::string& message);
  // The window's icon from PNG bytes; false (nothing changes) when it does not decode or there is
  // no window.
  virtual bool setWindowIcon(const std::vector<std::uint8_t>& png) { (void)png; return false; }
  // Called in the frame's Draw step, so that routines waiting for the end of the frame (the
  // shared screenshot) find the frame drawn.
  virtual void drawStep() {}
  void frameStep() override { drawStep(); }

  // Writes the current frame as a PNG; false (with a warning in the log) when it cannot.
  bool captureScreenshot(const std::filesystem::path& path);
  // One whole frame: events, the engine's step, drawing, pacing. False once the game is quitting.
  bool runFrame();

 protected:
  // Installs this backend as the engine's screen capture.
  explicit Backend(Engine& engine);

 private:
  Engine& engine_;
  StartupTimeline& timeline_;
  bool markedFirstFrame_ = false, markedInteractive_ = false, checkedAfterFirstFrame_ = false;
  // Found once: the engine's services live as long as the engine.
  AssetStore* assets_ = nullptr;
};

// The platform could not give what the game needs (no video, no window, no renderer).
class BackendError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Velorine";
  // Automatic: the accelerated renderer, unless its OpenGL draws on the CPU (then SDL's software
  // renderer, which is far cheaper); Software or Gpu force one (--renderer).
  RendererChoice renderer = RendererChoice::Automatic;
  // For Automatic: a program that answers what the machine's OpenGL is in a process of its own
  // (see OpenGlProbe.h; the game is its own probe), so that the window's process never loads the
  // GL driver only to find it draws on the CPU; and the file where the answer is remembered for
  // the next start. Without a probe the accelerated renderer is made and asked itself.
  std::filesystem::path openGlProbe;
  std::filesystem::path openGlMemory;
  // Open the sound device (falls back to silence when there is none).
  bool sound = true;
  // The display connection and the sound device are opened on a thread of their own, while the
  // game builds its first scene; the window is made at the backend's first use (Backend::open,
  // the first frame), and a BackendError comes from there. Otherwise, and where the platform
  // wants its video on the main thread, all of it in the constructor.
  bool openInBackground = false;
};

struct HeadlessOptions {
  // The size of the picture drawn for screenshots: 540 x 960 or the full 1080 x 1920.
  int width = 540;
  int height = 960;
  // Draw every frame, not only when a picture is asked for (for measuring the drawing).
  bool drawEveryFrame = false;
};

// The window asks what the machine's OpenGL is of a program of its own (WindowOptions::openGlProbe):
// one that offers itself calls runOpenGlProbe first thing when isOpenGlProbe() (its environment
// holds kOpenGlProbeVariable=1). The probe makes a hidden 1 x 1 window with an OpenGL context,
// writes what it found to standard output and returns the exit status (0 with an answer).
inline constexpr const char* kOpenGlProbeVariable = "VELORINE_OPENGL_PROBE";
bool isOpenGlProbe();
int runOpenGlProbe();

std::unique_ptr<Backend> createSdlBackend(Engine& engine, const WindowOptions& options = {});
std::unique_ptr<Backend> createHeadlessBackend(Engine& engine, const HeadlessOptions& options = {});

}  // namespace engine

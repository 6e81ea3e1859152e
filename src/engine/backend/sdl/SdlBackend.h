#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/sdl/OpenGlProbe.h"
#include "engine/backend/sdl/SdlEventTranslator.h"

namespace engine {

// A resizable portrait window, letterboxed to 9:16, with the hardware renderer where there is one
// (software otherwise), sound through SDL_mixer, links through the system browser.
// With WindowOptions::openInBackground the window is made at the first use of anything below.
class SdlBackend : public Backend {
 public:
  SdlBackend(Engine& engine, const WindowOptions& options);
  ~SdlBackend() override;

  bool headless() const override { return false; }
  void open() override;
  void pollEvents() override;
  double frameDelta() override;
  void present() override;
  void drawStep() override;
  void pace() override;
  std::optional<CapturedImage> captureFrame() override;
  void showFatalError(const std::string& message) override;
  bool setWindowIcon(const std::vector<std::uint8_t>& png) override;

  SDL_Window* window() { open(); return window_; }
  SDL_Renderer* renderer() { open(); return renderer_; }
  bool softwareRenderer() { open(); return software_; }
  const Letterbox& letterbox() { open(); return letterbox_; }

 private:
  void makeWindow();
  void measure();

  WindowOptions options_;
  // What the machine's OpenGL is, when known before the window (see the constructor).
  std::optional<OpenGlAnswer> known_;
  std::string knownHow_;
  std::unique_ptr<OpenGlProbeRun> probe_;
  bool noGpu_ = false;
  // Opening in the background: the thread, and what it leaves (the video system's error, the
  // sound device it opened). videoStarted_: this backend holds the video system.
  std::thread opening_;
  std::string videoError_;
  std::unique_ptr<AudioDevice> openedSound_;
  bool videoStarted_ = false, opened_ = false;
  // The icon asked for before the window was there.
  SDL_Surface* pendingIcon_ = nullptr;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool ownsSound_ = false;
  Letterbox letterbox_;
  SdlEventTranslator translator_;
  std::vector<InputEvent> translated_;
  std::uint64_t frameStart_ = 0;
  FramePacer framePacer_;
  std::chrono::steady_clock::time_point nextDue_{};
  // The back buffer holds this frame's picture (drawn, not yet presented).
  bool drawn_ = false;
  // Frames drawn since the last present: after one drawn in part, only its changes are shown.
  int drawsSincePresent_ = 0;
};

}  // namespace engine

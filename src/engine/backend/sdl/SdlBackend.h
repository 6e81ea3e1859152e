#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/sdl/SdlEventTranslator.h"

namespace engine {

// A resizable portrait window, letterboxed to 9:16, with the hardware renderer where there is one
// (software otherwise), sound through SDL_mixer, links through the system browser.
class SdlBackend : public Backend {
 public:
  SdlBackend(Engine& engine, const WindowOptions& options);
  ~SdlBackend() override;

  bool headless() const override { return false; }
  void pollEvents() override;
  double frameDelta() override;
  void present() override;
  void drawStep() override;
  void pace() override;
  std::optional<CapturedImage> captureFrame() override;
  void showFatalError(const std::string& message) override;
  bool setWindowIcon(const std::vector<std::uint8_t>& png) override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool softwareRenderer() const { return software_; }
  const Letterbox& letterbox() const { return letterbox_; }

 private:
  void measure();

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

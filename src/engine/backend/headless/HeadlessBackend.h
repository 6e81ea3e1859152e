#pragma once
#include <SDL2/SDL.h>

#include "engine/backend/Backend.h"
#include "engine/backend/Letterbox.h"

namespace engine {

// No window and no sound device: frames at a fixed 1/60 s as fast as the CPU allows, input only
// through Engine::queueInput, and a software renderer on an RGBA surface for pictures.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(Engine& engine, const HeadlessOptions& options);
  ~HeadlessBackend() override;

  bool headless() const override { return true; }
  void pollEvents() override {}
  double frameDelta() override { return 1.0 / 60.0; }
  void present() override {}
  void drawStep() override;
  void pace() override {}
  std::optional<CapturedImage> captureFrame() override;

  // How many frames have been drawn (pictures and, with drawEveryFrame, every frame).
  int framesDrawn() const { return framesDrawn_; }

 private:
  HeadlessOptions options_;
  Letterbox letterbox_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int framesDrawn_ = 0;
};

}  // namespace engine

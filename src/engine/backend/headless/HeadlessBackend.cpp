/*
 * Draws frames into a surface in memory with SDL's software renderer. Window and output sizes are
 * equal here, so one window point is one pixel. drawStep draws only when the options ask for every
 * frame, while captureFrame draws anew each time and needs no earlier drawStep.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/FrameDrawing.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/PixelFormat.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, const HeadlessOptions& options)
    : Backend(engine), options_(options), letterbox_(options.width, options.height, options.width, options.height) {
  if (options.width <= 0 || options.height <= 0 || options.width > 8192 || options.height > 8192)
    throw BackendError("the headless picture must be between 1 x 1 and 8192 x 8192 pixels, not " +
                       std::to_string(options.width) + " x " + std::to_string(options.height));
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, kPicturePixelFormat);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Pictures may be drawn straight into the surface's pixels.
  if (renderer_) RendererRegistry::setSoftwareTarget(renderer_, surface_);
  if (!renderer_) {
    // The message is copied before the cleanup can change it. The surface is freed by hand because
    // a constructor that throws never reaches its destructor.
    std::string why = SDL_GetError();
    if (surface_) SDL_FreeSurface(surface_);
    throw BackendError("cannot make the headless renderer: " + why);
  }
  engine.app().setScreenSize(options.width, options.height);
}

HeadlessBackend::~HeadlessBackend() {
  // The registry drops the renderer while the pointer is still valid, and the surface goes last
  // because the renderer draws into it.
  RendererRegistry::forget(renderer_);
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void HeadlessBackend::drawStep() {
  if (!options_.drawEveryFrame) return;
  drawFrame(engine(), renderer_, letterbox_);
  ++framesDrawn_;
}

std::optional<CapturedImage> HeadlessBackend::captureFrame() {
  drawFrame(engine(), renderer_, letterbox_);
  ++framesDrawn_;
  CapturedImage image;
  if (!readCanvas(renderer_, letterbox_, image)) return std::nullopt;
  return image;
}

std::unique_ptr<Backend> createHeadlessBackend(Engine& engine, const HeadlessOptions& options) {
  return std::make_unique<HeadlessBackend>(engine, options);
}

}  // namespace engine

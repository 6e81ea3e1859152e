#include "engine/backend/Backend.h"

#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimeline.h"

namespace engine {

Backend::Backend(Engine& engine) : engine_(engine), timeline_(engine.service<StartupTimeline>()) {
  engine.service<ScreenCapture>().setCapturer([this] { return captureFrame(); });
  // The platform's drawing is the engine's draw step for as long as this backend exists.
  engine.bindStep(ModuleStep::Draw, this);
}

Backend::~Backend() {
  if (engine_.boundStep(ModuleStep::Draw) == this) engine_.bindStep(ModuleStep::Draw, nullptr);
  if (auto* capture = engine_.findService<ScreenCapture>()) capture->setCapturer({});
}

void Backend::showFatalError(const std::string& message) { std::fprintf(stderr, "velorine: %s\n", message.c_str()); }

bool Backend::captureScreenshot(const std::filesystem::path& path) {
  auto image = captureFrame();
  if (!image) {
    log::warning("no picture of the screen for " + path.string());
    return false;
  }
  return image->savePng(path);
}

bool Backend::runFrame() {
  pollEvents();
  // The scene active now is the one this frame's Draw step shows; one activated during the step
  // shows from the next frame. Whether it is a loading screen is known after its step (it starts
  // loading the next scene there); one replaced at the end of the step does not count.
  const Scene* shown = engine_.scenes().activeScene();
  engine_.step(frameDelta());
  present();
  // Each milestone once: after that a frame spends nothing on the timeline's names and clock.
  if (shown && !markedFirstFrame_) {
    timeline_.mark("first frame");
    markedFirstFrame_ = true;
  }
  if (!markedInteractive_ && shown && engine_.scenes().activeScene() == shown && !shown->loadingScreen()) {
    timeline_.mark("interactive");
    markedInteractive_ = true;
  }
  timeline_.framePresented();
  // What could wait for the first frame (the other scene files' check) runs once it is shown.
  if (shown && !checkedAfterFirstFrame_) {
    checkedAfterFirstFrame_ = true;
    engine_.scenes().firstFrameShown();
  }
  // Work that runs between frames where there are no threads for it (pictures still to decode).
  if (!assets_) assets_ = engine_.findService<AssetStore>();
  if (assets_) assets_->betweenFrames();
  pace();
  return !engine_.quitRequested();
}

}  // namespace engine

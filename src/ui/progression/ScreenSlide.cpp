/*
 * Starts and stops the tweens that carry a progression screen and the battle camera. Opening
 * slides the screen up from a fixed start; Close stops the running tweens, sends the camera home
 * and slides the screen out, hiding it on completion.
 */
#include "ui/progression/ScreenSlide.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void ScreenSlide::SlideIn(engine::Object& screen, bool realTime) {
  if (auto* rect = screen.getComponent<engine::RectTransform>())
    engine::ui::anchorPosY(*rect, 0.0f, SLIDE_SECONDS).from(BELOW_THE_SCREEN).setRealTime(realTime);
}

void ScreenSlide::SlideOut(engine::Object& screen, std::function<void()> done, bool realTime) {
  auto* rect = screen.getComponent<engine::RectTransform>();
  // With nothing to slide, done still runs, at once, so a caller that hides its screen there isn't
  // left waiting.
  if (!rect) {
    if (done) done();
    return;
  }
  engine::ui::anchorPosY(*rect, BELOW_THE_SCREEN, SLIDE_SECONDS)
      .from(0.0f)
      .setRealTime(realTime)
      .onComplete(std::move(done));
}

void ScreenSlide::MoveCamera(const engine::Ref<engine::Camera>& camera, float y, float seconds) {
  if (engine::Camera* c = camera.get()) c->engine().service<engine::TweenSystem>().moveY(c->object(), y, seconds);
}

void ScreenSlide::StopTweens(const engine::Ref<engine::Camera>& camera, engine::Object& screen) {
  auto& tweens = screen.engine().service<engine::TweenSystem>();
  if (engine::Camera* c = camera.get()) tweens.kill(c->object());
  tweens.kill(screen);
}

void ScreenSlide::Close(const engine::Ref<engine::Camera>& camera, engine::Object& screen, bool realTime) {
  // Must come first: an opening slide still running would pull against the closing one on the same
  // y.
  StopTweens(camera, screen);
  MoveCamera(camera, 0.0f, CAMERA_BACK_SECONDS);
  // The callback runs half a second later, when the screen may be gone, so it holds a handle and
  // tests it.
  engine::Handle<engine::Object> self(screen);
  SlideOut(
      screen,
      [self] {
        if (self) self->setActive(false);
      },
      realTime);
}

}  // namespace game

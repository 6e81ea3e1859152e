/*
 * Builds the rating window from its scene file, ties each button found there to a number and hands
 * the chosen one to the caller.
 */
#include "sdk/LocalReviewScreen.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace sdk {

LocalReviewScreen& LocalReviewScreen::present(engine::Engine& eng, std::function<void(int stars)> done) {
  auto& screen = LocalScreen::open<LocalReviewScreen>(eng, "sdk/review");
  screen.done_ = std::move(done);
  // The listeners keep a handle, so a click after the screen is gone does nothing.
  engine::Handle<LocalReviewScreen> self(&screen);
  auto bind = [&](const std::string& path, int stars) {
    if (engine::Object* o = screen.object().find(path))
      if (auto* b = o->getComponent<engine::Button>()) b->onClick().addListener([self, stars] {
        if (LocalReviewScreen* s = self.get()) s->answer(stars);
      });
  };
  for (int i = 1; i <= 5; ++i) bind("reviewWindow/reviewStar" + std::to_string(i), i);
  bind("reviewWindow/reviewNotNowButton", 0);
  return screen;
}

void LocalReviewScreen::answer(int stars) {
  // Moving the callback out before closing lets it run at most once, even if a second answer
  // comes.
  auto done = std::move(done_);
  done_ = nullptr;
  close();
  if (done) done(stars);
}

}  // namespace sdk

/*
 * Fills the four hooks of the installed LocalServiceScreens. Each hook looks up the current engine
 * when it is called, not when it is installed, so installing needs no running engine.
 */
#include "shell/LocalServiceWindows.h"

#include "engine/core/Engine.h"
#include "sdk/LocalServiceScreens.h"
#include "shell/LocalAdView.h"
#include "shell/LocalGamesScreens.h"
#include "shell/LocalReviewScreen.h"

namespace game {

void InstallLocalServiceScreens() {
  auto& screens = sdk::LocalServiceScreens::installed();
  screens.ad = [](sdk::LocalRewardedAd& ad) {
    if (engine::Engine::hasCurrent()) LocalAdView::present(engine::Engine::current(), ad);
  };
  screens.leaderboard = [](sdk::LocalGamesService& service, const std::string& id) {
    if (engine::Engine::hasCurrent()) LocalLeaderboardScreen::present(engine::Engine::current(), service, id);
  };
  screens.achievements = [](sdk::LocalGamesService& service) {
    if (engine::Engine::hasCurrent()) LocalAchievementsScreen::present(engine::Engine::current(), service);
  };
  // The review's callback runs even without an engine: it gets 0 at once. The other three hooks
  // simply do nothing then.
  screens.review = [](std::function<void(int)> done) {
    if (engine::Engine::hasCurrent())
      LocalReviewScreen::present(engine::Engine::current(), std::move(done));
    else
      done(0);
  };
}

}  // namespace game

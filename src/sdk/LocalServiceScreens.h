#pragma once
#include <functional>
#include <string>

namespace sdk {

class LocalRewardedAd;
class LocalGamesService;

// How the local services put their own windows on the screen: a shown ad, the leaderboard, the
// achievement list and the review window. The game's screen layer installs them once at start
// (a real SDK brings its own activity instead); while one is empty, that window is simply not
// shown and the service goes on without it (an ad then waits for close()).
struct LocalServiceScreens {
  std::function<void(LocalRewardedAd& ad)> ad;
  std::function<void(LocalGamesService& service, const std::string& leaderboardId)> leaderboard;
  std::function<void(LocalGamesService& service)> achievements;
  // Calls back with the stars given, 0 for none.
  std::function<void(std::function<void(int stars)> done)> review;

  static LocalServiceScreens& installed() {
    static LocalServiceScreens screens;
    return screens;
  }
};

}  // namespace sdk

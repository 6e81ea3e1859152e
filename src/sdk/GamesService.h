#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

// What the game asks of a games service (sign-in, a leaderboard, achievements and their screens).
// Callbacks run on the main thread.
class GamesService {
 public:
  virtual ~GamesService() = default;
  // Configures and activates the service with its default client configuration.
  virtual void activate() = 0;
  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual bool isAuthenticated() const = 0;
  // The result is not reported.
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId) = 0;
  // progress 100 unlocks the achievement.
  virtual void reportProgress(const std::string& achievementId, double progress,
                              std::function<void(bool success)> done) = 0;
  virtual void showLeaderboardUI(const std::string& leaderboardId) = 0;
  virtual void showAchievementsUI() = 0;
};

}  // namespace sdk

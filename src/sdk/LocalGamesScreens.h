#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "sdk/LocalGamesService.h"
#include "sdk/LocalScreen.h"

namespace sdk {



// The games service's own two screens: the leaderboard (the player's best among the rivals of the
// settings) and the achievement list (unlocked ones with their date, locked ones greyed, a
// retired one locked for good). Each closes with its close button or the back key.
class LocalLeaderboardScreen : public LocalScreen {
 public:
  static LocalLeaderboardScreen& present(engine::Engine& eng, const LocalGamesService& service,
                                         const std::string& leaderboardId);
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  std::string typeName() const override { return "LocalLeaderboardScreen"; }
};

class LocalAchievementsScreen : public LocalScreen {
 public:
  static LocalAchievementsScreen& present(engine::Engine& eng, const LocalGamesService& service);
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  std::string typeName() const override { return "LocalAchievementsScreen"; }
};

}  // namespace sdk

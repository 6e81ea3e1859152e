#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/GamesService.h"

namespace engine {
class Engine;
}

namespace sdk {

// The games service on this machine. The player's profile (best scores by leaderboard and the
// unlocked achievements with their date) lives in games_service.json in the data folder, written
// whole and atomically at each change; a damaged file is reported, set aside beside it and the
// profile starts empty. The sign-in fails when the settings say so (games_service.sign_in_fails).
// Its two screens are LocalGamesScreens.
class LocalGamesService : public GamesService {
 public:
  static constexpr const char* kFileName = "games_service.json";

  struct Achievement {
    std::string id;
    std::string name;
    std::string description;
    // Shown as locked for good: the game never reports it.
    bool retired = false;
  };
  struct Rival {
    std::string name;
    std::int64_t score = 0;
  };
  struct Unlock {
    std::string date;  // YYYY-MM-DD, UTC
  };
  struct Config {
    std::filesystem::path file;  // empty keeps the profile in memory
    bool signInFails = false;
    std::string leaderboardName = "Best score";
    std::vector<Rival> rivals;
    std::vector<Achievement> achievements;
    // Callbacks run through it (the main-thread queue); run at once when empty.
    std::function<void(std::function<void()>)> post;
    // Today's date for an unlock; the UTC date when empty.
    std::function<std::string()> today;
    // Opens the screens; empty in tests.
    std::function<void(LocalGamesService&, const std::string& leaderboardId)> showLeaderboard;
    std::function<void(LocalGamesService&)> showAchievements;
  };

  explicit LocalGamesService(Config config);
  // From the games_service settings, the data folder and the engine's queue; the screens are
  // LocalGamesScreens.
  static std::unique_ptr<LocalGamesService> fromEngine(engine::Engine& eng);

  void activate() override { activated_ = true; }
  void authenticate(std::function<void(bool success)> done) override;
  bool isAuthenticated() const override { return signedIn_; }
  void reportScore(std::int64_t score, const std::string& leaderboardId) override;
  void reportProgress(const std::string& achievementId, double progress,
                      std::function<void(bool success)> done) override;
  void showLeaderboardUI(const std::string& leaderboardId) override;
  void showAchievementsUI() override;

  bool activated() const { return activated_; }
  int signInAttempts() const { return signInAttempts_; }
  std::int64_t bestScore(const std::string& leaderboardId) const;
  const std::map<std::string, Unlock>& unlocked() const { return unlocked_; }
  const Config& config() const { return config_; }
  Config& config() { return config_; }

  // A row of the leaderboard screen, best first; the player's row has player set.
  struct Row {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
    bool player = false;
  };
  std::vector<Row> leaderboard(const std::string& leaderboardId) const;

 private:
  void load();
  bool save();
  void post(std::function<void()> work);

  Config config_;
  bool activated_ = false;
  bool signedIn_ = false;
  int signInAttempts_ = 0;
  std::map<std::string, std::int64_t> best_;
  std::map<std::string, Unlock> unlocked_;
};

}  // namespace sdk

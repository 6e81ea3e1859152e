#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/Singleton.h"
#include "sdk/GamesService.h"

namespace game {

// Connects the game to the games service: signs the player in (a failed automatic sign-in is
// remembered and not tried again at the next start), feeds the best-score leaderboard with the
// ranking points, unlocks the achievements and remembers which are unlocked, and opens the
// service's leaderboard and achievement screens.
class GooglePlayServiceController : public Singleton<GooglePlayServiceController> {
 public:
  // The achievements this install has unlocked: identifier -> 100.
  nlohmann::json achivementObject = nlohmann::json::object();

  void Initialize() override;

  void Authenticate(bool ignoreAttempt);
  bool IsAuthenticate() const;
  void RecordScore(std::int64_t score);
  void ShowLeaderboard();
  void ShowAchivement();
  void AchivementReportProgress(const std::string& name);
  void CheckAchivementForKill(int kill);

  sdk::GamesService& Service() { return *service_; }
  // For tests and tools: the service the next Initialize uses instead of the local one.
  static void UseServiceOnCreation(std::unique_ptr<sdk::GamesService> service);

 private:
  void showPreparing();
  std::unique_ptr<sdk::GamesService> service_;
  bool activated_ = false;
};

}  // namespace game

/*
 * Routes sign-in, scores, achievements and the service's two screens through one games service
 * object. Initialize picks that object and the other methods use it without a null check, so it
 * has to run first. Scores and achievements are dropped while the player is signed out, whereas
 * the two screens start a sign-in instead. Answers arrive in callbacks, which update the saved
 * sign-in ban and the saved list of unlocked achievements.
 */
#include "services/GooglePlayServiceController.h"

#include "core/Hooks.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalGamesService.h"
#include "sdk/ServiceSettings.h"
#include "services/GACenter.h"
#include "services/GPGSIds.h"

namespace game {
using Brisvale::GACenter;
using nlohmann::json;

std::string GPGSIds::ById(const std::string& name) {
  if (!engine::Engine::hasCurrent()) return name;
  return engine::Engine::current().service<sdk::ServiceSettings>().text("games_service.ids." + name, name);
}

namespace {
// The holder is built at the first call, so a service can be handed over before any controller
// exists.
std::unique_ptr<sdk::GamesService>& pendingService() {
  static std::unique_ptr<sdk::GamesService> service;
  return service;
}

// A service that does nothing, for a controller made without a running engine.
class NoGamesService : public sdk::GamesService {
 public:
  void activate() override {}
  void authenticate(std::function<void(bool)> done) override {
    // The refusal arrives inside the call, so the controller's failure branch has run by the time
    // Authenticate returns.
    if (done) done(false);
  }
  bool isAuthenticated() const override { return false; }
  void reportScore(std::int64_t, const std::string&) override {}
  void reportProgress(const std::string&, double, std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void showLeaderboardUI(const std::string&) override {}
  void showAchievementsUI() override {}
};
}  // namespace

void GooglePlayServiceController::UseServiceOnCreation(std::unique_ptr<sdk::GamesService> service) {
  pendingService() = std::move(service);
}

void GooglePlayServiceController::Initialize() {
  Singleton::Initialize();
  // The move leaves the holder null, so a service handed over serves a single Initialize.
  if (pendingService())
    service_ = std::move(pendingService());
  else if (engine::Engine::hasCurrent())
    service_ = sdk::LocalGamesService::fromEngine(engine::Engine::current());
  else
    service_ = std::make_unique<NoGamesService>();
  const std::string saved = GameProperty::Instance().GetAchivementsJsonstring();
  // With exceptions turned off, malformed text gives a discarded value instead of a throw. That is
  // not an object, so it ends in the warning below, as does valid JSON of another kind such as [].
  json parsed = json::parse(saved, nullptr, false);
  if (parsed.is_object()) {
    achivementObject = std::move(parsed);
  } else {
    // The text is left in the save as it is until the next unlock replaces it.
    engine::log::warning("games service: the saved achievements (" + saved.substr(0, 80) +
                         ") are not a JSON object; no achievement is taken as known");
  }
}

bool GooglePlayServiceController::IsAuthenticate() const { return service_->isAuthenticated(); }

void GooglePlayServiceController::Authenticate(bool ignoreAttempt) {
  if (GameProperty::Instance().GetBanGpgLogin() && !ignoreAttempt) return;
  // Activation happens once per controller, ahead of its first sign-in; later attempts skip it.
  if (!activated_) {
    service_->activate();
    activated_ = true;
  }
  // The callback holds this, so the controller must outlive the service's answer.
  service_->authenticate([this](bool success) {
    if (success) {
      // RecordScore asks IsAuthenticate again, so the score goes out only if the service already
      // reports the player as signed in here.
      RecordScore(GameCenter::Instance().RankingPoint());
      GameProperty::Instance().SetBanGpgLogin(false);
      GACenter::Instance().LogEvent(GACenter::GAME, "gpg_authenticated");
    } else {
      engine::log::debug("gpg authenticate failed");
      GACenter::Instance().LogEvent(GACenter::GAME, "gpg_fail_auth");
      GameProperty::Instance().SetBanGpgLogin(true);
    }
  });
}

void GooglePlayServiceController::RecordScore(std::int64_t score) {
  if (IsAuthenticate()) service_->reportScore(score, GPGSIds::leaderboard_best_score());
}

void GooglePlayServiceController::showPreparing() {
  Hooks::Instance().informPanel->Show("Preparing...", 3.0f);
}

void GooglePlayServiceController::ShowLeaderboard() {
  // A successful sign-in does not go on to open the screen; the player has to ask for it again.
  if (!IsAuthenticate()) {
    Authenticate(true);
    return;
  }
  showPreparing();
  RecordScore(GameCenter::Instance().RankingPoint());
  service_->showLeaderboardUI(GPGSIds::leaderboard_best_score());
}

void GooglePlayServiceController::ShowAchivement() {
  if (!IsAuthenticate()) {
    Authenticate(true);
    return;
  }
  showPreparing();
  service_->showAchievementsUI();
}

void GooglePlayServiceController::AchivementReportProgress(const std::string& name) {
  // The key is the identifier from ById, so an identifier changed in the settings counts as not
  // yet unlocked.
  if (!IsAuthenticate() || achivementObject.contains(name)) return;
  GACenter::Instance().LogUnlockAchivementEvent(name);
  service_->reportProgress(name, 100.0, [this, name](bool success) {
    // Checked again because an earlier request for the same name may have been answered meanwhile.
    // A refusal stores nothing, which leaves the achievement open for the next call.
    if (!success || achivementObject.contains(name)) return;
    achivementObject[name] = 100;
    GameProperty::Instance().SetAchivementsJsonstring(achivementObject.dump());
  });
}

// Thresholds are tested from the highest down and one call reports at most one achievement: 60
// fails 99, meets 50 and stops there, while 4 reports nothing.
void GooglePlayServiceController::CheckAchivementForKill(int kill) {
  if (kill >= 99)
    AchivementReportProgress(GPGSIds::achievement_finally_kill_the_bald_blue_dragon());
  else if (kill >= 50)
    AchivementReportProgress(GPGSIds::achievement_become_god_of_tab_skill());
  else if (kill >= 20)
    AchivementReportProgress(GPGSIds::achievement_become_an_elite_killer());
  else if (kill >= 10)
    AchivementReportProgress(GPGSIds::achievement_become_a_monster_killer());
  else if (kill >= 5)
    AchivementReportProgress(GPGSIds::achievement_ruvi_ruvi());
}

}  // namespace game

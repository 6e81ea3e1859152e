/*
 * Connects the battle to ads, games service, review and sharing. On waking, the component puts
 * itself into four hook slots; battle code calls through those slots, and the methods pass each
 * call on to the matching service singleton. Ad rewards go the other way, back to the battle's
 * boost panel.
 */
#include "ui/battle/BattleServices.h"

#include "battle/BoostPanel.h"
#include "services/AdsManager.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServiceController.h"
#include "services/InAppReview.h"
#include "services/ShareCenter.h"
#include "ui/battle/BoostRewardDispatch.h"

namespace game {

void BattleServices::awake() {
  Hooks& hooks = Hooks::Instance();
  hooks.ads.fill(this);
  hooks.gamesService.fill(this);
  hooks.review.fill(this);
  hooks.share.fill(this);
}

// The call is made for its effect alone; the returned pointer is dropped.
void BattleServices::EnsureAdsManager() { AdsManager::Instance(); }

void BattleServices::Show(REWARD_TYPE type) {
  // The ads manager is reached through a pointer that may be null, in which case the request does
  // nothing.
  if (AdsManager* ads = AdsManager::Instance()) ads->Show(type);
}

// The controller and its panel are both looked up at the time of the reward, so a reward that
// arrives when either is gone is dropped without an error.
void BattleServices::BoostRewardedAction(REWARD_TYPE theType) {
  if (GameController* gc = gameController.get())
    if (BoostPanel* panel = gc->boostPanel.get()) BoostRewardDispatch(*panel, theType);
}

void BattleServices::Authenticate(bool showUi) { GooglePlayServiceController::Instance().Authenticate(showUi); }

void BattleServices::RecordScore(long long score) { GooglePlayServiceController::Instance().RecordScore(score); }

void BattleServices::AchivementReportProgress(const std::string& name) {
  // The entry's name is translated to the service's identifier here, so battle code can stay with
  // names.
  GooglePlayServiceController::Instance().AchivementReportProgress(GPGSIds::ById(name));
}

void BattleServices::ShowLeaderboard() { GooglePlayServiceController::Instance().ShowLeaderboard(); }

void BattleServices::ShowAchivement() { GooglePlayServiceController::Instance().ShowAchivement(); }

void BattleServices::CheckAchivementForKill(int stage) {
  GooglePlayServiceController::Instance().CheckAchivementForKill(stage);
}

void BattleServices::RequestReview(std::function<void(bool ok)> done) { InAppReview::Instance().Request(std::move(done)); }

void BattleServices::Share(const std::string& imagePath, const std::string& text,
                           std::function<void(const std::string& result, const std::string& target)> done) {
  ShareCenter::Instance().ShareImage(imagePath, text, std::move(done));
}

// The string is the field's name in the scene data and has to match it for the controller to be
// linked.
void BattleServices::declare(engine::Fields& f) { f.ref("gameController", gameController); }

}  // namespace game

#include "ui/battle/BattleServices.h"

#include "battle/ScreenServiceHooks.h"
#include "services/AdsManager.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServiceController.h"
#include "services/InAppReview.h"
#include "services/ShareCenter.h"
#include "ui/battle/BoostRewardDispatch.h"

namespace game {

void BattleServices::awake() {
  if (GameController* gc = gameController.get()) {
    BattleServiceHooks& hooks = gc->hooks;
    hooks.ensureAdsManager = [] { AdsManager::Instance(); };
    hooks.authenticate = [](bool showUi) { GooglePlayServiceController::Instance().Authenticate(showUi); };
    hooks.recordScore = [](long long score) { GooglePlayServiceController::Instance().RecordScore(score); };
    // The battle names its achievement by the entry's name; the service knows it by its identifier.
    hooks.achivementReportProgress = [](const std::string& name) {
      GooglePlayServiceController::Instance().AchivementReportProgress(GPGSIds::ById(name));
    };
    hooks.requestReview = [](std::function<void(bool)> done) { InAppReview::Instance().Request(std::move(done)); };
  }
  ScreenServiceHooks& screens = ScreenServiceHooks::Instance();
  screens.showRewardedAd = [](REWARD_TYPE type) {
    if (AdsManager* ads = AdsManager::Instance()) ads->Show(type);
  };
  screens.boostRewardedAction = BoostRewardDispatch;
  screens.showLeaderboard = [] { GooglePlayServiceController::Instance().ShowLeaderboard(); };
  screens.showAchivement = [] { GooglePlayServiceController::Instance().ShowAchivement(); };
  screens.checkAchivementForKill = [](int stage) { GooglePlayServiceController::Instance().CheckAchivementForKill(stage); };
  screens.share = [](const std::string& image, const std::string& text,
                     std::function<void(const std::string&, const std::string&)> done) {
    ShareCenter::Instance().ShareImage(image, text, std::move(done));
  };
}

void BattleServices::onDestroy() {
  if (GameController* gc = gameController.get()) {
    BattleServiceHooks& hooks = gc->hooks;
    hooks.ensureAdsManager = nullptr;
    hooks.authenticate = nullptr;
    hooks.recordScore = nullptr;
    hooks.achivementReportProgress = nullptr;
    hooks.requestReview = nullptr;
  }
  ScreenServiceHooks& screens = ScreenServiceHooks::Instance();
  screens.showRewardedAd = nullptr;
  screens.boostRewardedAction = nullptr;
  screens.showLeaderboard = nullptr;
  screens.showAchivement = nullptr;
  screens.checkAchivementForKill = nullptr;
  screens.share = nullptr;
}

void BattleServices::declare(engine::Fields& f) { f.ref("gameController", gameController); }

}  // namespace game

#pragma once
#include <functional>
#include <string>

#include "battle/GameController.h"
#include "core/Hooks.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// Where the outside services meet the battle: fills the slots of the ads manager (rewarded ads
// and their reward dispatch), the games service (sign-in, scores, achievements and their
// screens), the review and the share sheet (core/Hooks.h) when the battle scene wakes; the slots
// empty themselves when it goes.
class BattleServices : public engine::Cloneable<BattleServices>,
                       public AdsManagerHook,
                       public GooglePlayServiceControllerHook,
                       public ReviewHook,
                       public ShareHook {
 public:
  void awake() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "BattleServices"; }

  // The battle controller (scene), whose boost panel receives the rewards.
  engine::Ref<GameController> gameController;

  void EnsureAdsManager() override;
  void Show(REWARD_TYPE type) override;
  void BoostRewardedAction(REWARD_TYPE theType) override;
  void Authenticate(bool showUi) override;
  void RecordScore(long long score) override;
  // The battle names its achievement by the entry's name; the service knows it by its identifier.
  void AchivementReportProgress(const std::string& name) override;
  void ShowLeaderboard() override;
  void ShowAchivement() override;
  void CheckAchivementForKill(int stage) override;
  void RequestReview(std::function<void(bool ok)> done) override;
  void Share(const std::string& imagePath, const std::string& text,
             std::function<void(const std::string& result, const std::string& target)> done) override;
};

}  // namespace game

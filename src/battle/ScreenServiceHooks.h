#pragma once
#include <functional>
#include <string>

#include "services/RewardType.h"
#include "foundation/Singleton.h"

namespace game {

class BoostPanel;

// Where the services that come after the battle screens attach: rewarded ads, the games
// service, the one-time tips, the progression screens, the rating prompt and the share sheet.
// Each slot is filled by the service or screen once it exists; an empty slot does nothing (or
// answers as noted), so the screens call them unconditionally.
class ScreenServiceHooks : public Singleton<ScreenServiceHooks> {
 public:
  // AdsManager.Show: asks for a rewarded ad of that kind.
  std::function<void(REWARD_TYPE type)> showRewardedAd;
  // The reward dispatch behind BoostPanel.BoostRewardedAction.
  std::function<void(BoostPanel& panel, REWARD_TYPE type)> boostRewardedAction;
  // Games service screens and reports.
  std::function<void()> showLeaderboard;
  std::function<void()> showAchivement;
  std::function<void(int stage)> checkAchivementForKill;
  // Tips: the tap tip at battle start, the costume tip after the first boss win, and whether the
  // tip overlay is up (empty answers false).
  std::function<void()> showClickTip;
  std::function<void()> showCostumeTip;
  std::function<bool()> isTipOverlayVisible;
  // The rating prompt.
  std::function<void()> showRatePanel;
  // The share sheet: a picture file and a text; done(result, chosen target) reports back.
  std::function<void(const std::string& imagePath, const std::string& text,
                     std::function<void(const std::string& result, const std::string& target)> done)>
      share;

  // Convenience calls that skip an empty slot.
  void ShowRewardedAd(REWARD_TYPE type) const {
    if (showRewardedAd) showRewardedAd(type);
  }
  bool IsTipOverlayVisible() const { return isTipOverlayVisible && isTipOverlayVisible(); }

 private:
  friend class Singleton<ScreenServiceHooks>;
  ScreenServiceHooks() = default;
};

}  // namespace game

#pragma once
#include <functional>
#include <string>

namespace game {

// Where the outside services and the tips attach to the battle. Each slot is filled by the
// service or controller once it exists; an empty slot does nothing (or answers as noted).
struct BattleServiceHooks {
  // Reaches the ads manager so that its rewarded ads start loading.
  std::function<void()> ensureAdsManager;
  // Games service: sign in (true: show the sign-in screen), submit the best score, report
  // progress of an achievement.
  std::function<void(bool showUi)> authenticate;
  std::function<void(long long score)> recordScore;
  std::function<void(const std::string& achievementId)> achivementReportProgress;
  // Tips. showChallengeDescriptionTip answers true when the tip is showing (closing it starts the
  // count-in); empty answers false.
  std::function<bool()> showChallengeDescriptionTip;
  std::function<void()> showBoostTip;
  std::function<void()> showTryChallengeTip;
  std::function<void()> showUpgradeTip;
  // The in-app review flow: calls done(true) when the review was shown, done(false) when the
  // platform refused; empty means there is no review client.
  std::function<void(std::function<void(bool ok)> done)> requestReview;
};

}  // namespace game

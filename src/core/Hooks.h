#pragma once
#include <functional>
#include <string>

#include "core/RewardType.h"
#include "engine/core/Slot.h"
#include "foundation/Singleton.h"

namespace engine {
class Label;
}

namespace game {

// The one way a lower layer calls a higher one: through a slot of Hooks (below), which the higher
// one fills. Each interface here is what one screen or service offers to the layers under it; its
// bodies are what a call does while nothing fills the slot, so callers call unconditionally.

// The battle controller.
class GameControllerHook {
 public:
  virtual ~GameControllerHook() = default;
  // The stage badge shows the stage in decimal.
  virtual void ShowStage(int stage) {}
  // An earned ad reward goes on to the boost panel's dispatch.
  virtual void ForwardBoostRewardedAction(REWARD_TYPE theType) {}
};

// The heroine.
class HeroHook {
 public:
  virtual ~HeroHook() = default;
  // The fever progress label: a percentage followed by "%", or "tap!".
  virtual void SetFeverProgressText(const std::string& text) {}
  // The auto-shot interval: 0.25 s while auto shot is on, 1.0 s while it is off.
  virtual void SetAutoShotTerm(float seconds) {}
};

// The HUD.
class InGamePanelHook {
 public:
  virtual ~InGamePanelHook() = default;
  virtual void ShowNormalGame() {}
  virtual void ShowBossGame() {}
  // The challenge timer's label; the battle controller writes and tweens it (null when absent).
  virtual engine::Label* TimeText() { return nullptr; }
  // The counters follow the session's silver, tiger oil and ranking points.
  virtual void RefreshCoinText() {}
  virtual void RefreshTigerOilText() {}
  virtual void RefreshRankgPoint() {}
};

// The result panel: success and fail views of a boss challenge.
class ResultPanelHook {
 public:
  virtual ~ResultPanelHook() = default;
  virtual void ShowSuccess() {}
  virtual void ShowFail() {}
};

// The tab bar.
class BottomTapPanelHook {
 public:
  virtual ~BottomTapPanelHook() = default;
  virtual void CheckNewmMarks() {}
  // Hides the tab bar (during fever) and shows it again.
  virtual void SetActive(bool active) {}
};

// The upgrade screen: recolours its prices.
class UpgradePanelHook {
 public:
  virtual ~UpgradePanelHook() = default;
  virtual void Refresh() {}
};

// The costume screen.
class CostumePanelHook {
 public:
  virtual ~CostumePanelHook() = default;
  // Its guide arrow toward the first costume the player can buy.
  virtual void ShowGuideArrow(bool bShow) {}
};

// The rating prompt.
class RatePanelHook {
 public:
  virtual ~RatePanelHook() = default;
  virtual void ShowRatePanel() {}
};

// The floating one-line notice.
class InformTextHook {
 public:
  virtual ~InformTextHook() = default;
  virtual void ShowText(const std::string& text) {}
};

// The notice shown for a number of seconds.
class InformPanelHook {
 public:
  virtual ~InformPanelHook() = default;
  virtual void Show(const std::string& text, float theTime) {}
};

// The one-time tips (the tip overlay).
class GameTipControllerHook {
 public:
  virtual ~GameTipControllerHook() = default;
  // The tap tip at battle start and the costume tip after the first boss win.
  virtual void ShowClickTip() {}
  virtual void ShowCostumeTip() {}
  // True while the overlay is up (the back key waits).
  virtual bool IsTipOverlayVisible() { return false; }
  // True when the tip is showing; closing it starts the count-in.
  virtual bool ShowChallengeDescriptionTip() { return false; }
  virtual void ShowBoostTip() {}
  virtual void ShowTryChallengeTip() {}
  virtual void ShowUpgradeTip() {}
  // The options' "tips": the six tip pictures in turn, to read again; the saved tip bits stay.
  virtual void ReplayTips() {}
};

// Rewarded ads.
class AdsManagerHook {
 public:
  virtual ~AdsManagerHook() = default;
  // Reaches the ads manager, so that its rewarded ads start loading.
  virtual void EnsureAdsManager() {}
  // Asks for a rewarded ad that pays `type`; the caller is not told whether one was shown.
  virtual void Show(REWARD_TYPE type) {}
  // The reward dispatch behind BoostPanel.BoostRewardedAction: what a paid reward does.
  virtual void BoostRewardedAction(REWARD_TYPE theType) {}
};

// The games service: sign-in, scores, achievements and their screens.
class GooglePlayServiceControllerHook {
 public:
  virtual ~GooglePlayServiceControllerHook() = default;
  // showUi: show the sign-in screen.
  virtual void Authenticate(bool showUi) {}
  virtual void RecordScore(long long score) {}
  virtual void AchivementReportProgress(const std::string& achievementId) {}
  virtual void ShowLeaderboard() {}
  virtual void ShowAchivement() {}
  virtual void CheckAchivementForKill(int stage) {}
};

// The in-app review flow.
class ReviewHook {
 public:
  virtual ~ReviewHook() = default;
  // Calls done(true) when the review was shown, done(false) when the platform refused. An empty
  // slot means there is no review client: the battle opens the store page instead.
  virtual void RequestReview(std::function<void(bool ok)> done) {}
};

// The system share sheet.
class ShareHook {
 public:
  virtual ~ShareHook() = default;
  // Shares a picture file and a text; done(result, chosen target) reports back.
  virtual void Share(const std::string& imagePath, const std::string& text,
                     std::function<void(const std::string& result, const std::string& target)> done) {}
};

// Every slot of the game, filled from the "connections" of data/scenes/battle.json when the battle
// scene loads (the loader checks each object carries the slot's interface) or in code by a service
// as it starts. A slot filled by a scene object empties itself when the object is destroyed.
class Hooks : public Singleton<Hooks> {
 public:
  // ---- from the battle scene's connections ----
  engine::Slot<GameControllerHook> gameController;  // GameController; the session's stage setter shows the stage
  engine::Slot<HeroHook> hero;                      // Hero; the session's fever count and auto-shot setters
  engine::Slot<InGamePanelHook> ingamePanel;        // InGamePanel; the session's counters, the battle's two views
  engine::Slot<ResultPanelHook> resultPanel;        // ResultPanel; the end of a boss challenge
  engine::Slot<BottomTapPanelHook> bottomTapPanel;  // BottomTapPanel; new-item marks after a kill
  engine::Slot<UpgradePanelHook> upgradePanel;      // UpgradePanel, the upgrade screen; its prices after a kill
  engine::Slot<CostumePanelHook> costumePanel;      // CostumePanel, the costume screen; its guide arrow
  engine::Slot<RatePanelHook> ratePanel;            // empty until the rating panel (RatePanel), after a boss win
  engine::Slot<InformTextHook> informText;          // InformText; the services' one-line notices
  engine::Slot<InformPanelHook> informPanel;        // InformPanel; the services' timed notices
  engine::Slot<GameTipControllerHook> tips;         // GameTipController, the tip overlay; the one-time tips
  // ---- filled in code by the outside services (BattleServices, when the battle wakes) ----
  engine::Slot<AdsManagerHook> ads;                 // the ads manager (AdsManager) and its reward dispatch
  engine::Slot<GooglePlayServiceControllerHook> gamesService;  // the games service (GooglePlayServiceController)
  engine::Slot<ReviewHook> review;                  // the in-app review client (InAppReview)
  engine::Slot<ShareHook> share;                    // the share sheet (ShareCenter)

  // Names every slot for the scene files' "connections" (the loader fills the ones a file names).
  void declare(engine::SlotList& list);

 private:
  friend class Singleton<Hooks>;
  Hooks() = default;
};

}  // namespace game

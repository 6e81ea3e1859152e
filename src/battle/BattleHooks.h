#pragma once
#include "services/RewardType.h"
#include "tables/TeamInfo.h"

namespace engine {
class Label;
}

namespace game {

// What the battle asks of the screens above it. Each screen's component derives from the matching
// interface beside its engine base; the battle reaches it through a HookRef to its object.

// The HUD.
class InGamePanelHook {
 public:
  virtual ~InGamePanelHook() = default;
  virtual void ShowNormalGame() = 0;
  virtual void ShowBossGame() = 0;
  // The challenge timer's label; the battle controller writes and tweens it (null when absent).
  virtual engine::Label* TimeText() = 0;
};

// The result panel: success and fail views of a boss challenge.
class ResultPanelHook {
 public:
  virtual ~ResultPanelHook() = default;
  virtual void ShowSuccess() = 0;
  virtual void ShowFail() = 0;
};

// The tab bar.
class BottomTapPanelHook {
 public:
  virtual ~BottomTapPanelHook() = default;
  virtual void CheckNewmMarks() = 0;
};

// The boost panel, which receives the payouts of boost reward ads.
class BoostPanelHook {
 public:
  virtual ~BoostPanelHook() = default;
  virtual void BoostRewardedAction(REWARD_TYPE theType) = 0;
};

// The three boost gauges.
class ManageBoostGaugePanelHook {
 public:
  virtual ~ManageBoostGaugePanelHook() = default;
  virtual void OnUnlimitedBoostMode() = 0;
};

// The upgrade screen.
class UpgradePanelHook {
 public:
  virtual ~UpgradePanelHook() = default;
  virtual void Refresh() = 0;
};

// The costume screen: its guide arrow for the first purchase, asked for before the screen shows.
class CostumePanelHook {
 public:
  virtual ~CostumePanelHook() = default;
  virtual void ShowGuideArrow(bool bShow) = 0;
};

// One of the eight team places beside the heroine.
class TeamSlotHook {
 public:
  virtual ~TeamSlotHook() = default;
  // The member's table row, or null to empty the slot. The row outlives the slot (tables are
  // loaded once per process).
  virtual void SetTeamInfo(const TeamInfo* info) = 0;
  virtual void CalculatePower() = 0;
};

}  // namespace game

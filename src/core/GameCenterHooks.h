#pragma once
#include <functional>
#include <string>

namespace game {

// Where the battle screens attach to the session's setters. Each hook is set by the component
// that shows the value (when it starts) and cleared again when it goes away; while a hook is
// empty the setter only stores the value, which is the case before the battle scene is loaded.
struct GameCenterHooks {
  // GameController.levelText shows the stage in decimal.
  std::function<void(int stage)> showStage;
  // InGamePanel.RefreshCoinText.
  std::function<void()> refreshCoinText;
  // InGamePanel.RefreshTigerOilText.
  std::function<void()> refreshTigerOilText;
  // InGamePanel.RefreshRankgPoint.
  std::function<void()> refreshRankgPoint;
  // Hero.feverProgressText: a percentage followed by "%", or "tap!".
  std::function<void(const std::string& text)> setFeverProgressText;
  // Hero.autoShotTerm: 0.25 s while auto shot is on, 1.0 s while it is off.
  std::function<void(float seconds)> setAutoShotTerm;
};

}  // namespace game

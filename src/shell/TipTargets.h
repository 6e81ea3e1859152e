#pragma once

namespace engine {
class Object;
}

namespace game {

// What the tips ask of the screens above them: the tab bar's buttons (to point at, and to open
// what a tip talks about) and the boss count-in. The tab bar implements it; the tip overlay finds
// it on the object its scene names.
class TipTargets {
 public:
  virtual ~TipTargets() = default;
  virtual void RefreshButtonsInteractable() = 0;
  virtual void ShowBoostPanelFromTip() = 0;
  virtual void ShowBossPanel() = 0;
  virtual void ShowFirstCostumePanel() = 0;
  virtual void ShowFirstUpgradePanel() = 0;
  // Hides the upgrade screen if it is open.
  virtual void HideUpgradePanel() = 0;
  // The boss count-in, with ten seconds of boss time.
  virtual void StartBossCountdown() = 0;
  // The tab buttons the pointers sit on (null when absent).
  virtual engine::Object* BoostButtonObject() = 0;
  virtual engine::Object* UpgradeButtonObject() = 0;
  virtual engine::Object* CostumeButtonObject() = 0;
};

}  // namespace game

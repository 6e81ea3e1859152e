#pragma once
#include <array>
#include <string>

#include "battle/BattleHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class Hero;

// The three boost gauges of the battle screen: auto shot, double power and double coin. All
// three boosts are always in effect, so the bars are kept full; the gauge buttons still offer
// the boost reward ads.
class ManageBoostGaugePanel : public engine::Cloneable<ManageBoostGaugePanel>, public ManageBoostGaugePanelHook {
 public:
  // Called by the battle controller when the battle scene loads: bars full, heroine shooting.
  void OnUnlimitedBoostMode() override;
  // Run once each, in this order, when the panel starts; the reward dispatch calls them again.
  void StartAutoShotGauge();
  void StartPowerGauge();
  void StartCoin2XGauge();
  // The gauge buttons.
  void ShowAutoShot();
  void ShowDoublePower();
  void ShowDoubleCoin();

  void start() override;
  void remapReferences(const engine::CloneMap& map) override;
  std::string typeName() const override { return "ManageBoostGaugePanel"; }

  // The gauge bars (scene): 0 auto shot, 1 double power, 2 double coin; a bar's fill is its x scale.
  std::array<engine::Handle<engine::Object>, 3> gauges;
  // The heroine (scene).
  engine::Handle<Hero> hero;
  // The gauge buttons (scene); bound to the show operations.
  engine::Handle<engine::Button> autoshotButton;
  engine::Handle<engine::Button> powerBosstButton;
  engine::Handle<engine::Button> coinBoostButton;

 private:
  void fill(int index);
};

}  // namespace game

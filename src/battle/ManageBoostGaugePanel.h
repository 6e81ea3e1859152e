#pragma once
#include <string>

#include "battle/Hero.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// The three boost gauges of the battle screen: auto shot, double power and double coin. All
// three boosts are always in effect, so the bars are kept full; the gauge buttons still offer
// the boost reward ads.
class ManageBoostGaugePanel : public engine::Cloneable<ManageBoostGaugePanel> {
 public:
  // Called by the battle controller when the battle scene loads: bars full, heroine shooting.
  void OnUnlimitedBoostMode();
  // Run once each, in this order, when the panel starts; the reward dispatch calls them again.
  void StartAutoShotGauge();
  void StartPowerGauge();
  void StartCoin2XGauge();
  // The gauge buttons.
  void ShowAutoShot();
  void ShowDoublePower();
  void ShowDoubleCoin();

  void start() override;
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "ManageBoostGaugePanel"; }

  // The gauge bars (scene): 0 auto shot, 1 double power, 2 double coin; a bar's fill is its x scale.
  engine::RefList<engine::Object> gauges;
  // The heroine (scene).
  engine::Ref<Hero> hero;
  // The gauge buttons (scene); bound to the show operations.
  engine::Ref<engine::Button> autoshotButton;
  engine::Ref<engine::Button> powerBosstButton;
  engine::Ref<engine::Button> coinBoostButton;

 private:
  void fill(int index);
};

}  // namespace game

#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "battle/GameController.h"
#include "foundation/BackButtonSupportPanel.h"
#include "ui/battle/InGamePanel.h"
#include "ui/battle/ResultPanel.h"

namespace game {

// The one continue of a boss challenge, offered after its first time-out: five tiger oil or a
// rewarded ad, against a gauge that shrinks on real time while the game stands still. Refused,
// run out or closed with the back key, it gives way to the fail view.
class ContinuePanel : public engine::Cloneable<ContinuePanel, BackButtonSupportPanel> {
 public:
  static constexpr int CONTINUE_PRICE = 5;

  ContinuePanel() = default;
  // A clone runs its own gauge.
  ContinuePanel(const ContinuePanel& other);

  void onEnable() override;
  void onDisable() override;
  void BackAction() override;
  void ShowAd();
  void ContinueByTigerOil();

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "ContinuePanel"; }

  // Scene references.
  engine::Ref<ResultPanel> resultPanel;
  engine::Ref<engine::Object> gaugeObject;  // shrunk horizontally
  engine::Ref<GameController> gameController;
  // The tiger-oil button, which shakes when there is too little oil to pay.
  engine::Ref<engine::Object> tigerOilButton;
  // The HUD, whose challenge timer hides while the offer is up.
  engine::Ref<InGamePanel> ingamePanel;

 private:
  void killGauge();
  void setTimerRootActive(bool active);
  void offerContinue();

  engine::Tween gaugeTween;
  // This showing's continue has been paid; a second tap shows the offer again without paying.
  bool paid = false;
};

}  // namespace game

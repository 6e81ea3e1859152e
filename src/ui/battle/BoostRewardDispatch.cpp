/*
 * Turns one reward kind into its effects through a single switch: flags go to the GameCenter
 * session, gauges to the panel's gauge component, messages to InformText or AlertView. A missing
 * gauge component, notice, alert or result panel is skipped, so the session flags of a boost are
 * set even when no view can show them.
 */
#include "ui/battle/BoostRewardDispatch.h"

#include <string>

#include "battle/BoostPanel.h"
#include "battle/GameController.h"
#include "battle/ManageBoostGaugePanel.h"
#include "core/GameCenter.h"
#include "core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/BrisvaleRemoteConfig.h"
#include "shell/AlertView.h"
#include "shell/InformText.h"
#include "ui/battle/ResultPanel.h"

namespace game {

namespace {
// The minutes are read from the remote config on each call, so the text follows the value in force
// at that moment.
void notice(const std::string& name) {
  const std::string m = std::to_string(BrisvaleRemoteConfig::Instance().BoostDurationMinute());
  if (InformText* text = InformText::Instance()) text->ShowText("[" + name + "] for " + m + " minutes!");
}
}  // namespace

void BoostRewardDispatch(BoostPanel& panel, REWARD_TYPE theType) {
  GameCenter& session = GameCenter::Instance();
  ManageBoostGaugePanel* gauges = panel.manageBoostGaugePanel.get();
  GameController* gc = panel.gameController.get();
  switch (theType) {
    case BOOST_AUTO_ATTACK:
      session.SetIsAutoShot(true);
      if (gauges) gauges->StartAutoShotGauge();
      notice("Auto Shot");
      break;
    case BOOST_DOUBLE_POWER:
      session.SetIsDoublePower(true);
      if (gauges) gauges->StartPowerGauge();
      notice("Power Boost");
      break;
    case BOOST_DOUBLE_COIN:
      if (gauges) gauges->StartCoin2XGauge();
      session.SetIsDoubleCoin(true);
      notice("Coin Boost");
      break;
    case SUPER_BOOST: {
      session.SetIsAutoShot(true);
      if (gauges) gauges->StartAutoShotGauge();
      session.SetIsDoublePower(true);
      if (gauges) gauges->StartPowerGauge();
      // The result panel of the battle scene, which fills that slot (a reward is rare: one cast).
      auto* result = dynamic_cast<ResultPanel*>(Hooks::Instance().resultPanel.get());
      // An empty slot, a panel of another type and a missing image all end as null here, so the
      // boosts started above stay granted and just the button step is skipped.
      if (engine::Image* boost = result ? result->boostupImage.get() : nullptr)
        if (auto* button = boost->object().getComponent<engine::Button>()) button->setInteractable(false);
      if (AlertView* alert = AlertView::Instance())
        alert->Show("Congratulation!\n\"Super Boost\" is activated\n for 1 minute.", nullptr);
      break;
    }
    case CONTINUE: {
      // The callback runs when the player answers, by which time the controller may be gone; it
      // therefore holds a handle and looks the controller up again instead of keeping the raw
      // pointer.
      engine::Handle<GameController> controller(gc);
      if (AlertView* alert = AlertView::Instance())
        alert->Show("Congratulation!\nReady to continue game?", [controller] {
          if (GameController* c = controller.get()) c->CorutineContinueCount();
        });
      break;
    }
    // A kind added to the enum without a case of its own also lands here: session and gauges stay
    // unchanged and the log gives its number.
    default:
      engine::log::warning("ads: a reward of kind " + std::to_string(static_cast<int>(theType)) +
                           " is not one the game pays; nothing is paid");
      break;
  }
}

}  // namespace game

/*
 * Freezes the battle while the continue offer is up and lets the gauge, the back key, an ad or
 * tiger oil decide how it ends. onEnable stops game time and starts the gauge, whose end takes the
 * same BackAction path to the fail view as the back key. ShowAd and ContinueByTigerOil kill the
 * gauge first, so it cannot fail the player while an ad or alert is open. After an oil payment,
 * the alert's callback starts the controller's continue count.
 */
#include "ui/battle/ContinuePanel.h"

#include "battle/GameController.h"
#include "core/Hooks.h"
#include "core/GameCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "ui/battle/RefusedTap.h"
#include "foundation/Util.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"
#include "shell/AlertView.h"
#include "ui/battle/InGamePanel.h"
#include "ui/battle/ResultPanel.h"

namespace game {

using Brisvale::GACenter;

ContinuePanel::ContinuePanel(const ContinuePanel& other) : Cloneable<ContinuePanel, BackButtonSupportPanel>(other) {
  resultPanel = other.resultPanel;
  gaugeObject = other.gaugeObject;
  gameController = other.gameController;
  ingamePanel = other.ingamePanel;
}

void ContinuePanel::setTimerRootActive(bool active) {
  if (InGamePanel* hud = ingamePanel.get())
    if (engine::Object* timer = hud->timerRoot.get()) timer->setActive(active);
}

void ContinuePanel::onEnable() {
  BackButtonSupportPanel::onEnable();
  // Each showing has to be paid for anew; without this reset a payment from an earlier showing
  // would make the next one free.
  paid = false;
  engine().time().setTimeScale(0.0f);
  if (engine::Object* gauge = gaugeObject.get()) {
    engine::Handle<ContinuePanel> self(this);
    // The tween must run on real time: the time scale was just set to 0, and on game time the
    // gauge would never shrink. It starts from full width on each showing, whatever width the last
    // one left.
    gaugeTween = engine()
                     .service<engine::TweenSystem>()
                     .scaleX(*gauge, 0.0f, BrisvaleRemoteConfig::Instance().continueDuration)
                     .from(1.0f)
                     .setRealTime()
                     .onComplete([self] {
                       if (self) self->BackAction();
                     });
  }
  if (GameController* gc = gameController.get())
    if (engine::Object* property = gc->propertyRoot.get()) property->setActive(true);
  setTimerRootActive(false);
}

// Reverses the view changes of onEnable: the property root is hidden again and the challenge timer
// comes back. The gauge is killed so that it cannot run out on a closed panel.
void ContinuePanel::onDisable() {
  BackButtonSupportPanel::onDisable();
  killGauge();
  if (GameController* gc = gameController.get())
    if (engine::Object* property = gc->propertyRoot.get()) property->setActive(false);
  setTimerRootActive(true);
}

// The gauge's completion must not run from here, since it calls BackAction and would bring up the
// fail view.
void ContinuePanel::killGauge() { gaugeTween.kill(false); }

void ContinuePanel::BackAction() {
  BackButtonSupportPanel::BackAction();
  engine::log::debug("continue panel back action!!!!!!!!!!!");
  if (ResultPanel* result = resultPanel.get()) result->ShowFail();
}

void ContinuePanel::ShowAd() {
  killGauge();
  // CONTINUE is the kind that BoostRewardDispatch answers with its own ready alert.
  Hooks::Instance().ads->Show(CONTINUE);
}

void ContinuePanel::offerContinue() {
  AlertView* alert = AlertView::Instance();
  // With no alert the payment flag stays set, so another tap tries the offer again at no cost.
  if (!alert) return;
  engine::Handle<GameController> gc = gameController.handle();
  alert->Show("Congratulation!\nReady to continue game?", [gc] {
    if (gc) gc->CorutineContinueCount();
  });
}

void ContinuePanel::ContinueByTigerOil() {
  killGauge();
  // Tested before the oil balance, because the first payment may have left too little: 7 oil
  // become 2, and the second tap must still get its alert.
  if (paid) {
    offerContinue();
    return;
  }
  if (!Util::EnoughTigherOil(CONTINUE_PRICE)) {
    GACenter::Instance().LogEvent(GACenter::UI, "continue_no_oil");
    if (engine::Object* button = tigerOilButton.get()) RefusedTap::Refuse(*button);
    return;
  }
  GameCenter& session = GameCenter::Instance();
  session.SetTigerOil(session.TigerOil() - CONTINUE_PRICE);
  paid = true;
  offerContinue();
  GACenter::Instance().LogEvent(GACenter::UI, "continue_byoil");
}

void ContinuePanel::declare(engine::Fields& f) {
  BackButtonSupportPanel::declare(f);  // "BackAction", reaching this panel's own
  f.ref("resultPanel", resultPanel);
  f.ref("gaugeObject", gaugeObject);
  f.ref("tigerOilButton", tigerOilButton);
  f.ref("gameController", gameController);
  f.ref("ingamePanel", ingamePanel);
  f.action("ShowAd", [this] { ShowAd(); });
  f.action("ContinueByTigerOil", [this] { ContinueByTigerOil(); });
}

}  // namespace game

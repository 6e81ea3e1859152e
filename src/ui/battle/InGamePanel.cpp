/*
 * Keeps the counters and the visible parts of the HUD in step with play, and decides what the back
 * key and Enter do. update polls both keys and hands them to their handlers, which first leave the
 * key to an open alert, tip or service window and then offer it to the back-button stack. What the
 * stack does not take of the back key depends on the phase and on the controller's boss mode.
 * Asking to stop a challenge freezes game time while the question is up.
 */
#include "ui/battle/InGamePanel.h"

#include "battle/GameController.h"
#include "battle/Hero.h"
#include "core/Hooks.h"
#include "services/ServiceWindows.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "foundation/BackButtonController.h"
#include "services/GACenter.h"
#include "shell/AlertView.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

using Brisvale::GACenter;

namespace {

void setLabel(const engine::Ref<engine::Label>& label, int value) {
  if (engine::Label* l = label.get()) l->setText(std::to_string(value));
}

void setActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->setActive(active);
}

// The alert on screen, if there is one; looking does not make one.
bool alertShowing() {
  auto* alert = engine::Engine::current().findObjectOfType<AlertView>(true);
  return alert && alert->IsActive();
}

}  // namespace

void InGamePanel::start() {
  // handleBackKey offers the exit panel and the stop question in this phase alone, so it is set
  // before the first key is read.
  GameCenter::Instance().phase = GameCenter::GAME_PHASE::GAME;
  hero = engine().findObjectOfType<Hero>(true);
  GameProperty& saved = GameProperty::Instance();
  // The first values come from the saved GameProperty; the Refresh methods later read the live
  // GameCenter session instead.
  setLabel(coinLabel, saved.GetSilver());
  setLabel(diamondLabel, saved.GetRuviOil());
  setLabel(rankingPointText, saved.GetRankingPoint());
  Hooks::Instance().tips->ShowClickTip();
  if (!saved.GetShowPrologue()) {
    if (engine::Object* tmpl = prologueTemplate.get()) {
      engine::Object& made = engine().instantiate(*tmpl, &object());
      made.setActive(true);
      prologue = engine::Handle<engine::Object>(&made);
    }
    // Saved at once, so that leaving the app during the prologue does not show it again.
    saved.SetShowPrologue(true);
  }
}

void InGamePanel::RefreshCoinText() { setLabel(coinLabel, GameCenter::Instance().Coin()); }

void InGamePanel::RefreshTigerOilText() { setLabel(diamondLabel, GameCenter::Instance().TigerOil()); }

void InGamePanel::RefreshRankgPoint() {
  engine::Label* label = rankingPointText.get();
  if (!label) return;
  label->setText(std::to_string(GameCenter::Instance().RankingPoint()));
  const engine::Color yellow{1.0f, 0.9216f, 0.0157f, 1.0f};
  // The handle covers a label destroyed during the 0.8 seconds. Because blended flashes add up,
  // the colour they leave is not a fixed one, so the completion sets white outright.
  engine::ui::color(*label, yellow, 0.8f).setBlendable().onComplete([h = engine::Handle<engine::Label>(label)] {
    if (h) h->setColor(engine::Color::white());
  });
}

void InGamePanel::ShowLeaderboard() {
  GACenter::Instance().LogEvent(GACenter::UI, "leaderboard");
  Hooks::Instance().gamesService->ShowLeaderboard();
}

void InGamePanel::ShowAchivement() {
  GACenter::Instance().LogEvent(GACenter::UI, "achivement");
  Hooks::Instance().gamesService->ShowAchivement();
}

// The exact reverse of ShowNormalGame: a part switched in one must be switched in the other, or it
// stays in the wrong state after the fight.
void InGamePanel::ShowBossGame() {
  setActive(bottomRoot, false);
  if (BottomTapPanel* tab = bottomTapPanel.get()) tab->object().setActive(false);
  setActive(timerRoot, true);
}

void InGamePanel::ShowNormalGame() {
  setActive(bottomRoot, true);
  if (BottomTapPanel* tab = bottomTapPanel.get()) tab->object().setActive(true);
  setActive(timerRoot, false);
}

void InGamePanel::update() {
  // Two separate tests, so when both keys are pressed in one frame both are handled, back first.
  if (engine().input().backPressed()) handleBackKey();
  if (engine().input().confirmPressed()) handleConfirmKey();
}

void InGamePanel::handleConfirmKey() {
  // The same windows that keep the back key keep Enter: an alert, a tip, a service's own screen.
  if (alertShowing() || Hooks::Instance().tips->IsTipOverlayVisible() || ServiceWindowShowing()) return;
  // Enter is claimed just when the top panel had a default action to run; otherwise the key stays
  // free for other readers.
  if (BackButtonController::Instance().TopDefaultAction()) engine().input().claimConfirm();
}

void InGamePanel::handleBackKey() {
  // A service's own window (an ad, the leaderboard) takes the key itself.
  if (alertShowing() || Hooks::Instance().tips->IsTipOverlayVisible() || ServiceWindowShowing()) return;
  // The story covers the whole screen; an exit panel opened now would sit hidden behind it.
  if (prologue && prologue->activeInHierarchy()) return;
  // True means a panel took the key, and stopping here keeps the same press from also opening the
  // exit panel.
  if (BackButtonController::Instance().TopBackAction()) return;
  if (GameCenter::Instance().phase != GameCenter::GAME_PHASE::GAME) return;
  GameController* gc = gameController.get();
  if (!gc) return;
  if (!gc->bBossMode) {
    setActive(exitPanel, true);
    return;
  }
  // No question while the count-in runs: the challenge has not started yet.
  engine::Image* count = gc->countImage.get();
  // The count-in is recognised by the count image's parent being visible; an image without a
  // parent is treated as no count running.
  if (count && count->object().parent() && count->object().parent()->activeInHierarchy()) return;
  askStopChallenge();
}

void InGamePanel::askStopChallenge() {
  AlertView* alert = AlertView::Instance();
  // Tested before time is stopped: with no question on screen, there would be no answer to start
  // it again.
  if (!alert) return;
  engine().time().setTimeScale(0.0f);
  engine::Handle<GameController> gc = gameController.handle();
  alert->Confirm(
      "Do you want stop challenge?",
      [gc] {
        if (!gc) return;
        if (engine::AudioSource* bgm = gc->ingameBgmAudioSource.get()) bgm->stop();
        gc->ApplyNormalGame();
        // Neither callback captures the HUD, so the engine is reached through Engine::current()
        // and not through a member.
        engine::Engine::current().time().setTimeScale(1.0f);
      },
      [] { engine::Engine::current().time().setTimeScale(1.0f); });
}

void InGamePanel::declare(engine::Fields& f) {
  f.ref("stageText", stageText);
  f.ref("rankingPointText", rankingPointText);
  f.ref("timeText", timeText);
  f.ref("coinLabel", coinLabel);
  f.ref("diamondLabel", diamondLabel);
  f.ref("bottomRoot", bottomRoot);
  f.ref("bottomTapPanel", bottomTapPanel);
  f.ref("exitPanel", exitPanel);
  f.ref("optionPanel", optionPanel);
  f.ref("gameController", gameController);
  f.ref("timerRoot", timerRoot);
  // Registered as a value, unlike the references around it, because it is a template that start
  // instantiates and not an object of the scene.
  f.value("prologueTemplate", prologueTemplate);
  f.action("ShowLeaderboard", [this] { ShowLeaderboard(); });
  f.action("ShowAchivement", [this] { ShowAchivement(); });
  f.action("ShowBossGame", [this] { ShowBossGame(); });
  f.action("ShowNormalGame", [this] { ShowNormalGame(); });
}

}  // namespace game

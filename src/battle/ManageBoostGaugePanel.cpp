/*
 * Keeps the boost bars at full width and turns the matching effects on. Starting the panel runs
 * the three gauge starters, each of which fills its own bar; the first also sets the auto shot
 * flag in GameCenter and the second has the hero refresh the bullet. The unlimited mode entry
 * fills the same bars again and starts the shooting. The show methods only ask for an ad and log
 * an event, and change no bar.
 */
#include "battle/ManageBoostGaugePanel.h"

#include "battle/Hero.h"
#include "core/Hooks.h"
#include "core/GameCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "services/GACenter.h"

namespace game {

using Brisvale::GACenter;

// A list with fewer than three bars, or an unset entry in it, just leaves that bar out.
void ManageBoostGaugePanel::fill(int index) {
  if (index < static_cast<int>(gauges.size()))
    if (engine::Object* bar = gauges[index]) bar->transform().localScale.x = 1.0f;
}

void ManageBoostGaugePanel::OnUnlimitedBoostMode() {
  auto& tweens = engine::Engine::current().service<engine::TweenSystem>();
  for (int i = 0; i < 3; ++i) {
    // A tween still running on the bar would go on writing its scale, so it is killed before the
    // bar is filled.
    if (i < static_cast<int>(gauges.size()))
      if (engine::Object* bar = gauges[i]) tweens.kill(*bar, false);
    fill(i);
  }
  if (Hero* h = hero.get()) h->StartShot();
}

void ManageBoostGaugePanel::start() {
  StartAutoShotGauge();
  StartPowerGauge();
  StartCoin2XGauge();
}

void ManageBoostGaugePanel::StartAutoShotGauge() {
  fill(0);
  GameCenter::Instance().SetIsAutoShot(true);
}

void ManageBoostGaugePanel::StartPowerGauge() {
  if (Hero* h = hero.get()) h->RefreshBulletForPowerup();
  fill(1);
}

void ManageBoostGaugePanel::StartCoin2XGauge() { fill(2); }

void ManageBoostGaugePanel::ShowAutoShot() {
  // No result of the ad is looked at here, so the event counts presses and not ads watched.
  Hooks::Instance().ads->Show(BOOST_AUTO_ATTACK);
  GACenter::Instance().LogEvent(GACenter::UI, "main_autoshot");
}

void ManageBoostGaugePanel::ShowDoublePower() {
  Hooks::Instance().ads->Show(BOOST_DOUBLE_POWER);
  GACenter::Instance().LogEvent(GACenter::UI, "main_powerBoost");
}

void ManageBoostGaugePanel::ShowDoubleCoin() {
  Hooks::Instance().ads->Show(BOOST_DOUBLE_COIN);
  GACenter::Instance().LogEvent(GACenter::UI, "main_coinBoost");
}

void ManageBoostGaugePanel::declare(engine::Fields& f) {
  f.ref("gauges", gauges);
  f.ref("hero", hero);
  f.ref("autoshotButton", autoshotButton);
  f.ref("powerBosstButton", powerBosstButton);
  f.ref("coinBoostButton", coinBoostButton);
  // These strings are the action names, so renaming a method must leave them as they are.
  f.action("OnUnlimitedBoostMode", [this] { OnUnlimitedBoostMode(); });
  f.action("StartAutoShotGauge", [this] { StartAutoShotGauge(); });
  f.action("StartPowerGauge", [this] { StartPowerGauge(); });
  f.action("StartCoin2XGauge", [this] { StartCoin2XGauge(); });
  f.action("ShowAutoShot", [this] { ShowAutoShot(); });
  f.action("ShowDoublePower", [this] { ShowDoublePower(); });
  f.action("ShowDoubleCoin", [this] { ShowDoubleCoin(); });
}

}  // namespace game

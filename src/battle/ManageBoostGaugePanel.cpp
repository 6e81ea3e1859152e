#include "battle/ManageBoostGaugePanel.h"

#include "battle/Hero.h"
#include "battle/ScreenServiceHooks.h"
#include "core/GameCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "services/GACenter.h"

namespace game {

using Brisvale::GACenter;

void ManageBoostGaugePanel::fill(int index) {
  if (engine::Object* bar = gauges[index].get()) bar->transform().localScale.x = 1.0f;
}

void ManageBoostGaugePanel::OnUnlimitedBoostMode() {
  auto& tweens = engine::Engine::current().service<engine::TweenSystem>();
  for (int i = 0; i < 3; ++i) {
    if (engine::Object* bar = gauges[i].get()) tweens.kill(*bar, false);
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
  ScreenServiceHooks::Instance().ShowRewardedAd(BOOST_AUTO_ATTACK);
  GACenter::Instance().LogEvent(GACenter::UI, "main_autoshot");
}

void ManageBoostGaugePanel::ShowDoublePower() {
  ScreenServiceHooks::Instance().ShowRewardedAd(BOOST_DOUBLE_POWER);
  GACenter::Instance().LogEvent(GACenter::UI, "main_powerBoost");
}

void ManageBoostGaugePanel::ShowDoubleCoin() {
  ScreenServiceHooks::Instance().ShowRewardedAd(BOOST_DOUBLE_COIN);
  GACenter::Instance().LogEvent(GACenter::UI, "main_coinBoost");
}

void ManageBoostGaugePanel::remapReferences(const engine::CloneMap& map) {
  for (auto& g : gauges) map.remap(g);
  map.remap(hero);
  map.remap(autoshotButton);
  map.remap(powerBosstButton);
  map.remap(coinBoostButton);
}

}  // namespace game

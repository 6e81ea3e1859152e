/*
 * Turns hits into lost hit points, silver, gauge movement and, at zero, a settled kill. Both
 * public damage calls run through Hit, which calls OnDead on the hit that crosses zero and then
 * still pays for that hit. The session flag bDeadEnemy closes a normal mob to further hits until
 * RefillHp clears it, restores the gauge and picks the next picture. Hit points come from the
 * stage row read in onEnable, so the enemy must have been enabled before it is hit.
 */
#include "battle/Enemy.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <climits>
#include <string>
#include <vector>

#include "battle/BattleText.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "battle/TweenDamage.h"
#include "core/GameCenter.h"
#include "core/GameProperty.h"
#include "core/Hooks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/AssetBundleCenter.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"
#include "tables/UpgradeInfoParser.h"

namespace game {

namespace {

// Silver for a hit: the share of the mob's hit points times its silver per kill, in 32-bit
// floats, truncated toward zero. The whole damage counts, also past the hit points that were
// left. Beyond the int range it stops at the limit (the session's silver saturates there too).
int HitPayment(int damage, int maxHp, int coinPerKill, bool doubled) {
  // With 25 damage on a 100 hp mob worth 10 silver, 0.25 * 10 gives 2.5, so 2 silver; doubled
  // before the cut it is 5, not 4.
  float r = static_cast<float>(damage) / static_cast<float>(maxHp);
  float c = static_cast<float>(coinPerKill);
  float pay = r * c;
  if (doubled) pay = pay * 2.0f;
  // Written as a negation so that NaN, which 0 / 0 gives, also ends here; casting NaN or a value
  // beyond int would be undefined.
  if (!(pay < 2147483648.0f)) return INT_MAX;
  if (pay < -2147483648.0f) return INT_MIN;
  return static_cast<int>(pay);
}

}  // namespace

void Enemy::awake() {
  avatorSR = object().getComponent<engine::SpriteRenderer>();
  hero = engine::Handle<Hero>(engine().findObjectOfType<Hero>(true));
  animator = object().getComponent<engine::Animator>();
  // Hiding and showing the enemy's parent must not restart its animation.
  if (animator) animator->setKeepStateWhenInactive(true);
  idDamage = engine::Animator::parameterId("bDamage");
  idRuvyDamage = engine::Animator::parameterId("bRuvyDamage");
}

void Enemy::onEnable() {
  int stage = GameCenter::Instance().Stage();
  upgradeInfo = UpgradeInfoParser::Instance().GetUpgradeInfo(stage);
  // From MAX_STAGE on, the boss gets INT_MAX hit points instead of the row's bossHp. A maxHp set
  // by the scene is overwritten here.
  if (!bBoss)
    maxHp = upgradeInfo.hp;
  else
    maxHp = stage >= GameCenter::MAX_STAGE ? INT_MAX : upgradeInfo.bossHp;
  hp = maxHp;
}

void Enemy::OnDamage(int damage) { Hit(damage, false); }

void Enemy::OnRuvyDamage(int damage) { Hit(damage, true); }

void Enemy::Hit(int damage, bool ruvi) {
  GameCenter& session = GameCenter::Instance();
  // The flag belongs to the session, so mob and boss share it. A boss death leaves it unset, which
  // is why the old <= 0 test below is needed too.
  if (session.bDeadEnemy) return;
  if (!notShowDamgeTween)
    if (TweenDamage* number = (ruvi ? ruviDamageTween : damageTween).get())
      number->SetDamage(static_cast<float>(damage));

  int old = hp;
  // Wider than int: a huge hit on a nearly dead mob must not wrap around to full health.
  long long next = static_cast<long long>(old) - damage;
  hp = static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX));
  if (hp <= 0) {
    if (old <= 0) return;  // a dead enemy pays nothing and does not die twice
    OnDead();
  }

  // On a killing hit this runs after OnDead but uses the row read in onEnable, so a level gained
  // by a boss win does not change the price. Ruvi hits are not doubled.
  session.AddCoin(HitPayment(damage, maxHp, upgradeInfo.coinPerKill, !ruvi && session.IsDoubleCoin()));

  // At 25 of 100 hp, f is 0.25: the front bar drops to a quarter at once, the boss mask grows to
  // 2.25 of its full 3, and the trailing bar follows after 0.15 s. The floor is needed because hp
  // may be negative.
  float f = std::max(0.0f, static_cast<float>(hp) / static_cast<float>(maxHp));
  if (bBoss && !ruvi)
    if (engine::Object* mask = bossMaskSprite.get()) mask->transform().localScale = {(1 - f) * 3, (1 - f) * 3, 0};
  auto& tweens = engine().service<engine::TweenSystem>();
  if (engine::Object* gauge = hpGauge.get()) gauge->transform().localScale.x = f;
  if (engine::Object* inter = hpGaugeInter.get()) tweens.scaleX(*inter, f, 0.5f).setDelay(0.15f).setLooksOnly();
  if (animator) animator->setBool(ruvi ? idRuvyDamage : idDamage, true);
}

void Enemy::OnDead() {
  GameCenter& session = GameCenter::Instance();
  GameController* controller = gameController.get();
  if (bBoss) {
    session.AddRankingPoint(1000);
    GameProperty::Instance().SetMaxLevel(session.Stage() + 1);
    if (controller) {
      // The clock stops before the result shows, or a timeout could still open the continue panel
      // over the win.
      controller->StopTimer();
      Hooks::Instance().resultPanel->ShowSuccess();
    }
  } else {
    Hero* heroine = hero.get();
    // Kills count toward the fever button only while no fever runs.
    if (!heroine || !heroine->bFever) {
      session.SetNumKillMobOnFever(session.NumKillMobOnFever() + 1);
      if (session.NumKillMobOnFever() >= GameCenter::MAX_KILLMOB_ONFEVER && heroine)
        if (engine::Object* button = heroine->feverButton.get()) button->setActive(true);
    }
    if (engine::log::debugEnabled()) engine::log::debug("ranking point -->" + std::to_string(session.RankingPoint()));

    // Tips look at the points before this kill is counted.
    GameTipControllerHook& tips = *Hooks::Instance().tips;
    const auto& config = BrisvaleRemoteConfig::Instance();
    int points = session.RankingPoint();
    // Only exact matches fire, so the 1000 points of a boss win can jump past a term. When terms
    // coincide, the earlier branch wins.
    if (points == 1) {
      engine::log::debug("show boost tip");
      tips.ShowBoostTip();
    } else if (points == config.bossTipTerm) {
      tips.ShowTryChallengeTip();
    } else if (points == config.upgradeTipTerm) {
      tips.ShowUpgradeTip();
    }

    session.AddRankingPoint(1);
    if (session.totalKillMob < INT_MAX) session.totalKillMob += 1;
    // From here on Hit ignores this mob, until RefillHp brings in the next one.
    session.bDeadEnemy = true;
    if (animator) animator->setBool("bDead", true);
    if (controller) controller->PlayDeadParticle();
    Brisvale::GACenter::Instance().LogEventWithString(Brisvale::GACenter::GAME, "kill_mob", "code_s",
                                                      std::to_string(enemyLevel));
  }
  Hooks::Instance().upgradePanel->Refresh();
  Hooks::Instance().bottomTapPanel->CheckNewmMarks();
}

void Enemy::RefillHp() {
  hp = maxHp;
  auto& tweens = engine().service<engine::TweenSystem>();
  for (engine::Object* bar : {hpGauge.get(), hpGaugeInter.get()}) {
    if (!bar) continue;
    // A trailing-bar tween still in flight would pull the full bar back to the old fraction.
    tweens.kill(*bar);
    bar->transform().localScale = {1, 1, 1};
  }
  GameCenter::Instance().bDeadEnemy = false;
  if (GameController* controller = gameController.get()) controller->PlayMobCome();
  if (!bBoss) ChangeRandomAvator();
}

void Enemy::ChangeRandomAvator() {
  GameCenter& session = GameCenter::Instance();
  int s = session.Stage();
  // The upper bound is exclusive: stage 10 draws from 6 to 10, stage 2 from 1 to 2. The hunt flag
  // then forces the stage's own level for one mob, and bBoss overrides both.
  enemyLevel = engine().random().range(std::max(1, s - 4), s + 1);
  if (session.bHuntBossMob) {
    enemyLevel = s;
    session.bHuntBossMob = false;
  }
  if (bBoss) enemyLevel = s + 1;
  ShowPicture();
}

void Enemy::ChangeAvator() {
  int s = GameCenter::Instance().Stage();
  enemyLevel = bBoss ? s + 1 : s;
  ShowPicture();
}

void Enemy::ShowPicture() {
  std::string name = BattleText::MobSpriteName(enemyLevel);
  auto& assets = AssetBundleCenter::Instance();
  if (avatorSR) avatorSR->setSprite(assets.LoadAsset<engine::Sprite>(name));
  if (bBoss) {
    if (auto* silhouette = silhouetteSR.get()) silhouette->setSprite(assets.LoadAsset<engine::Sprite>(name + "b"));
    // Hit grows the mask with the damage, so a new boss picture has to start without it.
    if (engine::Object* mask = bossMaskSprite.get()) mask->transform().localScale = {0, 0, 0};
  }
  PrefetchNextPictures();
}

void Enemy::PrefetchNextPictures() const {
  // A new mob is one of the five levels up to the stage; the boss, called any time, is the next
  // level with its silhouette; after a boss win the stage is that level. All of these are covered.
  const auto& archive = AssetBundleCenter::Instance().assetBundle;
  if (!archive) return;
  const int s = GameCenter::Instance().Stage();
  auto& names = nextPictureNames;
  names.clear();
  // For stage 10 this asks for mob_006 to mob_011, and then for mob_011b.
  for (int level = std::max(1, s - 4); level <= s + 1; ++level) names.push_back(BattleText::MobSpriteName(level));
  names.push_back(BattleText::MobSpriteName(s + 1) + "b");
  archive->prefetch(names);
}

void Enemy::HideForPanel(bool bHide) {
  // Only the renderer goes off. The object stays active, so hits still count and onEnable does not
  // refill the hit points.
  if (avatorSR) avatorSR->setEnabled(!bHide);
  notShowDamgeTween = bHide;
}

void Enemy::describe(nlohmann::json& out) const {
  out["hp"] = hp;
  out["maxHp"] = maxHp;
  out["enemyLevel"] = enemyLevel;
}

// hp is left out because onEnable derives it from the stage. The actions capture this, so they are
// valid only while the component lives.
void Enemy::declare(engine::Fields& f) {
  f.ref("silhouetteSR", silhouetteSR);
  f.ref("hpGauge", hpGauge);
  f.ref("hpGaugeInter", hpGaugeInter);
  f.ref("timeGauge", timeGauge);
  f.ref("hpGaugeRoot", hpGaugeRoot);
  f.value("bBoss", bBoss);
  f.value("maxHp", maxHp);
  f.value("enemyLevel", enemyLevel);
  f.ref("damageTween", damageTween);
  f.ref("ruviDamageTween", ruviDamageTween);
  f.ref("bossMaskSprite", bossMaskSprite);
  f.ref("gameController", gameController);
  f.value("notShowDamgeTween", notShowDamgeTween);
  f.action("RefillHp", [this] { RefillHp(); });
  f.action("ChangeRandomAvator", [this] { ChangeRandomAvator(); });
  f.action("ChangeAvator", [this] { ChangeAvator(); });
}

}  // namespace game

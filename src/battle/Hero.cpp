/*
 * Fires the heroine's bullets and runs her costume, team slots and fever. The shot routine and the
 * player's taps both go through SingleShot, which spawns a normal bullet at once or puts a Ruvi
 * bullet and the follow-up effects into queues that update() empties on game time. Attack values
 * are cached, so whoever changes a level, a bonus percent or the Ruvi multiplier has to call
 * ApplyDirtyPowers before the change shows. Fever blocks SingleShot through ignoreShot and hits
 * the enemy directly from its own routine, which also ends it. References into the scene are
 * tested for null before use.
 */
#include "battle/Hero.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "battle/GameController.h"
#include "battle/SimpleBullet.h"
#include "battle/SimplePool.h"
#include "battle/SavedTeam.h"
#include "battle/TeamSlot.h"
#include "battle/EmptyNormalBullet.h"
#include "battle/Enemy.h"
#include "core/GameCenter.h"
#include "core/GameDataCenter.h"
#include "core/GameProperty.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetBundleCenter.h"
#include "services/BrisvaleRemoteConfig.h"
#include "services/GACenter.h"
#include "tables/CostumeInfoParser.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

namespace game {

namespace {
// An empty reference is skipped, so callers can switch optional scene objects without testing them
// first.
void SetActive(const engine::Ref<engine::Object>& handle, bool active) {
  if (engine::Object* o = handle.get()) o->setActive(active);
}
}  // namespace

// Fields not listed here fall back to their initial values in the copy: stale attack values, no
// costume, no fever, empty queues and no routine. A new setting has to be added to this list, or
// copies silently lose it.
Hero::Hero(const Hero& other)
    : Cloneable(other),
      leftAimPoint(other.leftAimPoint),
      rightAimPoint(other.rightAimPoint),
      pauseBullet(other.pauseBullet),
      playerBulletTemplate(other.playerBulletTemplate),
      normalBulletTemplate(other.normalBulletTemplate),
      ruviPreEffect(other.ruviPreEffect),
      normalEffect(other.normalEffect),
      coinBoostEffect(other.coinBoostEffect),
      leftFireEffect(other.leftFireEffect),
      rightFireEffect(other.rightFireEffect),
      damageEffect(other.damageEffect),
      ruviFaceEffectAnimator(other.ruviFaceEffectAnimator),
      ruviParticleSystem(other.ruviParticleSystem),
      gameController(other.gameController),
      frontAnimator(other.frontAnimator),
      autoShotTerm(other.autoShotTerm),
      feverButton(other.feverButton),
      feverProgressText(other.feverProgressText),
      feverAuraEffect(other.feverAuraEffect),
      feverLightningEffect(other.feverLightningEffect),
      feverTimeGauge(other.feverTimeGauge),
      feverGaugeHighlight(other.feverGaugeHighlight),
      frontAvatorSR(other.frontAvatorSR),
      backAvatorSR(other.backAvatorSR),
      teamSlots(other.teamSlots) {}

// ---- attack values ----

namespace {
// A power as an int, stopping at the int limits: the tables and the remote multiplier are bounded,
// but bonus percents add up over costumes and companions.
int saturated(double v) {
  // The negated comparison also catches NaN, which compares false with everything; v != v then
  // picks it out and gives 0.
  if (!(v > static_cast<double>(INT_MIN))) return v != v ? 0 : INT_MIN;
  // Tested before the cast, because converting a double outside the int range is undefined
  // behaviour.
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}
}  // namespace

// Recomputes only when marked stale and otherwise returns the cached value, so calling it for each
// shot is cheap.
int Hero::AttackPower() {
  if (dirtyAttackPower) {
    dirtyAttackPower = false;
    int b = saturated(UpgradeInfoParser::Instance().GetUpgradeValue(
        UpgradeInfoParser::NORMAL_ATTACK, GameProperty::Instance().GetLvNormalShot()));
    // Double power doubles the upgrade value; the collection bonus is taken on the single value.
    int bonusBase = saturated(double(b) * GameDataCenter::Instance().normalPlusPercent);
    // With b = 100 and a bonus of 30 percent, bonusBase is 3000, the bonus is 30 and the power is
    // 200 + 30 = 230. Fractions are cut off, not rounded.
    attackPower = saturated(2.0 * b + saturated(static_cast<float>(bonusBase) * 0.01));
  }
  return attackPower;
}

int Hero::RuviPower() {
  if (dirtyRuviPower) {
    dirtyRuviPower = false;
    int b = saturated(UpgradeInfoParser::Instance().GetUpgradeValue(
        UpgradeInfoParser::RUVI_ATTACK, GameProperty::Instance().GetLvRuviShot()));
    // With b = 100, a multiplier of 3 and a bonus of 10 percent, p is 300, bonusBase is 3000 and
    // the power is 300 + 30 = 330.
    int p = saturated(BrisvaleRemoteConfig::Instance().boostRuvyMultiplyer * static_cast<float>(b));
    // Here the bonus is taken on the multiplied value.
    int bonusBase = saturated(double(p) * GameDataCenter::Instance().ruviPlusPercent);
    ruviPower = saturated(double(p) + saturated(static_cast<float>(bonusBase) * 0.01));
  }
  return ruviPower;
}

float Hero::RuviProbability() {
  if (dirtyRuviProbability) {
    dirtyRuviProbability = false;
    float v = UpgradeInfoParser::Instance().GetUpgradeValue(UpgradeInfoParser::RUVI_PROBABILITY,
                                                            GameProperty::Instance().GetLvRuviProbability());
    // The bonus is relative, not added percentage points: a base chance of 10 with a bonus of 20
    // gives about 12, not 30.
    float percent = static_cast<float>(GameDataCenter::Instance().ruviProbabilityPlusPercent);
    ruviProbability = v + v * percent * 0.01f;
  }
  return ruviProbability;
}

// Computes nothing itself; each value is worked out again the next time its getter is called.
// Bullets already in flight keep the power they were given.
void Hero::ApplyDirtyPowers() {
  dirtyAttackPower = true;
  dirtyRuviPower = true;
  dirtyRuviProbability = true;
}

// ---- lifecycle ----

void Hero::SetFeverProgressText(const std::string& text) {
  if (engine::Label* label = feverProgressText.get()) label->setText(text);
}

// The shot routine reads this field each time it begins a wait, so it needs no restart for a new
// interval.
void Hero::SetAutoShotTerm(float seconds) { autoShotTerm = seconds; }

// The costume goes on before StartShot because the shot routine fires before its first wait, and
// that bullet should already carry the right picture. SetFeverMode(false) brings the fever button
// and effects to their resting state.
void Hero::start() {
  ChangeAvator(GameProperty::Instance().GetAvatorCode());
  SetFeverMode(false);
  if (engine::Label* text = feverProgressText.get())
    text->setText(GameCenter::FeverProgressText(GameCenter::Instance().NumKillMobOnFever()));
  RefreshDamageEffect();
  SavedTeam::WarnIfEdited();
  RefreshTeamSlots();
  StartShot();
}

// Each queue belongs to one step in RunDueSteps, so the step passed here must be the one run
// there. Using one delay per queue keeps its due times in ascending order. When Add returns true,
// the step runs at once inside this call.
void Hero::Delay(DelayedSteps& steps, float delay, void (Hero::*step)()) {
  if (steps.Add(engine().time().time() + delay)) (this->*step)();
}

// Loops rather than testing once, since a long frame can make several entries of one queue due
// together.
void Hero::RunDueSteps() {
  double now = engine().time().time();
  while (pendingNormalEffect.PopDue(now)) AddNormalEffectLifeTime();
  while (pendingRuviShot.PopDue(now)) RuviShot();
  while (pendingRuviParticle.PopDue(now)) ShowRuviParticleEffect();
  while (pendingFeverParticle.PopDue(now)) ShowRuviParticleEffect();
}

void Hero::update() {
  // Runs before the effect timers are read, so a step that sets normalEffectLifeTime lights the
  // damage effect in this same frame.
  RunDueSteps();
  float dt = engine().time().deltaTime();
  // Counts down the tap interval. It may run far below zero, as SingleShot only asks whether it is
  // still positive.
  shotLifeTime -= dt;
  // The timer is tested before it is reduced: 0.25 s at 0.1 s per frame shows the effect for three
  // frames (0.25, 0.15, 0.05) and hides it on the fourth.
  if (normalEffectLifeTime <= 0) {
    SetActive(damageEffect, false);
  } else {
    SetActive(damageEffect, true);
    normalEffectLifeTime -= dt;
  }
  if (fireEffectLifeTime <= 0) {
    SetActive(leftFireEffect, false);
    SetActive(rightFireEffect, false);
  } else {
    SetActive(leftFireEffect, true);
    SetActive(rightFireEffect, true);
    fireEffectLifeTime -= dt;
  }
}

// ---- shots ----

bool Hero::ShotRoutineRunning() const { return startCorutine && engine().routines().running(startCorutine); }

// Can be called repeatedly: a running routine is kept, so a second call never doubles the rate of
// fire.
void Hero::StartShot() {
  if (ShotRoutineRunning()) return;
  // Before the heroine is in play her own start begins the routine.
  if (!isActiveAndEnabled()) return;
  startCorutine = startRoutine(ShotRoutine());
}

// Steps already put off, such as a Ruvi bullet due in 0.1 s, still run. The tap interval becomes
// 0.166 s instead of the initial 0.33 s and stays so when the routine is started again.
void Hero::StopShot() {
  if (startCorutine) stopRoutine(startCorutine);
  startCorutine = {};
  shotTerm = NormalShotTerm;
}

// Fires first, then waits. During pauseBullet or fever the loop keeps turning without firing, so
// shots resume by themselves once the flag is cleared.
engine::Routine Hero::ShotRoutine() {
  for (;;) {
    if (!pauseBullet) SingleShot(false);
    co_await engine::WaitSeconds{autoShotTerm};
  }
}

// Starts the bullet at the left aim point, or at the heroine when there is none. The power is
// fixed at this moment. Returns null when the pool gives no bullet.
engine::Object* Hero::SpawnBullet(engine::Object* templateObject, int power, bool ruvi) {
  engine::Object* aim = leftAimPoint.get();
  engine::Vec3 at = aim ? aim->position() : object().position();
  engine::Object* bullet = SimplePool::Spawn(templateObject, at, 0.0f);
  if (!bullet) return nullptr;
  bullet->setActive(true);
  if (auto* b = bullet->getComponent<SimpleBullet>()) {
    b->_Power = power;
    if (ruvi) b->bRuvi = true;
  }
  return bullet;
}

// Pass true for taps, which must keep the tap interval, and false for the shot routine, which has
// its own wait. Routine shots leave shotLifeTime alone, so the two never hold each other up.
void Hero::SingleShot(bool bCheckTerm) {
  if (ignoreShot) return;
  if (bCheckTerm) {
    // A tap that comes too early is dropped, not kept for later.
    if (shotLifeTime > 0) return;
    shotLifeTime = shotTerm;
  }
  GameController* controller = gameController.get();
  if (controller) controller->PlayBulletSound();

  float r = engine().random().range(0.0f, 100.0f);
  // With a probability of 10, a roll of 35 gives a normal shot and 7.5 a Ruvi shot. From 100
  // upwards every shot is a Ruvi shot.
  if (r > RuviProbability()) {
    SpawnBullet(normalBulletTemplate.get(), AttackPower(), false);
    Delay(pendingNormalEffect, 0.25f, &Hero::AddNormalEffectLifeTime);
    // Set anew rather than added to, so shots less than 0.5 s apart keep the fire effects lit
    // without a break.
    fireEffectLifeTime = 0.5f;
  } else {
    if (engine::Animator* face = ruviFaceEffectAnimator.get()) {
      face->object().setActive(true);
      face->play("eff_ru_face_eyes_eff", 0.0f);
    }
    if (controller) controller->PlayTiger();
    SetActive(ruviPreEffect, true);
    // The Ruvi bullet's power is read when this step runs, not at the time of the roll.
    Delay(pendingRuviShot, 0.1f, &Hero::RuviShot);
    Delay(pendingRuviParticle, 0.25f, &Hero::ShowRuviParticleEffect);
    fireEffectLifeTime = 0.5f;
  }
}

// The enemy's state is checked when the step is due, 0.25 s after the shot, so no damage effect
// starts on an enemy that died meanwhile. Despite the name the time is set, not added.
void Hero::AddNormalEffectLifeTime() {
  if (!GameCenter::Instance().bDeadEnemy) normalEffectLifeTime = 0.25f;
}

void Hero::RuviShot() { SpawnBullet(playerBulletTemplate.get(), RuviPower(), true); }

void Hero::ShowRuviParticleEffect() {
  if (engine::ParticleBurst* burst = ruviParticleSystem.get()) {
    burst->object().setActive(true);
    // Rewound before playing so that a burst still under way starts over from its beginning.
    burst->setTime(0.0f);
    burst->play();
  }
}

// ---- costume ----

void Hero::ChangeAvator(int code) {
  // An unknown code returns before anything is changed, so look, bullet picture and costumeInfo
  // stay consistent with each other.
  const CostumeInfo* worn = CostumeInfoParser::Instance().infos.find(code);
  if (!worn) {
    // An edited save: she keeps the look she has.
    engine::log::warning("the costume " + std::to_string(code) + " is not in the costume table; Ruvi keeps her look");
    return;
  }
  // Points into the costume table instead of copying, so the entry has to stay in place while the
  // costume is worn.
  costumeInfo = worn;
  auto& assets = AssetBundleCenter::Instance();
  if (auto* front = frontAvatorSR.get()) front->setSprite(assets.LoadAsset<engine::Sprite>(costumeInfo->frontSpriteName));
  if (auto* back = backAvatorSR.get()) back->setSprite(assets.LoadAsset<engine::Sprite>(costumeInfo->backSpriteName));
  engine::log::debug("bullet sprite name -->" + costumeInfo->bulletSpriteName);
  ClearCachedBullectSprite(costumeInfo->bulletSpriteName);
}

// The order matters: pooled and flying bullets go first, then the template gets its new picture,
// and only then is a fresh bullet preloaded from it. Preloading earlier would pool one with the
// old picture. A name "b01" loads the sprite "b01p".
void Hero::ClearCachedBullectSprite(const std::string& bulletSprite) {
  // Double power is always on: the powered-up picture.
  std::string spriteName = bulletSprite + "p";
  engine::Object* templateObject = normalBulletTemplate.get();
  SimplePool::DespawnAll(templateObject);
  // The normal bullets in flight go at once, so none of them hits with the old picture.
  for (EmptyNormalBullet* marker : engine().findObjectsOfType<EmptyNormalBullet>(false))
    engine().destroyDetached(&marker->object());
  if (!templateObject) return;
  if (auto* sr = templateObject->getComponent<engine::SpriteRenderer>())
    sr->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(spriteName));
  SimplePool::Preload(templateObject, 1);
}

// Does nothing until a costume has been put on, as there is no sprite name to reload.
void Hero::RefreshBulletForPowerup() {
  if (costumeInfo) ClearCachedBullectSprite(costumeInfo->bulletSpriteName);
}

void Hero::RefreshDamageEffect() {
  // Double coin is always on.
  SetActive(normalEffect, false);
  // update() switches only the object held here, which is why the normal effect had to be put out
  // separately first.
  damageEffect = coinBoostEffect;
}

// ---- faces ----

void Hero::SetAngryFrontRuvi(bool val) {
  // The two expressions exclude each other: setting either one, even to false, clears the other.
  if (engine::Animator* a = frontAnimator.get()) {
    a->setBool("bAngry", val);
    a->setBool("bSuprise", false);
  }
}

void Hero::SetSupriseFrontRuvi(bool val) {
  if (engine::Animator* a = frontAnimator.get()) {
    a->setBool("bSuprise", val);
    a->setBool("bAngry", false);
  }
}

void Hero::ResetFrontRuviAnimation() {
  if (engine::Animator* a = frontAnimator.get()) {
    a->setBool("bAngry", false);
    a->setBool("bSuprise", false);
  }
}

// ---- team ----

void Hero::RefreshTeamSlots() {
  // All places are emptied first, so those beyond the saved list, or with an entry that cannot be
  // used, do not keep an earlier companion.
  for (std::size_t i = 0; i < teamSlots.size(); ++i)
    if (TeamSlot* s = TeamSlotAt(i)) s->SetTeamInfo(nullptr);
  const nlohmann::json& root = GameDataCenter::Instance().root;
  auto it = root.find("team");
  if (it == root.end() || !it->is_array()) return;
  const auto& parser = TeamInfoParser::Instance();
  std::size_t n = std::min<std::size_t>(it->size(), GameDataCenter::MAX_TEAM_SLOT);
  for (std::size_t i = 0; i < n; ++i) {
    const nlohmann::json& code = (*it)[i];
    TeamSlot* slot = TeamSlotAt(i);
    // The position in the saved list is the place number: [3, null, 7] fills places 0 and 2 and
    // leaves 1 empty, provided the table knows both codes.
    if (!slot || !code.is_number_integer()) continue;
    const TeamInfo* found = parser.infos.find(code.get<int>());
    // A code the table lacks (an edited save, told once at start) leaves its slot empty.
    if (found) slot->SetTeamInfo(found);
  }
}

// Recalculates power without assigning companions again. It goes by the number of saved entries,
// so CalculatePower is also called on a slot left empty among them.
void Hero::RefreshTeamBulletPower() {
  const nlohmann::json& root = GameDataCenter::Instance().root;
  auto it = root.find("team");
  if (it == root.end() || !it->is_array()) return;
  std::size_t n = std::min<std::size_t>(it->size(), teamSlots.size());
  for (std::size_t i = 0; i < n; ++i)
    if (TeamSlot* slot = TeamSlotAt(i)) slot->CalculatePower();
}

// ---- fever ----

void Hero::SetFeverMode(bool val) {
  GameCenter& session = GameCenter::Instance();
  if (val) {
    // The kill count starts over as fever begins, so the next fever has to be earned from zero.
    session.SetNumKillMobOnFever(0);
    bFever = true;
    ignoreShot = true;
    Brisvale::GACenter::Instance().LogEvent(Brisvale::GACenter::GAME, "fever");
    SetActive(feverButton, false);
  } else {
    bFever = false;
    ignoreShot = false;
    // Offered again straight after fever only if the progress has meanwhile become full once more.
    SetActive(feverButton, session.FeverProgress() >= 1.0f);
  }
  if (engine::Label* text = feverProgressText.get()) text->object().setActive(!bFever);
  SetActive(feverAuraEffect, bFever);
  SetActive(feverLightningEffect, bFever);
  // Only the true branch starts a routine; FeverRoutine itself calls SetFeverMode(false) at its
  // end without starting another.
  if (bFever) startRoutine(FeverRoutine());
}

engine::Routine Hero::FeverRoutine() {
  GameController* controller = gameController.get();
  if (controller) {
    SetActive(controller->mainPanel, false);
    Hooks::Instance().bottomTapPanel->SetActive(false);
  }
  engine::Object* taptap = controller ? controller->taptapObject.get() : nullptr;
  // Remembered so that the end of fever brings the tap hint back only if it was showing before.
  bool taptapShown = taptap && taptap->activeSelf();
  if (taptap) taptap->setActive(false);

  engine::Object* gauge = feverTimeGauge.get();
  if (gauge) {
    if (engine::Object* container = gauge->parent()) container->setActive(true);
    gauge->transform().localScale.x = 1.0f;
    // The tween calls back over many frames, so it holds handles and looks the objects up each
    // time; a raw pointer could outlive its object.
    engine::Handle<engine::Object> highlight = feverGaugeHighlight.handle();
    engine::Handle<engine::Object> bar(gauge);
    engine().service<engine::TweenSystem>().scaleX(*gauge, 0.0f, FEVER_HITS * FEVER_HIT_TERM).onUpdate([highlight, bar] {
      engine::Object* h = highlight.get();
      engine::Object* g = bar.get();
      if (!h || !g) return;
      // Maps the bar's scale to the highlight's position: 1 gives 2.64, 0.5 gives 0 and 0 gives
      // -2.64, which on the canvas is 264, 0 and -264.
      float x = -2.64f + (2.64f - -2.64f) * g->transform().localScale.x;
      if (auto* rect = h->getComponent<engine::RectTransform>()) {
        // On the canvas a world unit is 100 canvas units; the bar is centred on the screen.
        rect->setAnchoredPosition({x * 100.0f, rect->anchoredPosition().y});
      } else {
        engine::Vec3 p = h->position();
        p.x = x;
        h->setPosition(p);
      }
    });
  }

  for (int i = 0; i < FEVER_HITS; ++i) {
    // Looked up for each hit, since the scene can change during the wait. Without an enemy the hit
    // is skipped but its 0.2 s still pass, keeping fever in step with the time bar.
    controller = gameController.get();
    Enemy* mob = controller ? controller->normalEnemy.get() : nullptr;
    // Half the Ruvi power with the fraction cut off: 333 gives 166. The getter is asked each time,
    // so an upgrade marked stale during fever counts from the next hit.
    if (mob) mob->OnRuvyDamage(static_cast<int>(RuviPower() * 0.5));
    Delay(pendingFeverParticle, 0.125f, &Hero::ShowRuviParticleEffect);
    co_await engine::WaitSeconds{FEVER_HIT_TERM};
  }

  // The scene may have changed during the 16 seconds: look everything up again.
  controller = gameController.get();
  if (engine::Label* text = feverProgressText.get()) text->object().setActive(true);
  if (engine::Object* bar = feverTimeGauge.get())
    if (engine::Object* container = bar->parent()) container->setActive(false);
  // Clears ignoreShot; the shot routine kept running throughout, so automatic shots return on its
  // next turn.
  SetFeverMode(false);
  if (controller) {
    if (engine::Object* hint = controller->taptapObject.get()) hint->setActive(taptapShown);
    SetActive(controller->mainPanel, true);
    Hooks::Instance().bottomTapPanel->SetActive(true);
  }
}

// Accepts any index: one past the list, an empty reference and an object without a TeamSlot all
// give null.
TeamSlot* Hero::TeamSlotAt(std::size_t i) const {
  engine::Object* o = i < teamSlots.size() ? teamSlots[i] : nullptr;
  return o ? o->getComponent<TeamSlot>() : nullptr;
}

void Hero::describe(nlohmann::json& out) const {
  out["bFever"] = bFever;
  out["ignoreShot"] = ignoreShot;
  out["autoShotTerm"] = autoShotTerm;
  out["shotRoutine"] = ShotRoutineRunning();
  // A stale power is left out instead of computed, because this method is const and the getters
  // write the cache.
  if (!dirtyAttackPower) out["attackPower"] = attackPower;
  if (!dirtyRuviPower) out["ruviPower"] = ruviPower;
}

// Run state such as bFever and ignoreShot is not declared; start() sets both through
// SetFeverMode(false).
void Hero::declare(engine::Fields& f) {
  f.ref("leftAimPoint", leftAimPoint);
  f.ref("rightAimPoint", rightAimPoint);
  f.value("pauseBullet", pauseBullet);
  f.value("playerBulletTemplate", playerBulletTemplate);
  f.value("normalBulletTemplate", normalBulletTemplate);
  f.ref("ruviPreEffect", ruviPreEffect);
  f.ref("normalEffect", normalEffect);
  f.ref("coinBoostEffect", coinBoostEffect);
  f.ref("leftFireEffect", leftFireEffect);
  f.ref("rightFireEffect", rightFireEffect);
  f.ref("damageEffect", damageEffect);
  f.ref("ruviFaceEffectAnimator", ruviFaceEffectAnimator);
  f.ref("ruviParticleSystem", ruviParticleSystem);
  f.value("normalEffectLifeTime", normalEffectLifeTime);
  f.value("fireEffectLifeTime", fireEffectLifeTime);
  f.ref("gameController", gameController);
  f.ref("frontAnimator", frontAnimator);
  f.value("autoShotTerm", autoShotTerm);
  f.ref("feverButton", feverButton);
  f.ref("feverProgressText", feverProgressText);
  f.ref("feverAuraEffect", feverAuraEffect);
  f.ref("feverLightningEffect", feverLightningEffect);
  f.ref("feverTimeGauge", feverTimeGauge);
  f.ref("feverGaugeHighlight", feverGaugeHighlight);
  f.ref("frontAvatorSR", frontAvatorSR);
  f.ref("backAvatorSR", backAvatorSR);
  f.ref("teamSlots", teamSlots);
  // A tap of the player (the tap area's click) and the fever button.
  f.action("SingleShot", [this] { SingleShot(true); });
  // Both names begin fever. No action ends it, as FeverRoutine does so after its 80 hits.
  f.action("SetFeverMode", [this] { SetFeverMode(true); });
  f.action("StartFever", [this] { SetFeverMode(true); });
  f.action("StartShot", [this] { StartShot(); });
  f.action("StopShot", [this] { StopShot(); });
  f.action("ApplyDirtyPowers", [this] { ApplyDirtyPowers(); });
  f.action("RefreshTeamSlots", [this] { RefreshTeamSlots(); });
  f.action("RefreshTeamBulletPower", [this] { RefreshTeamBulletPower(); });
  f.action("RefreshBulletForPowerup", [this] { RefreshBulletForPowerup(); });
  f.action("ResetFrontRuviAnimation", [this] { ResetFrontRuviAnimation(); });
}

}  // namespace game

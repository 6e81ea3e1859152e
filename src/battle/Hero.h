#pragma once
#include <array>
#include <string>

#include "battle/DelayedSteps.h"
#include "core/Hooks.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "tables/CostumeInfo.h"

namespace game {

class GameController;
class TeamSlot;

// Ruvi, the heroine at the bottom of the battle field. Fires on her own through an endless shot
// routine and on taps, each shot normal or, by chance, a Ruvi shot; owns the three attack values
// (cached until marked stale), the costume look, the muzzle and damage effects, the team slots and
// fever mode, the 16-second barrage started with the fever button.
class Hero : public engine::Cloneable<Hero>, public HeroHook {
 public:
  static constexpr float NormalShotTerm = 0.166f;
  static constexpr float AutoShotTerm = 0.33f;
  static constexpr int ruvyActiveDamage = 50;
  static constexpr int FEVER_HITS = 80;
  static constexpr float FEVER_HIT_TERM = 0.2f;

  Hero() = default;
  // A copy takes the settings and references, not the running routine.
  Hero(const Hero& other);
  // The team place i (0..7) as a team slot, or null.
  TeamSlot* TeamSlotAt(std::size_t i) const;

  // ---- scene ----
  // Every bullet of the heroine starts here.
  engine::Ref<engine::Object> leftAimPoint;
  engine::Ref<engine::Object> rightAimPoint;
  // While set, the shot routine skips its shots (taps still fire).
  bool pauseBullet = false;
  // Templates of the Ruvi bullet and of the normal bullet (whose picture follows the costume).
  engine::Template playerBulletTemplate;
  engine::Template normalBulletTemplate;
  engine::Ref<engine::Object> ruviPreEffect;
  engine::Ref<engine::Object> normalEffect;
  engine::Ref<engine::Object> coinBoostEffect;
  engine::Ref<engine::Object> leftFireEffect;
  engine::Ref<engine::Object> rightFireEffect;
  // The damage effect in use (one of the two above).
  engine::Ref<engine::Object> damageEffect;
  engine::Ref<engine::Animator> ruviFaceEffectAnimator;
  engine::Ref<engine::ParticleBurst> ruviParticleSystem;
  float normalEffectLifeTime = 0.0f;
  float fireEffectLifeTime = 0.0f;
  engine::Ref<GameController> gameController;
  // Front-face expressions ("bAngry", "bSuprise").
  engine::Ref<engine::Animator> frontAnimator;
  // Seconds between shots of the shot routine (0.25 while auto shot is on).
  float autoShotTerm = 1.0f;
  bool bFever = false;
  engine::Ref<engine::Object> feverButton;
  engine::Ref<engine::Label> feverProgressText;
  engine::Ref<engine::Object> feverAuraEffect;
  engine::Ref<engine::Object> feverLightningEffect;
  // The fever time bar (its x scale), inside a container object; the highlight rides its end.
  engine::Ref<engine::Object> feverTimeGauge;
  engine::Ref<engine::Object> feverGaugeHighlight;
  engine::Ref<engine::SpriteRenderer> frontAvatorSR;
  engine::Ref<engine::SpriteRenderer> backAvatorSR;
  // The eight team places; each object carries a TeamSlot.
  engine::RefList<engine::Object> teamSlots;
  // While set (fever), no shot is fired at all.
  bool ignoreShot = false;

  // ---- attack values, computed when stale ----
  int AttackPower();
  void SetAttackPower(int value) { attackPower = value; }
  int RuviPower();
  void SetRuviPower(int value) { ruviPower = value; }
  float RuviProbability();

  // ---- operations ----
  void SingleShot(bool bCheckTerm);
  // A tap of the player: a shot that respects the tap interval.
  void TapShot() { SingleShot(true); }
  void StartShot();
  void StopShot();
  void ChangeAvator(int code);
  void ClearCachedBullectSprite(const std::string& bulletSprite);
  void RefreshBulletForPowerup();
  void ApplyDirtyPowers();
  void RefreshDamageEffect();
  void SetFeverMode(bool val);
  void SetAngryFrontRuvi(bool val);
  void SetSupriseFrontRuvi(bool val);
  void ResetFrontRuviAnimation();
  void RefreshTeamSlots();
  void RefreshTeamBulletPower();
  // Delayed steps.
  void AddNormalEffectLifeTime();
  void RuviShot();
  void ShowRuviParticleEffect();

  bool ShotRoutineRunning() const;
  const CostumeInfo* WornCostume() const { return costumeInfo; }

  // The session's fever count and auto-shot setters reach the heroine here.
  void SetFeverProgressText(const std::string& text) override;
  void SetAutoShotTerm(float seconds) override;

  void start() override;
  void update() override;
  void declare(engine::Fields& f) override;
  void describe(nlohmann::json& out) const override;
  std::string typeName() const override { return "Hero"; }

 private:
  engine::Routine ShotRoutine();
  engine::Routine FeverRoutine();
  engine::Object* SpawnBullet(engine::Object* templateObject, int power, bool ruvi);
  // Puts a delayed step off by `delay` seconds of game time; RunDueSteps (every frame) runs it.
  void Delay(DelayedSteps& steps, float delay, void (Hero::*step)());
  void RunDueSteps();

  // The steps a shot puts off, kept by the heroine herself (a ring of due times per step and
  // delay) and run in her frame step, on game time: no allocation per shot.
  DelayedSteps pendingNormalEffect;  // AddNormalEffectLifeTime after 0.25 s
  DelayedSteps pendingRuviShot;      // RuviShot after 0.1 s
  DelayedSteps pendingRuviParticle;  // ShowRuviParticleEffect after 0.25 s
  DelayedSteps pendingFeverParticle; // ShowRuviParticleEffect after 0.125 s, in fever

  engine::RoutineHandle startCorutine;
  float shotTerm = AutoShotTerm;
  float shotLifeTime = 0.0f;
  const CostumeInfo* costumeInfo = nullptr;
  int bulletIndex = 1;
  bool dirtyAttackPower = true;
  bool dirtyRuviPower = true;
  bool dirtyRuviProbability = true;
  float ruviProbability = 10.0f;
  int attackPower = 0;
  int ruviPower = 0;
};

}  // namespace game

#pragma once
#include <array>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/DelayedSteps.h"
#include "battle/HookRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "tables/CostumeInfo.h"

namespace engine {
class Animator;
class Label;
class ParticleBurst;
class SpriteRenderer;
}

namespace game {

class GameController;

// Ruvi, the heroine at the bottom of the battle field. Fires on her own through an endless shot
// routine and on taps, each shot normal or, by chance, a Ruvi shot; owns the three attack values
// (cached until marked stale), the costume look, the muzzle and damage effects, the team slots and
// fever mode, the 16-second barrage started with the fever button.
class Hero : public engine::Cloneable<Hero> {
 public:
  static constexpr float NormalShotTerm = 0.166f;
  static constexpr float AutoShotTerm = 0.33f;
  static constexpr int ruvyActiveDamage = 50;
  static constexpr int FEVER_HITS = 80;
  static constexpr float FEVER_HIT_TERM = 0.2f;

  Hero() = default;
  // A copy takes the settings and references, not the running routine.
  Hero(const Hero& other);

  // ---- scene ----
  // Every bullet of the heroine starts here.
  engine::Handle<engine::Object> leftAimPoint;
  engine::Handle<engine::Object> rightAimPoint;
  // While set, the shot routine skips its shots (taps still fire).
  bool pauseBullet = false;
  // Templates of the Ruvi bullet and of the normal bullet (whose picture follows the costume).
  engine::Handle<engine::Object> playerBulletTemplate;
  engine::Handle<engine::Object> normalBulletTemplate;
  engine::Handle<engine::Object> ruviPreEffect;
  engine::Handle<engine::Object> normalEffect;
  engine::Handle<engine::Object> coinBoostEffect;
  engine::Handle<engine::Object> leftFireEffect;
  engine::Handle<engine::Object> rightFireEffect;
  // The damage effect in use (one of the two above).
  engine::Handle<engine::Object> damageEffect;
  engine::Handle<engine::Animator> ruviFaceEffectAnimator;
  engine::Handle<engine::ParticleBurst> ruviParticleSystem;
  float normalEffectLifeTime = 0.0f;
  float fireEffectLifeTime = 0.0f;
  engine::Handle<GameController> gameController;
  // Front-face expressions ("bAngry", "bSuprise").
  engine::Handle<engine::Animator> frontAnimator;
  // Seconds between shots of the shot routine (0.25 while auto shot is on).
  float autoShotTerm = 1.0f;
  bool bFever = false;
  engine::Handle<engine::Object> feverButton;
  engine::Handle<engine::Label> feverProgressText;
  engine::Handle<engine::Object> feverAuraEffect;
  engine::Handle<engine::Object> feverLightningEffect;
  // The fever time bar (its x scale), inside a container object; the highlight rides its end.
  engine::Handle<engine::Object> feverTimeGauge;
  engine::Handle<engine::Object> feverGaugeHighlight;
  engine::Handle<engine::SpriteRenderer> frontAvatorSR;
  engine::Handle<engine::SpriteRenderer> backAvatorSR;
  std::array<HookRef<TeamSlotHook>, 8> teamSlots;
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

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void remapReferences(const engine::CloneMap& map) override;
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

  HookRef<InGamePanelHook> ingamePanel;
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
